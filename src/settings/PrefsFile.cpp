#include "settings/PrefsFile.h"

#include "settings/DecimalText.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace {
constexpr int kPrefsLines = 13;

QStringList splitLines(const QByteArray &file)
{
    // CR LF is tried before a lone CR, so "a\r\nb" gives two lines, not three.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return QString::fromUtf8(file).split(lineEnd);
}

// The fields of line `number` (counted from 1); a missing or empty line has none.
QStringList lineFields(const QStringList &lines, int number)
{
    // Counted from 1; a number past the last line gives an empty line and so no fields.
    const QString line = number <= lines.size() ? lines[number - 1] : QString();
    return line.isEmpty() ? QStringList() : line.split(QLatin1Char(','));
}

void readInt(int &setting, const QStringList &fields, int n)
{
    // A missing field leaves the setting as it is, but a field that is there always overwrites it:
    // an empty field gives 0.
    if (n <= fields.size())
        setting = decimalToInt32(fields[n - 1]);
}

void readText(QString &setting, const QStringList &fields, int n)
{
    if (n <= fields.size())
        setting = decodePrefsText(fields[n - 1]);
}

QString number(int value)
{
    return QString::number(value);
}

// Whether the fields numbered `numbers` (from 1) of line `line` hold
// numbers, where the line has them.
bool holdsNumbers(const QStringList &lines, int line, std::initializer_list<int> numbers)
{
    const QStringList fields = lineFields(lines, line);
    for (const int n : numbers) {
        if (n <= fields.size() && !isDecimal(fields[n - 1]))
            return false;
    }
    return true;
}

} // namespace

QString encodePrefsText(const QString &text)
{
    QString encoded = text;
    // "%" is escaped first so that the "%" brought in by "%2C" is not escaped again: "a,%" becomes
    // "a%25" after the first step and "a%2C%25" after the second.
    encoded.replace(QLatin1Char('%'), QLatin1String("%25"));
    encoded.replace(QLatin1Char(','), QLatin1String("%2C"));
    return encoded;
}

QString decodePrefsText(const QString &field)
{
    QString decoded;
    decoded.reserve(field.size());
    // A single pass from left to right, so "%252C" decodes to "%2C", which round-trips
    // encodePrefsText("%2C"). "%2c" decodes too, and any other "%" sequence is kept as it stands.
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

bool isPrefsFile(const QByteArray &file)
{
    QStringList lines = splitLines(file);
    // The final line end leaves an empty last piece; dropping it lets the output of formatPrefs
    // count 13 lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line end
    // The fields parsePrefs reads as numbers; a foreign file (a password
    // list, a picture) has words or bytes there, or another number of lines.
    return lines.size() == kPrefsLines && holdsNumbers(lines, 4, {1, 2, 3, 4})
           && holdsNumbers(lines, 6, {1, 2, 3, 4}) && holdsNumbers(lines, 8, {1, 2})
           && holdsNumbers(lines, 10, {1, 2, 3, 5}) && holdsNumbers(lines, 12, {3, 4});
}

void parsePrefs(const QByteArray &file, Settings &s)
{
    const QStringList lines = splitLines(file);

    // These line and field numbers must match the ones that isPrefsFile checks as numbers.
    const QStringList mainWin = lineFields(lines, 4);
    readInt(s.mainWinLeft, mainWin, 1);
    readInt(s.mainWinTop, mainWin, 2);
    readInt(s.mainWinWidth, mainWin, 3);
    readInt(s.mainWinHeight, mainWin, 4);

    const QStringList listWin = lineFields(lines, 6);
    readInt(s.listWinLeft, listWin, 1);
    readInt(s.listWinTop, listWin, 2);
    readInt(s.listWinWidth, listWin, 3);
    readInt(s.listWinHeight, listWin, 4);

    const QStringList optionsWin = lineFields(lines, 8);
    readInt(s.optionsWinLeft, optionsWin, 1);
    readInt(s.optionsWinTop, optionsWin, 2);

    const QStringList options = lineFields(lines, 10);
    readInt(s.resize, options, 1);
    readInt(s.compression, options, 2);
    readInt(s.enlarge, options, 3);
    // Field 4 is text and is taken as it stands, even when empty.
    if (4 <= options.size())
        s.resizeDirection = options[3];
    readInt(s.brightnessMenu, options, 5);

    const QStringList naming = lineFields(lines, 12);
    readText(s.renameText, naming, 1);
    readText(s.extraText, naming, 2);
    readInt(s.digits, naming, 3);
    readInt(s.separator, naming, 4);
}
