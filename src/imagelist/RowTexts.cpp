#include "imagelist/RowTexts.h"

#include <QLocale>
#include <QStringList>

QString stripExtension(const QString &name)
{
    static const QStringList removable = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"), QStringLiteral("tiff"),
        QStringLiteral("pct"), QStringLiteral("psd"), QStringLiteral("gif"), QStringLiteral("png"),
    };
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || !removable.contains(name.mid(dot + 1), Qt::CaseInsensitive))
        return name;
    return name.left(dot);
}

QString megabytesText(qint64 bytes)
{
    return QLocale().toString(double(bytes) / 1024 / 1024, 'f', 2);
}
