#pragma once

#include "imaging/Picture.h"

#include <chrono>
#include <string>

// What a render made: the output picture, or no picture and the reason.
struct RenderResult {
    Picture picture;
    std::string error;
};

// The output picture of `source` (turned as it is) at exactly `output` pixels,
// with `brightness` added to red, green and blue and clipped; a transparent
// source flattened onto white, or, `keepAlpha` (for the formats that hold
// it), with its alpha. The same inputs always give the same pixels: the
// viewer shows and the batch run writes this.
RenderResult render(const Picture &source, PixelSize output, int brightness, bool keepAlpha = false);

class DecodeCancel;

// Whether a file decodes whole, as decodesWhole (Decoding.h) tells, and, where
// the render's own decode is that proof, the render too: a file checked and
// rendered this way is decoded once. No render when the output size is empty
// or the proof needs a decode of its own. Safe on any thread; nothing cached.
struct CheckedRender {
    bool decodesWhole = false;
    RenderResult render;
};
CheckedRender checkAndRender(const Picture &source, PixelSize output, int brightness, const DecodeCancel *cancel,
                             bool keepAlpha = false);

// Starts rendering `source` on another thread, so that the render asked for
// later with the same inputs finds its result ready. The pixels are the same
// either way. False when no more renders can wait now: ask again later; true
// when the render is under way, was already asked for, or is not worth it.
bool renderAhead(const Picture &source, PixelSize output, int brightness);
// Makes the render asked for next with these inputs give `shown` instead:
// the picture of a file already made for them, read back, so that what the
// viewer shows is what is written.
void offerRenderAhead(const Picture &source, PixelSize output, int brightness, const Picture &shown);
// True once the render started ahead for these inputs is done, or when there
// is none; waits at most `wait` for it.
bool renderAheadReady(const Picture &source, PixelSize output, int brightness, std::chrono::milliseconds wait);
// Forgets the renders started ahead that nobody took.
void forgetRendersAhead();

// Forgets the decoded sources kept between renders, and the renders ahead.
void clearRenderCache();
