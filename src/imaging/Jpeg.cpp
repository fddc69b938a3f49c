#include "imaging/Jpeg.h"

#include "imaging/Decoding.h"

#include <vips/vips8>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

std::string systemError(const char *what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

bool writeAll(int fd, const unsigned char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Encodes to memory, so that nothing touches the folder until the bytes exist.
std::string encode(const Picture &picture, int quality, std::unique_ptr<VipsBlob, void (*)(VipsBlob *)> &blob)
{
    try {
        const vips::VImage image = decodeStored(picture.source(), 1);
        blob.reset(image.jpegsave_buffer(vips::VImage::option()->set("Q", quality)->set("strip", true)));
        return {};
    } catch (const vips::VError &error) {
        vips_error_clear();
        return error.what();
    }
}

void unrefBlob(VipsBlob *blob)
{
    if (blob)
        vips_area_unref(VIPS_AREA(blob));
}

} // namespace

std::string writeJpeg(const Picture &picture, const std::filesystem::path &target, int quality)
{
    if (!picture.pixelData())
        return "no picture to write";
    std::unique_ptr<VipsBlob, void (*)(VipsBlob *)> blob(nullptr, unrefBlob);
    if (std::string error = encode(picture, quality, blob); !error.empty())
        return error;
    size_t size = 0;
    const auto *data = static_cast<const unsigned char *>(vips_blob_get(blob.get(), &size));

    std::string temporary = (target.parent_path() / ".pictavo-XXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return systemError("cannot create a file in the folder");
    // A new file gets the permissions an ordinary new file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool complete = writeAll(fd, data, size) && ::fsync(fd) == 0;
    const std::string writeError = complete ? std::string() : systemError("cannot write the file");
    if (::close(fd) != 0 && complete) {
        std::remove(temporary.c_str());
        return systemError("cannot write the file");
    }
    if (!complete) {
        std::remove(temporary.c_str());
        return writeError;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string error = systemError("cannot replace the file");
        std::remove(temporary.c_str());
        return error;
    }
    return {};
}

Picture readJpeg(const std::filesystem::path &path)
{
    const Picture file = Picture::fromFile(path);
    if (file.isNull())
        return {};
    try {
        return Picture::fromPixels(decodeStored(file.source(), 1).autorot().copy_memory());
    } catch (const vips::VError &) {
        vips_error_clear();
        return {};
    }
}
