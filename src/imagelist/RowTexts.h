#pragma once

#include <QByteArray>
#include <QString>

// A file length in mebibytes with two decimals, as the list's MB column shows it.
QString megabytesText(qint64 bytes);
