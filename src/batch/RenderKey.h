#pragma once

#include "imaging/Picture.h"

#include <filesystem>

// What a render's result depends on, the file taken by its identity on disk.
struct RenderKey {
    std::filesystem::path path;
    uintmax_t fileBytes = 0;
    int64_t fileModified = 0;
    int quarterTurns = 0;
    OutputShape output;
    int brightness = 0;
    bool operator==(const RenderKey &) const = default;
};

inline RenderKey renderKeyOf(const Picture &source, const OutputShape &output, int brightness)
{
    const PictureSource &from = source.source();
    return {from.path, from.fileBytes, from.fileModified, source.quarterTurns() % 4, output, brightness};
}
