#pragma once

#include <QStringView>

// The number a text begins with, as the program reads numbers typed or stored
// as text: "12" → 12, " -3.5px" → -3.5, "1e3" → 1000; a text that does not
// begin with a number gives 0.
double decimalValue(QStringView text);

// decimalValue truncated to a 32-bit integer, clamped to its range.
int decimalToInt32(QStringView text);

// Whether the text is one such number and nothing else but blanks around it:
// " -3.5" is, "3.5px" and "" are not.
bool isDecimal(QStringView text);
