/*
 * Builds an 8-bit sRGB test picture whose green rises from left to right and whose red and blue
 * rise from top to bottom, each from 0 to 255.
 */
#include "imaging/Gradient.h"

#include "imaging/Imaging.h"

#include <vips/vips8>

#include <algorithm>
#include <vector>

namespace {
// The share of 255 that `step` of `last` stands for, rounded down.
unsigned char ramp(int step, int last)
{
    // A single row or column (last 0) stays at 0; step 2 of last 4 gives 510 / 4 = 127.
    return last > 0 ? static_cast<unsigned char>(step * 255 / last) : 0;
}
} // namespace

Picture gradientPicture(PixelSize size)
{
    startImaging();
    // Sizes below one become one, so the buffer is never empty.
    const int width = std::max(size.width, 1);
    const int height = std::max(size.height, 1);
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    unsigned char *at = pixels.data();
    for (int y = 0; y < height; ++y) {
        // Red and blue depend on the row alone, so they are worked out once per row.
        const unsigned char redAndBlue = ramp(y, height - 1);
        for (int x = 0; x < width; ++x) {
            *at++ = redAndBlue;
            *at++ = ramp(x, width - 1);
            *at++ = redAndBlue;
        }
    }
    // fromPixels copies the pixels before the vector goes.
    return Picture::fromPixels(
        vips::VImage::new_from_memory(pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR)
            .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
}
