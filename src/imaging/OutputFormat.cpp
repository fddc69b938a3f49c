/*
 * Maps each format to one row of a table, indexed by the enum's value, and finds a format by its
 * word, with "jpg" accepted as an extra name for JPEG.
 */
#include "imaging/OutputFormat.h"

#include <array>

namespace {

// Rows are in the order of the OutputFormat enum, because formatFacts indexes by the enum's value.
constexpr std::array<OutputFormatFacts, 4> kFacts{{
    {"JPEG", ".jpg", "jpeg", true, false},
    {"PNG", ".png", "png", false, true},
    {"WebP", ".webp", "webp", true, true},
    {"AVIF", ".avif", "avif", true, true},
}};

} // namespace

const OutputFormatFacts &formatFacts(OutputFormat format)
{
    return kFacts[size_t(format)];
}

std::optional<OutputFormat> formatOfWord(std::string_view word)
{
    if (word == "jpg")
        return OutputFormat::Jpeg;
    for (size_t i = 0; i < kFacts.size(); ++i) {
        if (kFacts[i].word == word)
            return OutputFormat(i);
    }
    return std::nullopt;
}
