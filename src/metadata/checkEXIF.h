#pragma once

#include <filesystem>
#include <optional>
#include <string>

// "yes" when the metadata reader finds at least one TIFF/EXIF entry in the
// file, "no" otherwise (also without a file, or for a file it can't read).
std::string checkEXIF(const std::optional<std::filesystem::path> &file);
