#pragma once

#include <optional>
#include <string_view>

// A picture's width and height in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize &) const = default;
};

// How the output size follows from the source's.
enum class SizeMethod {
    WidthOrHeight, // `size` for the width (boundsWidth) or the height; the other side within otherSideLimit
    LongestSide,   // both sides within `size`
    ShortestSide,  // the shorter side `size`; the longer follows, within largestSize
    Fit,           // within `box`
    Fill,          // covers `box`, then cut to it around `focus`
    Percentage,    // `percent` of each side, within largestSize
};

// Where a picture that covers the size asked for is cut to it.
enum class CropFocus {
    Centre,    // the middle; an odd pixel left over goes from the right or the bottom
    Attention, // the part libvips' attention measure finds most interesting
};

// The options that decide the output size.
struct SizeRule {
    int size = 640;              // WidthOrHeight, LongestSide, ShortestSide: that side's length, in pixels
    bool boundsWidth = true;     // false: the size bounds the height
    bool doNotEnlarge = false;   // every method: no side of the picture grows
    SizeMethod method = SizeMethod::WidthOrHeight;
    PixelSize box{640, 480};     // Fit and Fill
    int percent = 100;           // Percentage
    CropFocus focus = CropFocus::Centre; // Fill
    bool sharpen = false;        // a light unsharp mask after a reduction, never after an enlargement
};

// The side the rule does not choose is still kept within this many pixels.
inline constexpr int otherSideLimit = 2560;
// The sizes the methods beside Width and Height take, and their limit.
inline constexpr int smallestSize = 16;
inline constexpr int largestSize = 16384;
inline constexpr int largestPercent = 400;

// What a render makes of a picture: the whole of it at `scaled`, or, for
// Fill, the part of `cropped` size cut from that around `focus`.
struct OutputShape {
    PixelSize scaled;
    PixelSize cropped{}; // empty: the whole picture is kept
    CropFocus focus = CropFocus::Centre;
    bool sharpened = false; // the reduced picture is sharpened
    // The size of the picture written.
    PixelSize size() const { return cropped.width > 0 ? cropped : scaled; }
    bool operator==(const OutputShape &) const = default;
};

// The output of a source of size `source`, which must not be empty.
//
// Rounding, the same for every method: a side that a limit binds gets that
// limit exactly, and every other side is the exact proportion rounded down,
// computed in integers; no side is ever 0. Four methods are a pair of
// limits for the width and the height, and the side whose limit is reached
// first binds: Width or Height, the size and otherSideLimit; Longest side, the
// size twice; Shortest side, the size for the source's shorter side and
// largestSize for its longer one (a square is the size both ways); Fit, the
// box. Percentage scales both sides by the percentage, each rounded down,
// unless a side would pass largestSize: then both sides are within
// largestSize. Fill scales the picture to cover the box: the side that needs
// the larger scale gets the box's side exactly, the other is rounded down
// (and so still covers the box); then the picture is cut to the box, unless
// it is the box's size already.
//
// Not enlarging: a picture that a method would make larger keeps its size
// (Percentage: at most 100 %); Fill then cuts, from the picture at its own
// size, the largest part with the box's proportions (its binding side whole,
// the other rounded down). A placeholder ignores doNotEnlarge.
//
// Sharpening is asked for only where the picture is reduced: a picture
// kept at its size or made larger has no detail lost to restore.
OutputShape outputShape(PixelSize source, const SizeRule &rule, bool placeholder = false);

// The focus a word names: "centre" (or "center") and "attention"; its word.
std::optional<CropFocus> focusOfWord(std::string_view word);
std::string_view wordOfFocus(CropFocus focus);
