#include "imaging/DecodeCancel.h"

#include "files/FileIo.h"

#include <vips/vips8>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Flag = std::shared_ptr<std::atomic<bool>>;

// Called on the library's worker threads as each tile of an evaluation is
// done; killing the image being evaluated ends the whole evaluation.
void onEval(VipsImage *evaluated, VipsProgress *, gpointer data)
{
    if (static_cast<Flag *>(data)->get()->load())
        vips_image_set_kill(evaluated, TRUE);
}

void forgetFlag(gpointer data, GClosure *)
{
    delete static_cast<Flag *>(data);
}

struct CancellableFile {
    int fd;
    Flag cancelled;
};

gint64 readFile(VipsSourceCustom *, void *buffer, gint64 length, gpointer data)
{
    const auto *file = static_cast<CancellableFile *>(data);
    if (file->cancelled->load())
        return -1;
    return readSome(file->fd, buffer, size_t(length));
}

gint64 seekFile(VipsSourceCustom *, gint64 offset, int whence, gpointer data)
{
    return ::lseek(static_cast<CancellableFile *>(data)->fd, offset, whence);
}

void closeFile(gpointer data, GClosure *)
{
    const auto *file = static_cast<CancellableFile *>(data);
    ::close(file->fd);
    delete file;
}

} // namespace

void DecodeCancel::watch(const vips::VImage &image) const
{
    VipsImage *watched = image.get_image();
    // The images computed from this one report their progress through it.
    vips_image_set_progress(watched, TRUE);
    g_signal_connect_data(watched, "eval", G_CALLBACK(onEval), new Flag(cancelled_), forgetFlag, GConnectFlags(0));
    if (isCancelled())
        vips_image_set_kill(watched, TRUE);
}

vips::VSource DecodeCancel::open(const std::filesystem::path &path) const
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw vips::VError("cannot open the file");
    VipsSourceCustom *source = vips_source_custom_new();
    auto *file = new CancellableFile{fd, cancelled_};
    // The read handler owns the file; both go when the source does.
    g_signal_connect_data(source, "read", G_CALLBACK(readFile), file, closeFile, GConnectFlags(0));
    g_signal_connect(source, "seek", G_CALLBACK(seekFile), file);
    return vips::VSource(VIPS_SOURCE(source));
}
