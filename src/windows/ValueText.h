#pragma once

#include <QString>

#include <string_view>

// A metadata value as one line of text: valid UTF-8 as it is, with control
// characters as spaces; anything else as hexadecimal.
QString valueText(std::string_view bytes);
