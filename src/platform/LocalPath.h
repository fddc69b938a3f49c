#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <string_view>

// Linux file names are bytes, and not every name is valid UTF-8. A path found
// on disk stays a std::filesystem::path up to every open; QString is only for
// showing it, with U+FFFD where its bytes are not UTF-8.

// A path that Qt gives us (a resource, a folder setting), as the file system spells it.
inline std::filesystem::path localPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

inline QByteArray pathBytes(const std::filesystem::path &path)
{
    const std::string &bytes = path.native();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// A file: address that names the path's very bytes, whatever their encoding.
inline QUrl fileUrl(const std::filesystem::path &path)
{
    return QUrl::fromEncoded("file://" + pathBytes(path).toPercentEncoding("/"), QUrl::StrictMode);
}

inline std::filesystem::path pathFromBytes(const QByteArray &bytes)
{
    return std::filesystem::path(std::string(bytes.constData(), size_t(bytes.size())));
}

// Names built by the batch rules (std::string) to and from the list's cells.
inline QByteArray toBytes(std::string_view bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

inline std::string_view bytesView(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

// The path as the user sees it.
inline QString displayPath(const std::filesystem::path &path)
{
    return QFile::decodeName(pathBytes(path));
}
