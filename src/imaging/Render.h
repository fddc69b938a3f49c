#pragma once

#include "imaging/Picture.h"

#include <string>

// What a render made: the output picture, or no picture and the reason.
struct RenderResult {
    Picture picture;
    std::string error;
};

// The output picture of `source` (turned as it is) at exactly `output` pixels,
// with `brightness` added to red, green and blue and clipped. The same inputs
// always give the same pixels: the viewer shows and the batch run writes this.
RenderResult render(const Picture &source, PixelSize output, int brightness);

// Starts decoding `source` on another thread as a render at `output` will
// need it, when fewer than two such decodes wait; that render takes the
// result instead of decoding again. The pixels are the same either way.
void decodeAhead(const Picture &source, PixelSize output);
// Forgets the decodes started ahead that no render took.
void forgetDecodesAhead();

// Forgets the decoded sources kept between renders.
void clearRenderCache();
