#pragma once

#include "imaging/Picture.h"

#include <cstdint>
#include <string>

// What a render made: the output picture, or no picture and the reason.
struct RenderResult {
    Picture picture;
    std::string error;
};

// The output picture of `source` (turned as it is) scaled to exactly
// `output.scaled` pixels and cut to `output.cropped` where that is asked
// for, with `brightness` added to red, green and blue and clipped; a transparent
// source flattened onto white, or, `keepAlpha` (for the formats that hold
// it), with its alpha. The same inputs always give the same pixels: the
// viewer shows and the batch run writes this.
RenderResult render(const Picture &source, const OutputShape &output, int brightness, bool keepAlpha = false);

class DecodeCancel;

// Every frame of an animated source, each rendered as render renders a
// picture, stacked top to bottom with alpha, the picture carrying the
// source's frame delays and loop count and its frame height ("delay",
// "loop" and "page-height" of its pixels) for the encoder. Safe on any thread.
RenderResult renderFrames(const Picture &source, const OutputShape &output, int brightness,
                          const DecodeCancel *cancel = nullptr);

// Whether a file decodes whole, as decodesWhole (Decoding.h) tells, and, where
// the render's own decode is that proof, the render too: a file checked and
// rendered this way is decoded once. No render when the output size is empty
// or the proof needs a decode of its own. Safe on any thread; nothing cached.
struct CheckedRender {
    bool decodesWhole = false;
    RenderResult render;
};
CheckedRender checkAndRender(const Picture &source, const OutputShape &output, int brightness, const DecodeCancel *cancel,
                             bool keepAlpha = false);

// What render does, without the decodes kept between renders: safe on any
// thread. A cancelled render comes back as an error.
RenderResult renderUncached(const Picture &source, const OutputShape &output, int brightness,
                            const DecodeCancel *cancel = nullptr, bool keepAlpha = false);
// The memory a render needs while it runs, or -1 for a picture so large that
// it streams through the render and is better not rendered ahead.
int64_t renderWorkingBytes(const Picture &source, const OutputShape &output);
// The memory renderFrames needs while it runs.
int64_t framesWorkingBytes(const Picture &source, const OutputShape &output);

// Forgets the decoded sources kept between renders.
void clearRenderCache();
