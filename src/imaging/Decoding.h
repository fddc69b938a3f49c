#pragma once

#include "imaging/Picture.h"

#include <filesystem>

class DecodeCancel;

namespace vips {
class VImage;
}

// EXIF orientations 5 to 8 store the picture on its side.
bool orientationSwapsSides(int orientation);

// Fills `source` from the file's header without decoding its pixels. Refuses
// a file of no kind the library reads, one that declares more pixels than
// largestPicturePixels, and one whose decode would need more memory than
// decodeBudgetBytes (DecodeLimits.h).
FileVerdict readHeader(const std::filesystem::path &path, PictureSource &source);

// The largest shrink factor (1, 2, 4 or 8) that still gives at least
// `needed` pixels in the file's stored orientation; 1 for pixels in memory.
int loadShrinkFor(const PictureSource &source, PixelSize needed);

// The file's pixels at 1/shrink of their stored size, as 8-bit sRGB with three
// bands: colour profiles and CMYK converted, alpha flattened onto white (or,
// `keepAlpha`, kept as a fourth band), the EXIF orientation not yet applied. JPEG, WebP, PDF and SVG shrink while they
// decode; other kinds are decoded whole and box-shrunk. Evaluated lazily, top
// to bottom. Throws vips::VError when the file cannot be read, and when
// `cancel` is cancelled before the pixels are all evaluated.
vips::VImage decodeStored(const PictureSource &source, int shrink, const DecodeCancel *cancel = nullptr,
                          bool keepAlpha = false);

// Every frame of an animated GIF or WebP at its stored size, as 8-bit sRGB
// with alpha, stacked top to bottom, carrying the file's "page-height",
// "delay" and "loop". Throws vips::VError as decodeStored does, and when
// the frames do not pass framesAllowed.
vips::VImage decodeFrames(const PictureSource &source, const DecodeCancel *cancel = nullptr);
// Whether all of a source's frames together stay within the pixels, and so
// the memory, of one decode.
bool framesAllowed(const PictureSource &source);

// True when decodeStored at `shrink` reads all of the file's data and fails
// when any of it is missing or damaged, so that its picture proves what
// decodesWhole proves. Not so for JPEG decodes too large for memory, which
// stream through the image library's own loader.
bool decodeProvesWhole(const PictureSource &source, int shrink);

// True when a full decode at the smallest shrink-on-load scale reads the
// whole file: data that ends early, even where the decoder would fill in
// grey, fails it. False at once, or within a tile of pixels, when `cancel`
// is cancelled. Safe on any thread.
bool decodesWhole(const Picture &picture, const DecodeCancel *cancel = nullptr);
