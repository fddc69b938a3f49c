#pragma once

// Renders made while files are added, at the settings of that moment, kept
// as the JPEG files they become: "Resize All..." writes them, and shows each
// in the viewer as written, so that a file added and then written is decoded
// once. Kept as encoded files, they hold a fraction of the pixels' memory.
// A file kept is the one encoding the render would give; keeping only saves
// time. Safe on any thread.

#include "imaging/Picture.h"

#include <cstdint>
#include <optional>
#include <string>

// The memory the kept files may hold together; what comes once it is full is
// not kept, so that the first rows of a long list are the ones kept.
inline constexpr int64_t keptRendersBudgetBytes = int64_t(48) << 20;

// How a kept render is encoded.
struct KeptEncoding {
    int quality = 75;
    int dotsPerInch = 72;
    bool operator==(const KeptEncoding &) const = default;
};

// True while more files may be kept.
bool keptRenderFits();

// Keeps `jpeg`, the encoding of the render of `source` at `output` and
// `brightness`; false when it does not fit.
bool keepRender(const Picture &source, PixelSize output, int brightness, const KeptEncoding &encoding, std::string jpeg);

// True when a file is kept for this render, in any encoding.
bool hasKeptRender(const Picture &source, PixelSize output, int brightness);

// The kept file of this render when it was encoded as `encoding` asks;
// handed out once.
std::optional<std::string> takeKeptJpeg(const Picture &source, PixelSize output, int brightness,
                                        const KeptEncoding &encoding);

// Forgets every kept render.
void forgetKeptRenders();
