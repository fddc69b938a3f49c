#pragma once

#include <cstdint>

// The display name of a TIFF/EXIF tag, or nullptr for a tag we don't name.
const char *tagName(uint16_t tag);
