#pragma once

// Renders made while files are added, at the settings of that moment, kept
// with their JPEG encoding: the viewer's selection takes the pixels and the
// batch run the bytes, so that a file added and then written is decoded once.
// A render kept is the one render() would make; keeping only saves time.
// Safe on any thread.

#include "imaging/Jpeg.h"
#include "imaging/Render.h"

#include <cstdint>
#include <optional>
#include <string>

// The memory the kept renders may hold together; what comes once it is full
// is not kept, so that the first rows of a long list are the ones kept.
inline constexpr int64_t keptRendersBudgetBytes = int64_t(96) << 20;

// How a kept render is encoded.
struct KeptEncoding {
    int quality = 75;
    int dotsPerInch = 72;
};

// True when a render of `output` pixels may still be kept.
bool keptRenderFits(PixelSize output);

// Keeps `rendered`, the render of `source` at `output` and `brightness`, and
// its encoding; false when it does not fit.
bool keepRender(const Picture &source, PixelSize output, int brightness, const Picture &rendered,
                const KeptEncoding &encoding, std::string jpeg);

// True when the render's pixels are kept and not yet taken.
bool hasKeptPixels(const Picture &source, PixelSize output, int brightness);

// The kept render's pixels, handed out once.
std::optional<RenderResult> takeKeptPixels(const Picture &source, PixelSize output, int brightness);

// The kept render's JPEG file, when it was encoded as `encoding` asks; handed
// out once.
std::optional<std::string> takeKeptJpeg(const Picture &source, PixelSize output, int brightness,
                                        const KeptEncoding &encoding);

// Forgets every kept render.
void forgetKeptRenders();
