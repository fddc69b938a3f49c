#pragma once

// What a row becomes: its picture at the output size, brightened, encoded
// as the file that is written. The window's viewer and batch run and
// the command line all go through here, so that they write the same bytes.

#include "imaging/Encoding.h"
#include "imaging/Jpeg.h"
#include "imaging/Render.h"
#include "imaging/SizeRule.h"


// The options that decide a written file's pixels and encoding.
struct OutputSettings {
    SizeRule sizeRule;
    int brightness = 0; // -25 to 25, added to red, green and blue
    int quality = 75;   // JPEG, WebP and AVIF quality
    OutputFormat format = OutputFormat::Jpeg;
    bool keepPhotoInformation = false;
    int maxKilobytes = 0; // 0: no limit; else at most this many KB of 1024 bytes
    bool keepLocation = false; // with the photo information, its GPS data too
};

// The largest size limit: a whole number of KB whose bytes an int holds.
inline constexpr int largestMaxKilobytes = 2 * 1024 * 1024 - 1;

// Written files carry the usual screen density; the pixels are what matters.
inline constexpr int outputDotsPerInch = 72;

// Whether the files written are plain JPEG, as before the other formats,
// the photo information and the size limit existed: the only files that the
// renders kept while rows are added stand for.
bool writesPlainJpeg(const OutputSettings &settings);

// Whether a row's file keeps every frame of an animated source: WebP holds
// them; the other formats take the first, as the viewer shows it.
bool keepsFrames(const Picture &source, const OutputSettings &settings);

// The output shape of a row's picture (turned as the row is): the window's
// viewer and batch run and the command render and key their renders by it.
OutputShape rowOutputShape(const Picture &source, const SizeRule &rule);

// A rendered row's file as the settings ask: its format, the source's photo
// information when kept (its location only when that is kept too), the size
// limit. At the default settings: the plain JPEG of encodeJpeg at the
// output density.
struct RowFile {
    EncodedFile file;
    int quality = 0;  // the quality it was encoded at
    bool fits = true; // false: over the size limit even at quality 1
};
RowFile encodeRowFile(const Picture &rendered, const Picture &source, const OutputSettings &settings);
