#include "app/PrefsFile.h"

#include "app/DecimalText.h"
#include "imaging/ReplaceFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Larger files are junk; reading them whole would only cost memory.
constexpr qsizetype kLargestPrefsFile = 16 * 1024 * 1024;

// The fields of line `number` (counted from 1); a missing or empty line has none.
QStringList lineFields(const QStringList &lines, int number)
{
    const QString line = number <= lines.size() ? lines[number - 1] : QString();
    // The empty check matters: splitting an empty string would give one empty field, and readInt
    // would then set its setting from that empty field instead of leaving it.
    return line.isEmpty() ? QStringList() : line.split(QLatin1Char(','));
}

void readInt(int &setting, const QStringList &fields, int n)
{
    // n counts from 1 like the line numbers; a field that is present but empty is still converted.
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

bool readAll(int fd, QByteArray &bytes)
{
    char buffer[65536];
    // Reading stops at kLargestPrefsFile bytes: a longer file yields its first 16 MiB and still
    // counts as read.
    while (bytes.size() < kLargestPrefsFile) {
        const size_t wanted = std::min(sizeof buffer, size_t(kLargestPrefsFile - bytes.size()));
        const ssize_t got = ::read(fd, buffer, wanted);
        // A read interrupted by a signal is retried rather than treated as a failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return true;
}

} // namespace

QString encodePrefsText(const QString &text)
{
    QString encoded = text;
    // '%' is escaped first; escaping ',' first would turn its "%2C" into "%252C".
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
        // Matching ignores case, so "%2c" also decodes; a '%' not followed by 25 or 2C is kept as
        // it is. Example: "a%2Cb%25x%" gives "a,b%x%".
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
    // "\r\n" comes first in the alternation so that CR LF counts as one break; otherwise it would
    // add an empty line and shift every numbered line after it.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = QString::fromUtf8(file).split(lineEnd);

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
    if (4 <= options.size())
        s.resizeDirection = options[3];
    readInt(s.brightnessMenu, options, 5);

    const QStringList naming = lineFields(lines, 12);
    readText(s.renameText, naming, 1);
    readText(s.extraText, naming, 2);
    readInt(s.digits, naming, 3);
    readInt(s.separator, naming, 4);
}

PrefsFileContents readPrefsFile(const std::filesystem::path &path)
{
    struct stat info {};
    // ENOENT or ENOTDIR means nothing is there, a first run; any other stat failure is Unreadable.
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(path.c_str(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? PrefsFileState::Missing : PrefsFileState::Unreadable, {}};
    if (!S_ISREG(info.st_mode))
        return {PrefsFileState::Unreadable, {}};
    // Something else may take the file's place between the look and the open:
    // O_NONBLOCK keeps a FIFO from blocking the open, and fstat turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {PrefsFileState::Unreadable, {}};
    PrefsFileContents contents{PrefsFileState::Unreadable, {}};
    // fstat checks the file actually opened; on any failure the partial bytes are dropped, so
    // Unreadable always comes with no bytes.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readAll(fd, contents.bytes))
        contents.state = PrefsFileState::Read;
    else
        contents.bytes.clear();
    ::close(fd);
    return contents;
}

bool writePrefsFile(const std::filesystem::path &path, const QByteArray &contents)
{
    std::filesystem::path target = path;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return false;
        // Saved where a symbolic link points, not over the link.
        std::error_code error;
        // canonical resolves every link, so replaceFile writes the file the link points to and the
        // link itself stays.
        target = std::filesystem::canonical(path, error);
        if (error)
            return false;
    } else if (errno != ENOENT) {
        // A missing file is written fresh at path; any other stat error gives up without writing.
        return false;
    }
    // An empty result from replaceFile is taken as success.
    return replaceFile(target, {std::string_view(contents.constData(), size_t(contents.size()))}).empty();
}
