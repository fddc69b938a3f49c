#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

// A JPEG file's bytes: the left half red, the right half blue; with a small
// TIFF/EXIF segment when asked.
QByteArray jpegBytes(int width, int height, bool withExif = false);

// A PNG file's bytes, 64 × 32: the left half opaque orange (250, 120, 0),
// the right half fully transparent.
QByteArray halfClearPngBytes();

// Writes `bytes` to `path`, making its folder; returns the path.
QString writeFile(const QString &path, const QByteArray &bytes);

// Paths of files the tests made (plain UTF-8 names), as the program takes them.
std::vector<std::filesystem::path> localPaths(const QStringList &paths);
