#pragma once

#include <optional>
#include <string>
#include <string_view>

// The image library (8.14) puts an EXIF chunk of its own making into every
// WebP file, even when told to strip metadata. This takes it out of a WebP
// file: the chunk goes, the extended header's EXIF flag is cleared, and an
// extended header left with no feature goes too, leaving the plain form.
// Nothing when the file is no well-formed RIFF WebP file.
std::optional<std::string> webpWithoutExif(std::string_view file);
