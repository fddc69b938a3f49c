#pragma once

#include <cstdint>
#include <string>

// The number-to-text conversion of value texts: integral values without a
// decimal point (72), others with the shortest digits that read back to the
// same double, never in exponent form (0.00001, 2.8).
std::string numberText(double value);

// A whole number in decimal.
std::string numberText(int64_t value);
std::string numberText(int32_t value);
