#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Read-only access to a file, or to bytes in memory, at a position and in a
// byte order. Nothing here fails: the position may be set anywhere, and reads
// outside the data give what is there, a short or empty byte string, or 0 for
// a number that is not wholly there.
//
// A file is read in windows around the positions asked for, so that reading
// the metadata of a large image does not read its image data.
class ByteStream
{
public:
    ByteStream() = default;
    explicit ByteStream(std::string bytes);

    // Returns false when the file can't be opened for reading.
    bool open(const std::filesystem::path &file);

    int64_t length() const { return length_; }
    int64_t position() const { return position_; }
    void setPosition(int64_t position) { position_ = position; }
    void skip(int64_t count);

    // True when the position is not inside the data.
    bool atEnd() const { return position_ < 0 || position_ >= length_; }
    // True when the next `count` bytes are all inside the data.
    bool has(int64_t count) const;

    bool littleEndian() const { return littleEndian_; }
    void setLittleEndian(bool little) { littleEndian_ = little; }

    std::string read(int64_t count);
    int readByte(); // -1 outside the data
    uint16_t readUInt16();
    uint32_t readUInt32();
    uint64_t readUInt64();

    // Bytes read from the file so far (for a stream in memory: its length).
    int64_t bytesFetched() const { return fetched_; }

private:
    int64_t available(int64_t count) const;
    uint64_t readNumber(int size);
    int64_t fetch(int64_t from, int64_t count);

    std::ifstream file_;
    bool inMemory_ = true;
    std::string window_;
    int64_t windowStart_ = 0;
    int64_t length_ = 0;
    int64_t position_ = 0;
    bool littleEndian_ = false;
    int64_t fetched_ = 0;
};
