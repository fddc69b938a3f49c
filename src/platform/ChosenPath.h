#pragma once

#include <QString>

#include <filesystem>

// The file system's spelling of a path that a Qt chooser returned. Qt shows
// bytes that are not UTF-8 as U+FFFD and cannot give them back, so each such
// name is looked up among its folder's entries. Where several entries show
// alike, the one spelled with U+FFFD itself wins when it exists, else the
// first in byte order. The empty text gives the empty path.
std::filesystem::path chosenPath(const QString &chosen);

// Where a chooser starts: `remembered` (a path's bytes) when it is still a
// folder that Qt's choosers can name, else `fallback`.
QString chooserStart(const QByteArray &remembered, const QString &fallback);
