#include "imaging/ExifThumbnail.h"

#include <cstdint>

namespace {

// The TIFF header, in the block's byte order ("II" little, "MM" big):
//   0  "II" or "MM"
//   2  42
//   4  offset of the first directory, from the block's start
// A directory:
//   0  entry count n
//   2  n entries of 12 bytes
//   2 + 12n  offset of the next directory, 0 for none
constexpr size_t kHeaderBytes = 8;
constexpr size_t kEntryBytes = 12;

struct ByteOrder {
    bool little;
    uint32_t read(std::string_view bytes, size_t at, size_t width) const
    {
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[at + (little ? width - 1 - i : i)]);
            value = (value << 8) | byte;
        }
        return value;
    }
};

} // namespace

std::string exifWithoutThumbnail(std::string_view tiff)
{
    if (tiff.size() < kHeaderBytes)
        return {};
    const std::string_view mark = tiff.substr(0, 2);
    if (mark != "II" && mark != "MM")
        return {};
    const ByteOrder order{mark == "II"};
    if (order.read(tiff, 2, 2) != 42)
        return {};
    const size_t directory = order.read(tiff, 4, 4);
    if (directory < kHeaderBytes || directory > tiff.size() || tiff.size() - directory < 2)
        return {};
    const size_t entries = order.read(tiff, directory, 2);
    const size_t link = 2 + kEntryBytes * entries;
    if (tiff.size() - directory < link + 4)
        return {};
    std::string edited(tiff);
    edited.replace(directory + link, 4, 4, '\0');
    return edited;
}
