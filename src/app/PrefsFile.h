#pragma once

#include "app/Settings.h"

#include <QByteArray>
#include <QStringView>

#include <filesystem>

// The preferences file "Pictavo3.prefs": 13 UTF-8 lines, comment lines starting
// with "#", values separated by ",". In the two text values "%" is written as
// "%25" and "," as "%2C", so that a comma in a name cannot shift the fields.

inline constexpr char kPrefsFileName[] = "Pictavo3.prefs";

QByteArray formatPrefs(const Settings &settings);

// Reads lines 4, 6, 8, 10 and 12 into the stored settings. Lines may end in
// CR LF, CR or LF. A field that is there is converted (an empty or damaged
// number gives 0); a field or line that is missing, or an empty line, leaves
// its setting as it is, so the caller passes the first-run values in.
void parsePrefs(const QByteArray &file, Settings &settings);

enum class PrefsFileState {
    Missing,    // nothing at the path: a first run
    Unreadable, // something there that is not a readable regular file
    Read,
};

struct PrefsFileContents {
    PrefsFileState state = PrefsFileState::Missing;
    QByteArray bytes;
};

// Only a regular file (or a link to one) is opened, and without blocking, so
// that a FIFO or a device at the path cannot hold up start-up.
PrefsFileContents readPrefsFile(const std::filesystem::path &path);

// Replaces the file at `path` (the file a symbolic link points to) whole or
// not at all, as replaceFile does: when any step fails the old file stays as
// it was and nothing is left behind. Anything but a regular file at the path
// is left alone. Returns whether the file was replaced.
bool writePrefsFile(const std::filesystem::path &path, const QByteArray &contents);

QString encodePrefsText(const QString &text);
QString decodePrefsText(const QString &field);
