#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The TIFF structure of an EXIF block, as far as the edits of a written
// file's EXIF need it. In the block's byte order ("II" little, "MM" big):
//   header      0  "II" or "MM"
//               2  42
//               4  offset of the first directory, from the block's start
//   directory   0  entry count n
//               2  n entries of 12 bytes
//          2 + 12n offset of the next directory, 0 for none
//   entry       0  tag
//               2  type
//               4  count of values
//               8  the values when they fit in 4 bytes, else their offset
inline constexpr size_t kTiffHeaderBytes = 8;
inline constexpr size_t kTiffEntryBytes = 12;

struct TiffByteOrder {
    bool little;

    // The caller checks that `width` bytes lie within `bytes` at `at`.
    uint32_t read(std::string_view bytes, size_t at, size_t width) const
    {
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[at + (little ? width - 1 - i : i)]);
            value = (value << 8) | byte;
        }
        return value;
    }

    void write(std::string &bytes, size_t at, size_t width, uint32_t value) const
    {
        for (size_t i = 0; i < width; ++i)
            bytes[at + (little ? i : width - 1 - i)] = char((value >> (8 * i)) & 0xFF);
    }
};

// The first directory of a block: where it lies and how many entries it
// has, all of them and its link to the next one within the block.
struct TiffDirectory {
    TiffByteOrder order;
    size_t at = 0;
    size_t entries = 0;
    size_t linkAt() const { return at + 2 + kTiffEntryBytes * entries; }
};

// Nothing when the block is no TIFF structure or its first directory does
// not lie within it.
inline std::optional<TiffDirectory> firstTiffDirectory(std::string_view tiff)
{
    if (tiff.size() < kTiffHeaderBytes)
        return std::nullopt;
    const std::string_view mark = tiff.substr(0, 2);
    if (mark != "II" && mark != "MM")
        return std::nullopt;
    const TiffByteOrder order{mark == "II"};
    if (order.read(tiff, 2, 2) != 42)
        return std::nullopt;
    const size_t at = order.read(tiff, 4, 4);
    if (at < kTiffHeaderBytes || at > tiff.size() || tiff.size() - at < 2)
        return std::nullopt;
    const TiffDirectory directory{order, at, order.read(tiff, at, 2)};
    if (tiff.size() - at < 2 + kTiffEntryBytes * directory.entries + 4)
        return std::nullopt;
    return directory;
}
