#pragma once

#include <QByteArray>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How a later start's items travel to the running program:
//
//   count    4 bytes, big-endian         at most kMaxHandOverPaths
//   count times:
//     length 4 bytes, big-endian
//     path   `length` bytes
//
// with at most kMaxHandOverBytes in all. These are the bytes that QDataStream
// writes for a quint32 and a QByteArray, which the format began as.

// Far beyond what a file manager passes, and a bound on what a request can hold.
constexpr quint32 kMaxHandOverPaths = 100'000;
constexpr qint64 kMaxHandOverBytes = qint64(64) << 20;

// None when the items are more than one request may carry.
std::optional<QByteArray> handOverRequest(const std::vector<std::filesystem::path> &items);

// Takes a request in as its bytes come, each byte once, and refuses it at the
// first field that breaks the format or the limits.
class HandOverReader {
public:
    enum class State { Reading, Complete, Broken };

    // Bytes after a complete or broken request are left alone.
    State take(const char *data, qsizetype size);
    State state() const { return state_; }
    // The absolute paths of the request: a path from another program's
    // current folder means nothing here, and one with a NUL would be cut short.
    std::vector<std::filesystem::path> takeItems() { return std::move(items_); }
    // What the request holds so far: the bytes of the paths kept and of the one being read.
    qint64 heldBytes() const { return keptBytes_ + qint64(path_.size()); }

private:
    enum class Field { Count, Length, Path };

    qsizetype takeNumber(const char *data, qsizetype size);
    qsizetype takePath(const char *data, qsizetype size);
    void numberRead(quint32 number);
    void pathRead();
    void nextPath();
    void refuse();

    State state_ = State::Reading;
    Field field_ = Field::Count;
    quint32 number_ = 0;
    int numberBytes_ = 0;
    quint32 pathsLeft_ = 0;
    qint64 pathLength_ = 0;
    std::string path_;
    // The request's size as its fields declare it so far.
    qint64 declaredBytes_ = 0;
    qint64 keptBytes_ = 0;
    std::vector<std::filesystem::path> items_;
};
