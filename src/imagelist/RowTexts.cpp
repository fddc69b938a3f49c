#include "imagelist/RowTexts.h"

#include <QLocale>

QString megabytesText(qint64 bytes)
{
    return QLocale().toString(double(bytes) / 1024 / 1024, 'f', 2);
}
