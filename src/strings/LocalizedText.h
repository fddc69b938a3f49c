#pragma once

#include <QString>

class QLocale;

// The text stored for `key` in the installed translation table, or `english`
// when there is no table for the user's language or no entry for that key.
QString localizedText(const char *key, const char *english);

// Installs the table "pictavo_<language>.qm" from `folder` that best matches
// `locale`, and Qt's own table for the same language (qtbase_<language>.qm from
// Qt's translations folder); returns false when the program has no table for
// the locale (English is then used throughout).
bool installTranslation(const QLocale &locale, const QString &folder);

// A label's text as the accessible name of the control beside it: without the
// leading bullet, the trailing colon and the doubled ampersand of a caption.
QString nameFromLabel(const QString &label);
