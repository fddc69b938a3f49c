#pragma once

// Include before any Qt header: the image library's headers use "signals",
// which Qt defines.
#include <vips/vips8>

#include <vector>

// An 8-bit picture of 1 to 4 bands whose values change across it in both
// directions, with detail at every scale, so that any difference in decoding
// or resampling shows in the bytes. No colour space is set.
inline vips::VImage patternPicture(int width, int height, int bands = 3)
{
    const vips::VImage xy = vips::VImage::xyz(width, height);
    const vips::VImage x = xy[0];
    const vips::VImage y = xy[1];
    const std::vector<vips::VImage> planes = {x * (255.0 / width), y * (255.0 / height), (x * y) % 251,
                                              (x + 3 * y) % 256};
    vips::VImage picture = planes[0];
    for (int band = 1; band < bands; ++band)
        picture = picture.bandjoin(planes[size_t(band)]);
    return picture.cast(VIPS_FORMAT_UCHAR);
}

// The same picture as sRGB, with three bands, or four where the fourth is alpha.
inline vips::VImage srgbPatternPicture(int width, int height, bool withAlpha = false)
{
    return patternPicture(width, height, withAlpha ? 4 : 3)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}
