#pragma once

#include "imaging/Picture.h"

#include <filesystem>

namespace vips {
class VImage;
}

// EXIF orientations 5 to 8 store the picture on its side.
bool orientationSwapsSides(int orientation);

// Fills `source` from the file's header without decoding its pixels.
bool readHeader(const std::filesystem::path &path, PictureSource &source);

// The largest shrink factor (1, 2, 4 or 8) that still gives at least
// `needed` pixels in the file's stored orientation; 1 for pixels in memory.
int loadShrinkFor(const PictureSource &source, PixelSize needed);

// The file's pixels at 1/shrink of their stored size, as 8-bit sRGB with three
// bands: colour profiles and CMYK converted, alpha flattened onto white, the
// EXIF orientation not yet applied. JPEG, WebP, PDF and SVG shrink while they
// decode; other kinds are decoded whole and box-shrunk. Evaluated lazily, top
// to bottom. Throws vips::VError when the file cannot be read.
vips::VImage decodeStored(const PictureSource &source, int shrink);

// The file as a picture when it decodes: a full decode at the smallest
// shrink-on-load scale proves the whole file readable. No picture otherwise.
Picture acceptPicture(const std::filesystem::path &path);
