#pragma once

// Renders made on other threads before they are asked for, so that the
// window's viewer and batch run find the next rows' pictures ready. The
// pixels are the same either way.

#include "imaging/Render.h"

#include <chrono>

// Starts rendering `source` on another thread, so that the render asked for
// later with the same inputs finds its result ready. False when no more
// renders can wait now: ask again later; true when the render is under way,
// was already asked for, or is not worth it.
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

// render (Render.h), taking the render started ahead for these inputs when
// there is one: each is handed out once. The renders ahead are flattened
// ones, so a transparent source kept with its alpha is rendered anew.
RenderResult renderTakingAhead(const Picture &source, PixelSize output, int brightness, bool keepAlpha = false);
