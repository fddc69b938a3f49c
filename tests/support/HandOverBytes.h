#pragma once

// Hand-over requests built byte by byte, so that tests can send what the
// program itself never would: counts and lengths beyond the limits, cut
// fields.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace handOverBytes {

// A count or a length as the request writes it: 4 bytes, big-endian.
inline QByteArray number(quint32 value)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << value;
    return bytes;
}

// One path: its length, then its bytes.
inline QByteArray field(const QByteArray &path)
{
    return number(quint32(path.size())) + path;
}

// `count` absolute paths of `length` bytes each.
inline QByteArray repeatedPaths(quint32 count, qint64 length)
{
    return number(count) + field("/" + QByteArray(length - 1, 'p')).repeated(count);
}

} // namespace handOverBytes
