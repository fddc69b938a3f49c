#pragma once

// Builders for small metadata fixtures: TIFF directories, JPEG segments,
// Photoshop resource blocks and IPTC datasets, laid out as their standards
// say, so that each test states only what it is about.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

std::string be16(uint16_t v);
std::string be32(uint32_t v);

// One directory entry. `data` holds the values in file order, already in
// the byte order of the TIFF block; they go into the value field when they
// fit in 4 bytes, else after the directories. `field` forces the value
// field (a hostile offset).
struct Entry
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::string data;
    std::optional<uint32_t> field;
};

class Tiff
{
public:
    explicit Tiff(bool littleEndian) : little_(littleEndian) {}

    std::string u16(uint16_t v) const;
    std::string u32(uint32_t v) const;

    Entry ascii(uint16_t tag, const std::string &text) const; // adds the zero byte
    Entry bytes(uint16_t tag, uint16_t type, const std::string &data) const;
    Entry shorts(uint16_t tag, std::vector<uint16_t> values, uint16_t type = 3) const;
    Entry longs(uint16_t tag, std::vector<uint32_t> values, uint16_t type = 4) const;
    Entry rational(uint16_t tag, uint32_t top, uint32_t bottom, uint16_t type = 5) const;
    Entry float32(uint16_t tag, float value) const;
    Entry float64(uint16_t tag, double value) const;

    // Header, IFD0 (with an ExifOffset entry last when `exif` is given),
    // the Exif sub-directory, then the values.
    std::string build(const std::vector<Entry> &ifd0,
                      const std::optional<std::vector<Entry>> &exif = std::nullopt,
                      uint32_t nextLink = 0) const;

private:
    bool little_;
};

std::string segment(uint8_t marker, const std::string &payload);
// SOI, the segments, a start-of-scan segment with a few bytes of image data.
std::string jpeg(const std::vector<std::string> &segments);
std::string app1Exif(const std::string &tiff);
std::string app13(const std::string &resources);

// A Photoshop image resource block; name and data are padded to even sizes.
std::string resource(uint16_t id, const std::string &name, const std::string &data);
std::string psd(const std::string &resources);

// An IPTC dataset: 0x1C, record, dataset number, length, value.
std::string dataset(uint8_t record, uint8_t number, const std::string &value);

// Writes `bytes` to a file of that name in this test's own temporary folder.
std::filesystem::path writeTempFile(const std::string &name, const std::string &bytes);
