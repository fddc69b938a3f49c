/*
 * Turns a metadata value's raw bytes into one line of display text, with hexadecimal for bytes
 * that are not valid UTF-8.
 */
#include "windows/ValueText.h"

#include "metadata/ExifInfo.h"

#include <QByteArrayView>

QString valueText(std::string_view bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!view.isValidUtf8())
        return QString::fromStdString(ExifInfo::HexStr(bytes));
    QString text = QString::fromUtf8(view);
    for (QChar &c : text) {
        // Tabs, carriage returns and line feeds are control characters too, so a multi-line value
        // ends up on one line.
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}
