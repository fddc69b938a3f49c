#pragma once

// The imaging library's own side of renderAhead (Render.h).

#include "imaging/Render.h"

#include <cstdint>
#include <optional>

// The render started ahead for these inputs, when there is one; it is handed
// out once.
std::optional<RenderResult> takeRenderAhead(const Picture &source, PixelSize output, int brightness);

class DecodeCancel;

// What render does, without the decodes kept between renders: safe on any
// thread. A cancelled render comes back as an error.
RenderResult renderUncached(const Picture &source, PixelSize output, int brightness,
                            const DecodeCancel *cancel = nullptr, bool keepAlpha = false);
// The memory a render needs while it runs, or -1 for a picture so large that
// it streams through the render and is better not rendered ahead.
int64_t renderWorkingBytes(const Picture &source, PixelSize output);
