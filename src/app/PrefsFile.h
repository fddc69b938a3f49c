#pragma once

#include "app/Settings.h"

#include <QByteArray>
#include <QStringView>

// The preferences file "Pictavo3.prefs": 13 UTF-8 lines, comment lines starting
// with "#", values separated by ",". In the two text values "%" is written as
// "%25" and "," as "%2C", so that a comma in a name cannot shift the fields.

inline constexpr char kPrefsFileName[] = "Pictavo3.prefs";

QByteArray formatPrefs(const Settings &settings);

// Reads lines 4, 6, 8, 10 and 12 into the stored settings. Lines may end in
// CR LF, CR or LF; a missing line or field gives 0 or an empty text.
void parsePrefs(const QByteArray &file, Settings &settings);

QString encodePrefsText(const QString &text);
QString decodePrefsText(const QString &field);
