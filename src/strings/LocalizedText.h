#pragma once

#include <QString>

class QLocale;

// The text stored for `key` in the installed translation table, or `english`
// when there is no table for the user's language or no entry for that key.
QString localizedText(const char *key, const char *english);

// Installs the table "pictavo_<language>.qm" from `folder` that best matches
// `locale`; returns false when there is none (English is then used).
bool installTranslation(const QLocale &locale, const QString &folder);
