/*
 * Escapes arbitrary bytes for printing: printable ASCII, and with the flag line feeds and tabs,
 * pass through; bytes from 0x80 up pass only as whole well-formed UTF-8 sequences checked by
 * sequenceLength; every other byte becomes an uppercase \xNN escape.
 */
#include "DisplayText.h"

namespace {

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence of two or more bytes at the start of
// `bytes`, or 0.
size_t sequenceLength(std::string_view bytes)
{
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    size_t length = 0;
    // Some leads narrow the second byte's range; lead 0xE0 needs 0xA0..0xBF, so E0 80 80 is
    // rejected.
    unsigned char low = 0x80; // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    }
    // Leads 0x80–0xC1 and 0xF5–0xFF leave length 0; the size check comes before at(1) is read.
    if (length == 0 || bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(at(i)))
            return 0;
    }
    return length;
}

} // namespace

std::string displayText(std::string_view bytes, bool keepLineBreaks)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c >= 0x20 && c < 0x7F) || (keepLineBreaks && (c == '\n' || c == '\t'))) {
            text.push_back(static_cast<char>(c));
            ++i;
        } else if (const size_t length = c >= 0x80 ? sequenceLength(bytes.substr(i)) : 0) {
            text.append(bytes.substr(i, length));
            i += length;
        } else {
            // Byte 0x1B gives digits[1] and digits[11], so "\x1B".
            text.append("\\x").push_back(digits[c >> 4]);
            text.push_back(digits[c & 15]);
            ++i;
        }
    }
    return text;
}
