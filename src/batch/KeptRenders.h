#pragma once

// Renders made while files are added, at the settings of that moment, kept
// as the JPEG files they become: "Resize All..." writes them, and shows each
// in the viewer as written, so that a file added and then written is decoded
// once. A file kept is the one encoding the render would give; keeping only
// saves time. Safe on any thread.
//
// The files wait in one nameless temporary file in the cache folder, not in
// the program's memory, so that a list of thousands of rows keeps them all
// at the memory of a few.

#include "imaging/Picture.h"

#include <cstdint>
#include <optional>
#include <string>

// The most the kept files may take on disk together, and never more than
// half of the space free when the first is kept; what comes once it is full
// is not kept, so that the first rows of a long list are the ones kept.
inline constexpr int64_t keptRendersBudgetBytes = int64_t(1) << 30;

// How a kept render is encoded.
struct KeptEncoding {
    int quality = 75;
    int dotsPerInch = 72;
    bool operator==(const KeptEncoding &) const = default;
};

// True while more files may be kept.
bool keptRenderFits();

// Keeps `jpeg`, the encoding of the render of `source` at `output` and
// `brightness`; false when it does not fit or cannot be stored.
bool keepRender(const Picture &source, const OutputShape &output, int brightness, const KeptEncoding &encoding,
                const std::string &jpeg);

// True when a file is kept for this render, in any encoding.
bool hasKeptRender(const Picture &source, const OutputShape &output, int brightness);

// The kept file of this render when it was encoded as `encoding` asks;
// handed out once. Nothing when it cannot be read back whole.
std::optional<std::string> takeKeptJpeg(const Picture &source, const OutputShape &output, int brightness,
                                        const KeptEncoding &encoding);

// Forgets every kept render and lets its disk space go.
void forgetKeptRenders();
