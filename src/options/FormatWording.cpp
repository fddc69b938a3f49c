/*
 * Returns the JPEG text as is, or fills the format's name into the naming text.
 */
#include "options/FormatWording.h"

QString formatWording(OutputFormat format, const QString &jpegText, const QString &namingText)
{
    if (format == OutputFormat::Jpeg)
        return jpegText;
    return namingText.arg(QString::fromUtf8(formatFacts(format).name));
}
