#pragma once

#include <optional>
#include <string_view>

// The kinds of file a run writes. JPEG is the default and what every earlier
// version wrote.
enum class OutputFormat { Jpeg, Png, WebP, Avif };

struct OutputFormatFacts {
    std::string_view name;      // "JPEG": in messages and the format menu
    std::string_view extension; // ".jpg": ends every written name
    std::string_view word;      // "jpeg": the command line's and the settings file's word
    bool usesQuality;           // false for PNG, which is lossless
    bool keepsAlpha;            // false for JPEG, which has no transparency: flattened onto white
};

const OutputFormatFacts &formatFacts(OutputFormat format);

// The format a word names ("jpeg", "png", "webp", "avif"; "jpg" too), if any.
std::optional<OutputFormat> formatOfWord(std::string_view word);
