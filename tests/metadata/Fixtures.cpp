/*
 * Builds test files as byte strings. be16 and be32 write big-endian, and Tiff's u16 and u32
 * reverse those bytes for a little-endian block. The entry builders encode values through them,
 * and build lays the entries out as a TIFF header, IFD0, an optional Exif sub-directory and a
 * trailing value area. The JPEG, Photoshop and IPTC helpers wrap payloads in their formats'
 * length-prefixed framing. writeTempFile puts results in one per-process folder that is removed
 * when the program exits.
 */
#include "Fixtures.h"

#include <bit>
#include <fstream>
#include <unistd.h>

std::string be16(uint16_t v)
{
    // Casting to char keeps the low 8 bits: 0x1234 gives the bytes 0x12, 0x34.
    return {static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string be32(uint32_t v)
{
    return be16(static_cast<uint16_t>(v >> 16)) + be16(static_cast<uint16_t>(v));
}

std::string Tiff::u16(uint16_t v) const
{
    const std::string b = be16(v);
    return little_ ? std::string{b[1], b[0]} : b;
}

std::string Tiff::u32(uint32_t v) const
{
    const std::string b = be32(v);
    return little_ ? std::string{b[3], b[2], b[1], b[0]} : b;
}

Entry Tiff::ascii(uint16_t tag, const std::string &text) const
{
    // Type 2 is ASCII; the count includes the zero byte, so "Cam" has count 4 and still fits in
    // the value field.
    return bytes(tag, 2, text + '\0');
}

Entry Tiff::bytes(uint16_t tag, uint16_t type, const std::string &data) const
{
    // The count is the data's byte length, whatever the type.
    return {tag, type, static_cast<uint32_t>(data.size()), data, std::nullopt};
}

Entry Tiff::shorts(uint16_t tag, std::vector<uint16_t> values, uint16_t type) const
{
    std::string data;
    for (const uint16_t v : values)
        data += u16(v);
    return {tag, type, static_cast<uint32_t>(values.size()), data, std::nullopt};
}

Entry Tiff::longs(uint16_t tag, std::vector<uint32_t> values, uint16_t type) const
{
    std::string data;
    for (const uint32_t v : values)
        data += u32(v);
    return {tag, type, static_cast<uint32_t>(values.size()), data, std::nullopt};
}

Entry Tiff::rational(uint16_t tag, uint32_t top, uint32_t bottom, uint16_t type) const
{
    // One value made of two 32-bit words, numerator first; at 8 bytes it always goes to the value
    // area.
    return {tag, type, 1, u32(top) + u32(bottom), std::nullopt};
}

Entry Tiff::float32(uint16_t tag, float value) const
{
    return {tag, 11, 1, u32(std::bit_cast<uint32_t>(value)), std::nullopt};
}

Entry Tiff::float64(uint16_t tag, double value) const
{
    const auto bits = std::bit_cast<uint64_t>(value);
    const std::string high = u32(static_cast<uint32_t>(bits >> 32));
    const std::string low = u32(static_cast<uint32_t>(bits));
    // Type 12: the 64-bit pattern is written as one 8-byte integer in the block's order, so a
    // little-endian block gets the low word first.
    return {tag, 12, 1, little_ ? low + high : high + low, std::nullopt};
}

std::string Tiff::build(const std::vector<Entry> &ifd0, const std::optional<std::vector<Entry>> &exif,
                        uint32_t nextLink) const
{
    // A directory is a 2-byte entry count, 12 bytes per entry and a 4-byte link to the next
    // directory.
    const auto directorySize = [](size_t entries) { return 2 + 12 * entries + 4; };
    const size_t ifd0Entries = ifd0.size() + (exif ? 1 : 0);
    // IFD0 starts after the 8-byte header, and the Exif sub-directory follows it: with one entry
    // plus ExifOffset, 8 + 2 + 24 + 4 = 38.
    const auto exifOffset = static_cast<uint32_t>(8 + directorySize(ifd0Entries));
    // Values over 4 bytes go after both directories; valuesAt is where that area starts.
    size_t valuesAt = exifOffset + (exif ? directorySize(exif->size()) : 0);
    std::string values;

    // The lambda appends to the shared values string, so IFD0 has to be built before the
    // sub-directory for the offsets it writes to match the final layout.
    const auto directory = [&](const std::vector<Entry> &entries, bool withExif, uint32_t link) {
        std::string out = u16(static_cast<uint16_t>(entries.size() + (withExif ? 1 : 0)));
        const auto put = [&](const Entry &e) {
            out += u16(e.tag) + u16(e.type) + u32(e.count);
            // A forced field is written as given, and the entry's data is then put nowhere in the
            // file.
            if (e.field) {
                out += u32(*e.field);
            } else if (e.data.size() <= 4) {
                // Short values sit left-justified in the 4-byte field, padded with zeros.
                out += e.data + std::string(4 - e.data.size(), '\0');
            } else {
                // The offset is taken before appending, so it points at this value's first byte.
                out += u32(static_cast<uint32_t>(valuesAt + values.size()));
                values += e.data;
                // Padding to an even size keeps every later value offset even.
                if (values.size() % 2 != 0)
                    values += '\0';
            }
        };
        for (const Entry &e : entries)
            put(e);
        if (withExif)
            put({0x8769, 4, 1, u32(exifOffset), std::nullopt});
        return out + u32(link);
    };

    std::string out = little_ ? "II" : "MM";
    // The value 42 and IFD0's offset 8, both in the block's byte order.
    out += u16(42) + u32(8);
    out += directory(ifd0, exif.has_value(), nextLink);
    if (exif)
        out += directory(*exif, false, 0);
    return out + values;
}

std::string segment(uint8_t marker, const std::string &payload)
{
    std::string out = {'\xFF', static_cast<char>(marker)};
    // The length counts its own 2 bytes but not the marker.
    return out + be16(static_cast<uint16_t>(payload.size() + 2)) + payload;
}

std::string jpeg(const std::vector<std::string> &segments)
{
    std::string out = "\xFF\xD8";
    for (const std::string &s : segments)
        out += s;
    return out + segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + "\x12\x34\xFF\xD9";
}

std::string app1Exif(const std::string &tiff)
{
    // The explicit length keeps the two zero bytes, which a plain literal would stop at.
    return segment(0xE1, std::string("Exif\0\0", 6) + tiff);
}

std::string app13(const std::string &resources)
{
    // 14 bytes, so the identifier's terminating zero is part of the payload.
    return segment(0xED, std::string("Photoshop 3.0\0", 14) + resources);
}

std::string resource(uint16_t id, const std::string &name, const std::string &data)
{
    // The name is one length byte followed by the name. An even name makes the total odd, so a pad
    // byte follows: an empty name takes 1 + 1 = 2 bytes.
    std::string out = "8BIM" + be16(id) + static_cast<char>(name.size()) + name;
    if (name.size() % 2 == 0)
        out += '\0';
    out += be32(static_cast<uint32_t>(data.size())) + data;
    // Data is padded to an even size, but the size field keeps the unpadded length.
    if (data.size() % 2 != 0)
        out += '\0';
    return out;
}

std::string psd(const std::string &resources)
{
    // Signature, version 1, 6 reserved bytes, 3 channels, 1 x 1 pixels,
    // depth 8, RGB; no colour mode data; the resources; no layers; raw data.
    std::string out = "8BPS" + be16(1) + std::string(6, '\0') + be16(3) + be32(1) + be32(1)
                    + be16(8) + be16(3);
    // Colour mode data length 0.
    out += be32(0);
    out += be32(static_cast<uint32_t>(resources.size())) + resources;
    // Layer and mask section length 0, compression 0, then one byte per channel for the single
    // pixel.
    return out + be32(0) + be16(0) + std::string(3, '\x80');
}

std::string dataset(uint8_t record, uint8_t number, const std::string &value)
{
    return std::string{'\x1C', static_cast<char>(record), static_cast<char>(number)}
        + be16(static_cast<uint16_t>(value.size())) + value;
}

namespace {

// Removed with everything in it when the test ends.
struct TempFolder
{
    // Naming the folder by process id keeps separate test processes apart.
    std::filesystem::path path = std::filesystem::temp_directory_path()
                               / ("pictavo-metadata-test-" + std::to_string(getpid()));
    ~TempFolder()
    {
        // remove_all with an error_code reports failure there instead of throwing, so the
        // destructor at exit cannot throw.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

std::filesystem::path writeTempFile(const std::string &name, const std::string &bytes)
{
    // Created on the first call and destroyed at program exit, which removes the folder and every
    // file written to it.
    static TempFolder folder;
    std::filesystem::create_directories(folder.path);
    const auto path = folder.path / name;
    // Binary mode writes the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}
