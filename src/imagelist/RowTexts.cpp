#include "imagelist/RowTexts.h"

#include <QFile>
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

QByteArray stripExtension(const QByteArray &name)
{
    // The extensions are ASCII, and bytes that are not UTF-8 never decode to
    // ASCII, so what the rule removes from the text is as long in bytes.
    const QString text = QFile::decodeName(name);
    return name.chopped(text.size() - stripExtension(text).size());
}

QString megabytesText(qint64 bytes)
{
    return QLocale().toString(double(bytes) / 1024 / 1024, 'f', 2);
}
