/*
 * Writes and reads the hand-over request. handOverRequest packs a count, then a length and bytes
 * for each path, and returns nothing for lists past the limits. HandOverReader is a state machine
 * fed arbitrary chunks: it switches between number and path fields until the declared count is met
 * or a limit breaks it. Paths that are not absolute or contain NUL are dropped without breaking
 * the request.
 */
#include "platform/HandOverRequest.h"

#include "platform/LocalPath.h"

#include <algorithm>

namespace {

constexpr int kNumberBytes = 4;

void appendNumber(QByteArray &bytes, quint32 number)
{
    // Big-endian: 0x01020304 becomes the bytes 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(number >> shift));
}

} // namespace

std::optional<QByteArray> handOverRequest(const std::vector<std::filesystem::path> &items)
{
    if (items.size() > kMaxHandOverPaths)
        return std::nullopt;
    // The size is totalled before writing, so an oversized list is refused without being built;
    // paths of 10 and 20 bytes give 4 + 14 + 24 = 42.
    qint64 size = kNumberBytes;
    for (const std::filesystem::path &item : items)
        size += kNumberBytes + qint64(item.native().size());
    if (size > kMaxHandOverBytes)
        return std::nullopt;

    QByteArray bytes;
    bytes.reserve(size);
    appendNumber(bytes, quint32(items.size()));
    for (const std::filesystem::path &item : items) {
        appendNumber(bytes, quint32(item.native().size()));
        bytes.append(pathBytes(item));
    }
    return bytes;
}

HandOverReader::State HandOverReader::take(const char *data, qsizetype size)
{
    // Stops at the first complete or broken state, leaving any later bytes unread.
    while (size > 0 && state_ == State::Reading) {
        const qsizetype used = field_ == Field::Path ? takePath(data, size) : takeNumber(data, size);
        data += used;
        size -= used;
    }
    return state_;
}

// A number may come a byte at a time: it is gathered in number_.
qsizetype HandOverReader::takeNumber(const char *data, qsizetype size)
{
    qsizetype used = 0;
    for (; used < size && numberBytes_ < kNumberBytes; ++used, ++numberBytes_)
        number_ = number_ << 8 | quint8(data[used]);
    if (numberBytes_ == kNumberBytes) {
        const quint32 number = number_;
        number_ = 0;
        numberBytes_ = 0;
        numberRead(number);
    }
    return used;
}

qsizetype HandOverReader::takePath(const char *data, qsizetype size)
{
    const qsizetype used = std::min<qsizetype>(size, pathLength_ - qint64(path_.size()));
    path_.append(data, size_t(used));
    if (qint64(path_.size()) == pathLength_)
        pathRead();
    return used;
}

// Limits are checked on what a field declares, before its bytes are waited
// for: a sender cannot make the program hold more than a request may carry.
void HandOverReader::numberRead(quint32 number)
{
    declaredBytes_ += kNumberBytes;
    if (field_ == Field::Count) {
        // A count of 0 completes the request at once, through nextPath.
        pathsLeft_ = number;
        if (number > kMaxHandOverPaths)
            refuse();
        else
            nextPath();
        return;
    }
    declaredBytes_ += number;
    pathLength_ = number;
    field_ = Field::Path;
    if (declaredBytes_ > kMaxHandOverBytes)
        refuse();
    else if (pathLength_ == 0)
        pathRead();
}

void HandOverReader::pathRead()
{
    // A dropped path still counts toward declaredBytes_, but not toward keptBytes_.
    if (path_.starts_with('/') && path_.find('\0') == std::string::npos) {
        keptBytes_ += qint64(path_.size());
        items_.emplace_back(std::move(path_));
    }
    path_ = std::string();
    nextPath();
}

void HandOverReader::nextPath()
{
    if (pathsLeft_ == 0) {
        state_ = State::Complete;
        return;
    }
    --pathsLeft_;
    field_ = Field::Length;
}

void HandOverReader::refuse()
{
    state_ = State::Broken;
    path_ = std::string();
    items_ = {};
    keptBytes_ = 0;
}
