/*
 * Reads numbers from text with one pattern that both readers share. decimalValue takes the number
 * at the start after any blanks or tabs and ignores what follows. isDecimal accepts the number
 * only with blanks and tabs around it. decimalToInt32 builds on decimalValue.
 */
#include "settings/DecimalText.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {
// A sign, digits with or without a fraction, and an exponent.
QString numberPattern()
{
    return QStringLiteral("[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?");
}
} // namespace

double decimalValue(QStringView text)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^[ \\t]*(") + numberPattern() + QLatin1Char(')'));
    const QRegularExpressionMatch match = leadingNumber.match(text.toString());
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(1).toDouble();
    // A non-finite result becomes the largest finite double with the same sign, so callers always
    // get a finite number.
    return std::isfinite(value) ? value : std::copysign(std::numeric_limits<double>::max(), value);
}

int decimalToInt32(QStringView text)
{
    // Truncation goes toward zero: "-3.9" gives -3. A value beyond int's range, such as 1e12,
    // clamps to INT_MAX.
    const double value = std::trunc(decimalValue(text));
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

bool isDecimal(QStringView text)
{
    static const QRegularExpression wholeNumber(
        QRegularExpression::anchoredPattern(QStringLiteral("[ \\t]*") + numberPattern() + QStringLiteral("[ \\t]*")));
    return wholeNumber.match(text.toString()).hasMatch();
}
