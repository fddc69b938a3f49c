#include "imaging/ExifLocation.h"

#include "imaging/TiffLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

constexpr uint32_t kGpsDirectoryTag = 0x8825;

// Bytes of one value of each TIFF type (1 BYTE to 12 DOUBLE); 0 for a type
// that TIFF does not define, whose values no reader finds.
uint64_t valueBytes(uint32_t type)
{
    static constexpr std::array<uint64_t, 13> kBytes = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return type < kBytes.size() ? kBytes[type] : 0;
}

void zero(std::string &bytes, uint64_t at, uint64_t count)
{
    if (at <= bytes.size() && count <= bytes.size() - at)
        bytes.replace(size_t(at), size_t(count), size_t(count), '\0');
}

// Overwrites the directory at `at` and the values of its entries that lie
// outside it, as far as they lie within the block.
void zeroDirectory(std::string &tiff, const TiffByteOrder &order, size_t at)
{
    if (at < kTiffHeaderBytes || at > tiff.size() || tiff.size() - at < 2)
        return;
    const size_t entries = order.read(tiff, at, 2);
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = at + 2 + kTiffEntryBytes * i;
        if (tiff.size() - entry < kTiffEntryBytes)
            break;
        const uint64_t bytes = valueBytes(order.read(tiff, entry + 2, 2)) * order.read(tiff, entry + 4, 4);
        if (bytes > 4)
            zero(tiff, order.read(tiff, entry + 8, 4), bytes);
    }
    zero(tiff, at, std::min<uint64_t>(2 + kTiffEntryBytes * entries + 4, tiff.size() - at));
}

std::optional<size_t> entryOf(std::string_view tiff, const TiffDirectory &directory, uint32_t tag)
{
    for (size_t i = 0; i < directory.entries; ++i) {
        const size_t entry = directory.at + 2 + kTiffEntryBytes * i;
        if (directory.order.read(tiff, entry, 2) == tag)
            return entry;
    }
    return std::nullopt;
}

} // namespace

std::string exifWithoutLocation(std::string_view tiff)
{
    const std::optional<TiffDirectory> first = firstTiffDirectory(tiff);
    if (!first)
        return {};
    std::string edited(tiff);
    const std::optional<size_t> link = entryOf(tiff, *first, kGpsDirectoryTag);
    if (!link)
        return edited;
    zeroDirectory(edited, first->order, first->order.read(tiff, *link + 8, 4));
    // The later entries and the link to the next directory move up over the
    // GPS entry; the directory keeps its size, its last 12 bytes now zeros.
    edited.erase(*link, kTiffEntryBytes);
    edited.insert(first->linkAt() + 4 - kTiffEntryBytes, kTiffEntryBytes, '\0');
    first->order.write(edited, first->at, 2, uint32_t(first->entries - 1));
    return edited;
}
