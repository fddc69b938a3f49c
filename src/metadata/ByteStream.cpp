#include "ByteStream.h"

#include <algorithm>

namespace {

// Large enough to hold a JPEG's metadata segments in one or two reads, small
// enough to stay clear of the image data behind them.
constexpr int64_t windowSize = 64 * 1024;
constexpr int64_t windowAlign = 16 * 1024;

} // namespace

ByteStream::ByteStream(std::string bytes)
    : window_(std::move(bytes)), length_(static_cast<int64_t>(window_.size())),
      fetched_(length_)
{
}

bool ByteStream::open(const std::filesystem::path &file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return false;
    // Unbuffered: the windows are the buffer, and bytesFetched() stays true.
    file_.rdbuf()->pubsetbuf(nullptr, 0);
    file_.open(file, std::ios::binary);
    if (!file_)
        return false;
    inMemory_ = false;
    window_.clear();
    windowStart_ = 0;
    length_ = static_cast<int64_t>(size);
    position_ = 0;
    fetched_ = 0;
    return true;
}

void ByteStream::skip(int64_t count)
{
    // Positions come from 32-bit fields added to file positions, far from
    // the limits of int64_t; clamping only keeps hostile sums defined.
    constexpr int64_t limit = int64_t{1} << 62;
    position_ = std::clamp(position_, -limit, limit) + std::clamp(count, -limit, limit);
}

bool ByteStream::has(int64_t count) const
{
    if (position_ < 0 || position_ > length_ || count < 0)
        return false;
    return count <= length_ - position_;
}

// How many of the next `count` bytes are inside the data.
int64_t ByteStream::available(int64_t count) const
{
    if (position_ < 0 || position_ >= length_ || count <= 0)
        return 0;
    return std::min(count, length_ - position_);
}

std::string ByteStream::read(int64_t count)
{
    const int64_t n = fetch(position_, available(count));
    if (n == 0)
        return {};
    std::string bytes = window_.substr(static_cast<size_t>(position_ - windowStart_),
                                       static_cast<size_t>(n));
    position_ += n;
    return bytes;
}

int ByteStream::readByte()
{
    if (fetch(position_, available(1)) == 0)
        return -1;
    const auto byte = static_cast<unsigned char>(window_[position_ - windowStart_]);
    ++position_;
    return byte;
}

uint16_t ByteStream::readUInt16()
{
    return static_cast<uint16_t>(readNumber(2));
}

uint32_t ByteStream::readUInt32()
{
    return static_cast<uint32_t>(readNumber(4));
}

uint64_t ByteStream::readUInt64()
{
    return readNumber(8);
}

uint64_t ByteStream::readNumber(int size)
{
    const std::string bytes = read(size);
    if (static_cast<int>(bytes.size()) < size)
        return 0;
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int at = littleEndian_ ? size - 1 - i : i;
        value = (value << 8) | static_cast<unsigned char>(bytes[at]);
    }
    return value;
}

// Makes the bytes [from, from + count), all inside the data, available in
// the window; returns how many of them are (fewer only when the file shrank
// while we read it).
int64_t ByteStream::fetch(int64_t from, int64_t count)
{
    if (count <= 0)
        return 0;
    if (inMemory_)
        return count; // the window is the whole data
    const int64_t windowEnd = windowStart_ + static_cast<int64_t>(window_.size());
    if (from >= windowStart_ && from <= windowEnd && count <= windowEnd - from)
        return count;

    const int64_t start = from - from % windowAlign;
    const int64_t size = std::min(std::max(from - start + count, windowSize), length_ - start);
    window_.assign(static_cast<size_t>(size), '\0');
    file_.clear();
    file_.seekg(start);
    file_.read(window_.data(), size);
    const auto got = std::max<std::streamsize>(file_.gcount(), 0);
    window_.resize(static_cast<size_t>(got));
    windowStart_ = start;
    fetched_ += got;
    return std::clamp<int64_t>(start + got - from, 0, count);
}
