#include "imaging/Jpeg.h"

#include "imaging/Decoding.h"

#include <vips/vips8>

#include <algorithm>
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

// The library leaves out the JFIF segment when it strips metadata; it goes
// right after the start-of-image marker, with the density in dots per inch.
std::string jfifSegment(int dotsPerInch)
{
    const auto density = static_cast<unsigned>(std::clamp(dotsPerInch, 1, 65535));
    const unsigned char segment[] = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x01,
                                     static_cast<unsigned char>(density >> 8), static_cast<unsigned char>(density & 0xFF),
                                     static_cast<unsigned char>(density >> 8), static_cast<unsigned char>(density & 0xFF),
                                     0x00, 0x00};
    return std::string(reinterpret_cast<const char *>(segment), sizeof segment);
}

void unrefBlob(VipsBlob *blob)
{
    if (blob)
        vips_area_unref(VIPS_AREA(blob));
}

} // namespace

std::string writeJpeg(const Picture &picture, const std::filesystem::path &target, int quality, int dotsPerInch)
{
    if (!picture.pixelData())
        return "no picture to write";
    std::unique_ptr<VipsBlob, void (*)(VipsBlob *)> blob(nullptr, unrefBlob);
    if (std::string error = encode(picture, quality, blob); !error.empty())
        return error;
    size_t size = 0;
    const auto *encoded = static_cast<const unsigned char *>(vips_blob_get(blob.get(), &size));
    if (size < 2 || encoded[0] != 0xFF || encoded[1] != 0xD8)
        return "the encoder made no JPEG data";
    const std::string jfif = jfifSegment(dotsPerInch);

    std::string temporary = (target.parent_path() / ".pictavo-XXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return systemError("cannot create a file in the folder");
    // A new file gets the permissions an ordinary new file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool complete = writeAll(fd, encoded, 2)
                          && writeAll(fd, reinterpret_cast<const unsigned char *>(jfif.data()), jfif.size())
                          && writeAll(fd, encoded + 2, size - 2) && ::fsync(fd) == 0;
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
