#include "app/PrefsFile.h"

#include "app/DecimalText.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// The n-th field (counted from 1) of a line; a field beyond the last is empty.
QString field(const QString &line, int n)
{
    return line.section(QLatin1Char(','), n - 1, n - 1);
}

int intField(const QString &line, int n)
{
    return decimalToInt32(field(line, n));
}

QString number(int value)
{
    return QString::number(value);
}
} // namespace

QString encodePrefsText(const QString &text)
{
    QString encoded = text;
    encoded.replace(QLatin1Char('%'), QLatin1String("%25"));
    encoded.replace(QLatin1Char(','), QLatin1String("%2C"));
    return encoded;
}

QString decodePrefsText(const QString &field)
{
    QString decoded;
    decoded.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QStringView next = QStringView(field).mid(i + 1, 2);
        if (field[i] == QLatin1Char('%') && next.compare(QLatin1String("25"), Qt::CaseInsensitive) == 0) {
            decoded += QLatin1Char('%');
            i += 2;
        } else if (field[i] == QLatin1Char('%') && next.compare(QLatin1String("2C"), Qt::CaseInsensitive) == 0) {
            decoded += QLatin1Char(',');
            i += 2;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

QByteArray formatPrefs(const Settings &s)
{
    const QStringList lines = {
        QStringLiteral("# Pictavos version"),
        QStringLiteral("3.0"),
        QStringLiteral("# Main Win size and position (left, top, width, height)"),
        QStringList{number(s.mainWinLeft), number(s.mainWinTop), number(s.mainWinWidth), number(s.mainWinHeight)}.join(','),
        QStringLiteral("# List Win size and position (left, top, width, height)"),
        QStringList{number(s.listWinLeft), number(s.listWinTop), number(s.listWinWidth), number(s.listWinHeight)}.join(','),
        QStringLiteral("# Options Win left and top"),
        QStringList{number(s.optionsWinLeft), number(s.optionsWinTop)}.join(','),
        QStringLiteral("# Last resize dimension, compression quality, image enlarge or not and resize direction and brightness value"),
        QStringList{number(s.resize), number(s.compression), number(s.enlarge), s.resizeDirection, number(s.brightnessMenu)}.join(','),
        QStringLiteral("# Rename text, extra text, numbering digits and separator"),
        QStringList{encodePrefsText(s.renameText), encodePrefsText(s.extraText), number(s.digits), number(s.separator)}.join(','),
        QStringLiteral("# EOF"),
    };
    QByteArray file;
    for (const QString &line : lines)
        file += line.toUtf8() + '\n';
    return file;
}

void parsePrefs(const QByteArray &file, Settings &s)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = QString::fromUtf8(file).split(lineEnd);
    const auto line = [&lines](int number) { return number <= lines.size() ? lines[number - 1] : QString(); };

    const QString mainWin = line(4);
    s.mainWinLeft = intField(mainWin, 1);
    s.mainWinTop = intField(mainWin, 2);
    s.mainWinWidth = intField(mainWin, 3);
    s.mainWinHeight = intField(mainWin, 4);

    const QString listWin = line(6);
    s.listWinLeft = intField(listWin, 1);
    s.listWinTop = intField(listWin, 2);
    s.listWinWidth = intField(listWin, 3);
    s.listWinHeight = intField(listWin, 4);

    const QString optionsWin = line(8);
    s.optionsWinLeft = intField(optionsWin, 1);
    s.optionsWinTop = intField(optionsWin, 2);

    const QString options = line(10);
    s.resize = intField(options, 1);
    s.compression = intField(options, 2);
    s.enlarge = intField(options, 3);
    s.resizeDirection = field(options, 4);
    s.brightnessMenu = intField(options, 5);

    const QString naming = line(12);
    s.renameText = decodePrefsText(field(naming, 1));
    s.extraText = decodePrefsText(field(naming, 2));
    s.digits = intField(naming, 3);
    s.separator = intField(naming, 4);
}
