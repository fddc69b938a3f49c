#include "HostileFiles.h"

#include <vips/vips8>

#include <stdexcept>

namespace hostile {

namespace {

std::string le16(unsigned value)
{
    return {char(value & 0xFF), char(value >> 8 & 0xFF)};
}

std::string be32(uint32_t value)
{
    return {char(value >> 24), char(value >> 16 & 0xFF), char(value >> 8 & 0xFF), char(value & 0xFF)};
}

std::string le32(uint32_t value)
{
    return le16(value & 0xFFFF) + le16(value >> 16);
}

uint32_t crc32(const std::string &bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::string pngChunk(const std::string &type, const std::string &data)
{
    return be32(uint32_t(data.size())) + type + data + be32(crc32(type + data));
}

// A TIFF directory entry of type SHORT (3) or LONG (4), one value.
std::string tiffEntry(unsigned tag, unsigned type, uint32_t value)
{
    return le16(tag) + le16(type) + le32(1) + (type == 3 ? le16(value) + le16(0) : le32(value));
}

} // namespace

std::string gif(int screenWidth, int screenHeight, int frameWidth, int frameHeight)
{
    // Header, screen with a two-colour table, one image descriptor, LZW data
    // of one pixel, trailer.
    return std::string("GIF89a") + le16(screenWidth) + le16(screenHeight) + std::string("\x80\x00\x00", 3)
           + std::string("\x00\x00\x00\xff\xff\xff", 6) + "\x2c" + le16(0) + le16(0) + le16(frameWidth)
           + le16(frameHeight) + std::string("\x00\x02\x02\x44\x01\x00\x3b", 7);
}

std::string svg(int64_t width, int64_t height)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\""
           + std::to_string(height) + "\"><rect width=\"100%\" height=\"100%\" fill=\"red\"/></svg>";
}

std::string pgm(const std::string &width, const std::string &height)
{
    return "P5\n" + width + " " + height + "\n255\n" + std::string(16, '\x80');
}

std::string progressiveJpeg(int width, int height, int components)
{
    vips::VImage small = vips::VImage::black(16, 16, vips::VImage::option()->set("bands", components)) + 128;
    small = small.cast(VIPS_FORMAT_UCHAR)
                .copy(vips::VImage::option()->set("interpretation",
                                                  components == 1 ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB));
    VipsBlob *blob = small.jpegsave_buffer(vips::VImage::option()
                                               ->set("interlace", true)
                                               ->set("strip", true)
                                               ->set("subsample_mode", VIPS_FOREIGN_SUBSAMPLE_OFF));
    size_t size = 0;
    const void *data = vips_blob_get(blob, &size);
    std::string bytes(static_cast<const char *>(data), size);
    vips_area_unref(VIPS_AREA(blob));
    // The progressive frame header: FF C2, length, precision, height, width.
    const size_t frame = bytes.find("\xFF\xC2");
    if (frame == std::string::npos)
        throw std::runtime_error("no progressive frame header");
    bytes.replace(frame + 5, 2, std::string{char(height >> 8), char(height & 0xFF)});
    bytes.replace(frame + 7, 2, std::string{char(width >> 8), char(width & 0xFF)});
    return bytes;
}

std::string png(uint32_t width, uint32_t height)
{
    // Bit depth 8, greyscale, deflate, no filter, no interlace; the image data
    // is a zlib stream of a few zero bytes.
    const std::string header = be32(width) + be32(height) + std::string("\x08\x00\x00\x00\x00", 5);
    const std::string data("\x78\x01\x63\x60\x60\x60\x00\x00\x00\x04\x00\x01", 12);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data) + pngChunk("IEND", "");
}

std::string tiff(uint32_t width, uint32_t height)
{
    const std::string strip("\x78\x01\x63\x60\x60\x60\x00\x00\x00\x04\x00\x01", 12);
    const uint32_t directory = 8 + uint32_t(strip.size());
    std::string bytes = std::string("II*\0", 4) + le32(directory) + strip;
    bytes += le16(9);
    bytes += tiffEntry(256, 4, width);
    bytes += tiffEntry(257, 4, height);
    bytes += tiffEntry(258, 3, 8);
    bytes += tiffEntry(259, 3, 8);            // deflate
    bytes += tiffEntry(262, 3, 1);            // black is zero
    bytes += tiffEntry(273, 4, 8);            // the strip's offset
    bytes += tiffEntry(277, 3, 1);
    bytes += tiffEntry(278, 4, height);       // one strip
    bytes += tiffEntry(279, 4, uint32_t(strip.size()));
    return bytes + le32(0);
}

std::string bmp(uint32_t width, uint32_t height)
{
    // File header: "BM", size, reserved, offset of the pixels; then the
    // 40-byte information header: size, width, height, planes, bits, no
    // compression, and zeros for the rest.
    return std::string("BM") + le32(54) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height) + le16(1) + le16(24)
           + std::string(24, '\0');
}

} // namespace hostile
