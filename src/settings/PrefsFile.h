#pragma once

#include "settings/Settings.h"

#include <QByteArray>
#include <QStringView>

// The preferences file "Pictavo3.prefs": 13 UTF-8 lines, comment lines starting
// with "#", values separated by ",". In the two text values "%" is written as
// "%25" and "," as "%2C", so that a comma in a name cannot shift the fields.

inline constexpr char kPrefsFileName[] = "Pictavo3.prefs";

QByteArray formatPrefs(const Settings &settings);

// Whether `file` is a preferences file: 13 lines ending in CR LF, CR or LF
// (the last may lack its line end), with a number, blanks around it allowed,
// in each number field of lines 4, 6, 8, 10 and 12 that is there.
bool isPrefsFile(const QByteArray &file);

// Reads lines 4, 6, 8, 10 and 12 into the stored settings. Lines may end in
// CR LF, CR or LF. A field that is there is converted (an empty or damaged
// number gives 0); a field or line that is missing, or an empty line, leaves
// its setting as it is, so the caller passes the first-run values in.
void parsePrefs(const QByteArray &file, Settings &settings);

QString encodePrefsText(const QString &text);
QString decodePrefsText(const QString &field);
