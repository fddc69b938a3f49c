#pragma once

// A picture's width and height in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize &) const = default;
};

// The options that decide the output size.
struct SizeRule {
    int size = 640;              // target length of the chosen side, in pixels
    bool boundsWidth = true;     // false: the size bounds the height
    bool doNotEnlarge = false;
};

// The side the rule does not choose is still kept within this many pixels.
inline constexpr int otherSideLimit = 2560;

// The output size of a source of size `source`. The side that binds gets its
// limit exactly and the other side is rounded down from the exact ratio; no
// side is ever 0. A placeholder ignores doNotEnlarge. The source must not be empty.
PixelSize outputSize(PixelSize source, const SizeRule &rule, bool placeholder = false);
