/*
 * Writes and reads the output settings as a small text file of name=value lines: formatOutputPrefs
 * emits a comment line and three keys, and parseOutputPrefs starts from the OutputPrefs defaults
 * and overwrites only the keys it recognises with values it accepts.
 */
#include "app/OutputPrefs.h"

#include "app/DecimalText.h"

#include <QList>

#include <algorithm>

namespace {

// The limit is a whole number of KB that an int holds in bytes.
constexpr int kLargestLimitKilobytes = 2 * 1024 * 1024 - 1;

} // namespace

QByteArray formatOutputPrefs(const OutputPrefs &prefs)
{
    QByteArray file("# Pictavo output settings: one \"name=value\" per line\n");
    file += "format=" + QByteArray(formatFacts(prefs.format).word.data(), qsizetype(formatFacts(prefs.format).word.size()))
            + '\n';
    file += "keepPhotoInformation=" + QByteArray::number(prefs.keepPhotoInformation ? 1 : 0) + '\n';
    file += "maxKilobytes=" + QByteArray::number(prefs.maxKilobytes) + '\n';
    return file;
}

OutputPrefs parseOutputPrefs(const QByteArray &file)
{
    OutputPrefs prefs;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype equals = line.indexOf('=');
        // Comment lines and lines without '=' are skipped; names and values are trimmed, and a
        // later duplicate key overrides an earlier one.
        if (line.startsWith('#') || equals < 0)
            continue;
        const QByteArray name = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (name == "format") {
            if (const std::optional<OutputFormat> format = formatOfWord(value.toStdString()))
                prefs.format = *format;
        } else if (name == "keepPhotoInformation") {
            // Only exactly "1" turns it on; "true" or any other value turns it off.
            prefs.keepPhotoInformation = value == "1";
        } else if (name == "maxKilobytes") {
            const int kilobytes = decimalToInt32(QString::fromLatin1(value));
            // The upper bound is 2097151 KB, which is 2147482624 bytes, just under the int maximum
            // of 2147483647.
            prefs.maxKilobytes = std::clamp(kilobytes, 0, kLargestLimitKilobytes);
        }
    }
    return prefs;
}
