#pragma once

#include <QByteArray>
#include <QString>

// The name without a known image extension: only the last extension, and only
// jpg, jpeg, tif, tiff, pct, psd, gif or png in any letter case, is removed.
QString stripExtension(const QString &name);
// The same rule on a file name's bytes.
QByteArray stripExtension(const QByteArray &name);

// A file length in mebibytes with two decimals, as the list's MB column shows it.
QString megabytesText(qint64 bytes);
