#include "NumberText.h"

#include <array>
#include <charconv>

std::string numberText(double value)
{
    if (value == 0)
        return "0"; // also for -0, which would otherwise print as "-0"

    // The longest fixed text of a double is 1 sign, 309 integer digits, a
    // point and 17 digits (for values below 1, a few hundred leading zeros).
    std::array<char, 1100> buffer;
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    if (error != std::errc())
        return "?";
    return std::string(buffer.data(), end);
}

std::string numberText(int64_t value)
{
    return std::to_string(value);
}

std::string numberText(int32_t value)
{
    return std::to_string(value);
}
