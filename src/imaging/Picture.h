#pragma once

#include "imaging/SizeRule.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vips {
class VImage;
}

// Where a picture's pixels come from: a file (read lazily, at the resolution a
// render needs) or pixels held in memory.
struct PictureSource {
    std::filesystem::path path;      // empty for pixels in memory
    std::string loader;              // the image library's loader for the file
    uintmax_t fileBytes = 0;         // the file as it was when opened, so that
    int64_t fileModified = 0;        // a cache never serves a changed file
    PixelSize stored;                // as the file stores it
    int orientation = 1;             // the file's EXIF orientation, 1 to 8
    bool progressive = false;        // decoding holds all of the file's coefficients
    int64_t workingBytes = 0;        // what a decode holds besides its output (DecodeLimits.h)
    bool alpha = false;              // has a transparency band
    int frames = 1;                  // an animated GIF's or WebP's frames; their size is `stored`
    std::shared_ptr<const vips::VImage> pixels; // 8-bit sRGB, for pixels in memory
};

// What a file turned out to be when the program looked at it.
enum class FileVerdict {
    Picture,     // a picture within the limits (that it decodes whole is checked apart)
    NotAPicture, // no kind the image library reads, or not a regular file
    TooLarge,    // declares more pixels, or needs more memory, than any decode may
    Damaged,     // looks like a picture, but its header or data cannot be read
};

// A cheap, immutable handle to a picture: its source and the quarter turns
// (clockwise) applied on top. Copies share the source. A default-made
// Picture is no picture.
class Picture {
public:
    Picture() = default;

    // Reads only the file's header. No picture when the file cannot be opened
    // or is of no kind the image library reads; `why` tells which.
    static Picture fromFile(const std::filesystem::path &path, FileVerdict *why = nullptr);
    // `image` must be 8-bit sRGB with three bands, or four with alpha.
    static Picture fromPixels(const vips::VImage &image);

    bool isNull() const { return !source_; }
    // Read from a file, not made in memory: only such pictures have renders
    // kept or made ahead, which are found again by their file.
    bool isFromFile() const { return source_ && !source_->pixels; }
    // The size as shown: upright, then turned.
    int width() const { return size().width; }
    int height() const { return size().height; }
    PixelSize size() const;
    // The size of the file's picture upright, before the quarter turns.
    PixelSize uprightSize() const;

    Picture quarterTurned() const;
    int quarterTurns() const { return turns_; }

    // The same picture object: made by the same fromFile or fromPixels call
    // and turned alike; equal pixels do not count.
    bool isSameObject(const Picture &other) const { return source_ == other.source_ && turns_ == other.turns_; }

    // Three bytes (red, green, blue) per pixel, or four with alpha
    // (hasAlpha), row after row, for a picture held in memory and not
    // turned; null otherwise.
    const unsigned char *pixelData() const;
    bool hasAlpha() const { return source_ && source_->alpha; }

    const PictureSource &source() const { return *source_; }

private:
    std::shared_ptr<const PictureSource> source_;
    int turns_ = 0;
};
