/*
 * Encodes an in-memory picture as JPEG entirely in memory, then inserts a density segment right
 * after the start-of-image marker before the bytes go to replaceFile; it also reads JPEG bytes or
 * files back into pictures held in memory. Encoding failures come back as text and reads fail as a
 * null Picture. After every caught library exception the library's error buffer is cleared.
 */
#include "imaging/Jpeg.h"

#include "imaging/Decoding.h"
#include "imaging/Imaging.h"
#include "files/ReplaceFile.h"

#include <vips/vips8>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Encodes to memory, so that nothing touches the folder until the bytes exist.
std::string encode(const Picture &picture, int quality, std::unique_ptr<VipsBlob, void (*)(VipsBlob *)> &blob)
{
    try {
        vips::VImage image = decodeStored(picture.source(), 1);
        // A picture rendered with its alpha for another format: JPEG has none.
        if (image.bands() == 4)
            image = image.flatten(vips::VImage::option()->set("background", std::vector<double>{255, 255, 255}))
                        .cast(VIPS_FORMAT_UCHAR);
        // The blob belongs to the caller's unique_ptr, whose deleter unrefBlob releases it on
        // every return path of encodeJpeg, including the early error returns.
        blob.reset(image.jpegsave_buffer(vips::VImage::option()->set("Q", quality)->set("strip", true)));
        return {};
    } catch (const vips::VError &error) {
        // Clears the library's error buffer so this message does not pile onto the text of the
        // next failure.
        vips_error_clear();
        return error.what();
    }
}

// The library leaves out the JFIF segment when it strips metadata; it goes
// right after the start-of-image marker, with the density in dots per inch.
std::string jfifSegment(int dotsPerInch)
{
    // The density is written as two bytes, high byte first, so it is clamped to 1..65535; for
    // example, 300 gives the bytes 0x01 and 0x2C.
    const auto density = static_cast<unsigned>(std::clamp(dotsPerInch, 1, 65535));
    const unsigned char segment[] = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x01,
                                     static_cast<unsigned char>(density >> 8), static_cast<unsigned char>(density & 0xFF),
                                     static_cast<unsigned char>(density >> 8), static_cast<unsigned char>(density & 0xFF),
                                     0x00, 0x00};
    // The segment is 18 bytes, which is the 18 that encodeJpeg reserves on top of the encoder's
    // output.
    return std::string(reinterpret_cast<const char *>(segment), sizeof segment);
}

// Deleter for the blob's unique_ptr; it drops the reference the encoder handed over.
void unrefBlob(VipsBlob *blob)
{
    if (blob)
        vips_area_unref(VIPS_AREA(blob));
}

} // namespace

EncodedFile encodeJpeg(const Picture &picture, int quality, int dotsPerInch)
{
    // pixelData is null for a picture that is only a file and for one that is quarter-turned, so
    // only unturned pictures held in memory are encoded.
    if (!picture.pixelData())
        return {{}, "no picture to write"};
    std::unique_ptr<VipsBlob, void (*)(VipsBlob *)> blob(nullptr, unrefBlob);
    if (std::string error = encode(picture, quality, blob); !error.empty())
        return {{}, error};
    size_t size = 0;
    const auto *encoded = static_cast<const char *>(vips_blob_get(blob.get(), &size));
    // The segment must follow the FF D8 start marker, so output without that marker is rejected
    // rather than spliced.
    if (size < 2 || encoded[0] != '\xFF' || encoded[1] != '\xD8')
        return {{}, "the encoder made no JPEG data"};
    const std::string_view data(encoded, size);
    std::string bytes;
    bytes.reserve(size + 18);
    // For an encoder output of N bytes: its first 2 bytes, then the 18-byte segment, then the
    // remaining N-2 bytes, giving N+18 bytes in all.
    bytes.append(data.substr(0, 2)).append(jfifSegment(dotsPerInch)).append(data.substr(2));
    return {std::move(bytes), {}};
}

std::string writeJpeg(const Picture &picture, const std::filesystem::path &target, int quality, int dotsPerInch)
{
    const EncodedFile file = encodeJpeg(picture, quality, dotsPerInch);
    if (!file.error.empty())
        return file.error;
    return replaceFile(target, {file.bytes});
}

Picture readJpegBytes(const std::string &bytes)
{
    if (!startImaging())
        return {};
    try {
        const vips::VImage image = vips::VImage::new_from_buffer(bytes.data(), bytes.size(), "");
        // copy_memory decodes now, so the Picture holds pixels and no longer depends on `bytes`.
        return Picture::fromPixels(image.colourspace(VIPS_INTERPRETATION_sRGB).copy_memory());
    } catch (const vips::VError &) {
        vips_error_clear();
        return {};
    }
}

Picture readJpeg(const std::filesystem::path &path, bool keepAlpha)
{
    // fromFile only reads the header; a file that is not a readable picture stops here.
    const Picture file = Picture::fromFile(path);
    if (file.isNull())
        return {};
    try {
        // autorot turns the pixels upright by their orientation tag; fromPixels then drops the tag
        // so they are not turned again.
        return Picture::fromPixels(decodeStored(file.source(), 1, nullptr, keepAlpha).autorot().copy_memory());
    } catch (const vips::VError &) {
        vips_error_clear();
        return {};
    }
}
