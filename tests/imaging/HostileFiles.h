#pragma once

#include <cstdint>
#include <string>

// Tiny files whose headers declare far more than their data holds, made
// byte by byte: the tests and bench/hostile.sh feed them to the decoder.
namespace hostile {

// A GIF whose logical screen is `screenWidth` x `screenHeight` and whose one
// frame is `frameWidth` x `frameHeight`, of a single pixel's data.
std::string gif(int screenWidth, int screenHeight, int frameWidth, int frameHeight);

// An SVG document of the given size in pixels, one rectangle filling it.
std::string svg(int64_t width, int64_t height);

// A binary PGM whose header holds `width` and `height` as written, with a few
// bytes of data.
std::string pgm(const std::string &width, const std::string &height);

// A progressive JPEG of `components` (1 or 3) made at 16 x 16 whose frame
// header then claims `width` x `height`.
std::string progressiveJpeg(int width, int height, int components);

// A greyscale PNG header of `width` x `height` and a few bytes of data.
std::string png(uint32_t width, uint32_t height);

// A greyscale TIFF header of `width` x `height`, deflate-compressed, with one
// strip of a few bytes.
std::string tiff(uint32_t width, uint32_t height);

// A 24-bit BMP header of `width` x `height` without pixel data.
std::string bmp(uint32_t width, uint32_t height);

} // namespace hostile
