/*
 * Turns a source size and a SizeRule into an OutputShape. outputShape asks shapeOf, which sends
 * Fit, both side methods and Width or Height to withinLimits, Fill to filled and Percentage to
 * percentOf; every side not bound by a limit is rounded once, by followingSide. outputShape then
 * sets sharpening from the result. focusOfWord and wordOfFocus map crop focus to and from words.
 */
#include "imaging/SizeRule.h"

#include <algorithm>
#include <cstdint>

namespace {

// The one rounding of a side that follows another: down, never to 0.
int followingSide(int64_t side, int64_t limit, int64_t bound)
{
    // Multiplies before dividing, in 64 bits, so no precision is lost and large sides cannot
    // overflow; e.g. side 750, limit 640, bound 1000 gives 480.
    return static_cast<int>(std::max<int64_t>(1, side * limit / bound));
}

// The size of `source` within widthLimit × heightLimit, the side that
// reaches its limit first getting it exactly.
PixelSize withinLimits(PixelSize source, int64_t widthLimit, int64_t heightLimit, bool doNotEnlarge)
{
    // Integer comparison of widthLimit / width against heightLimit / height, so
    // that the binding side gets its limit without rounding loss.
    const bool widthBinds = widthLimit * source.height <= heightLimit * source.width;
    // E.g. 1000×750 within 640×2560: 640·750 ≤ 2560·1000, so the width binds at 640 and the height
    // follows as 480.
    const int64_t limit = widthBinds ? widthLimit : heightLimit;
    const int64_t bound = widthBinds ? source.width : source.height;
    if (doNotEnlarge && limit >= bound)
        return source;
    if (widthBinds)
        return {static_cast<int>(limit), followingSide(source.height, limit, bound)};
    return {followingSide(source.width, limit, bound), static_cast<int>(limit)};
}

PixelSize percentOf(PixelSize source, int percent, bool doNotEnlarge)
{
    if (doNotEnlarge)
        percent = std::min(percent, 100);
    const PixelSize scaled{followingSide(source.width, percent, 100), followingSide(source.height, percent, 100)};
    // E.g. 5000×3000 at 400 % would be 20000 wide, so it becomes 16384×9830 instead (9830.4
    // rounded down).
    if (std::max(scaled.width, scaled.height) > largestSize)
        return withinLimits(source, largestSize, largestSize, doNotEnlarge);
    return scaled;
}

OutputShape filled(PixelSize source, PixelSize box, CropFocus focus, bool doNotEnlarge)
{
    // Covering the box is fitting within limits with the comparison turned
    // round: the side that needs the larger scale binds.
    const bool widthBinds = int64_t(box.width) * source.height >= int64_t(box.height) * source.width;
    const int64_t limit = widthBinds ? box.width : box.height;
    const int64_t bound = widthBinds ? source.width : source.height;
    OutputShape shape;
    if (doNotEnlarge && limit > bound) {
        shape.scaled = source;
        // E.g. source 300×200 in a 640×480 box: the height binds, so the cut is 266×200 of the
        // unscaled source.
        shape.cropped = withinLimits(box, source.width, source.height, false);
    } else {
        // E.g. 1000×500 into 640×480: the height needs the larger scale, giving 960×480, which is
        // then cut to 640×480.
        shape.scaled = widthBinds ? PixelSize{box.width, followingSide(source.height, limit, bound)}
                                  : PixelSize{followingSide(source.width, limit, bound), box.height};
        shape.cropped = box;
    }
    // No cut is needed, so the crop size and the focus are dropped.
    if (shape.cropped == shape.scaled)
        return {shape.scaled};
    shape.focus = focus;
    return shape;
}

OutputShape shapeOf(PixelSize source, const SizeRule &rule, bool placeholder)
{
    const bool doNotEnlarge = rule.doNotEnlarge && !placeholder;
    switch (rule.method) {
    case SizeMethod::WidthOrHeight:
        return {withinLimits(source, rule.boundsWidth ? rule.size : otherSideLimit,
                             rule.boundsWidth ? otherSideLimit : rule.size, doNotEnlarge)};
    case SizeMethod::LongestSide:
        return {withinLimits(source, rule.size, rule.size, doNotEnlarge)};
    case SizeMethod::ShortestSide: {
        const bool landscape = source.width >= source.height;
        return {withinLimits(source, landscape ? largestSize : rule.size, landscape ? rule.size : largestSize,
                             doNotEnlarge)};
    }
    case SizeMethod::Fit:
        return {withinLimits(source, rule.box.width, rule.box.height, doNotEnlarge)};
    case SizeMethod::Fill:
        return filled(source, rule.box, rule.focus, doNotEnlarge);
    case SizeMethod::Percentage:
        return {percentOf(source, rule.percent, doNotEnlarge)};
    }
    // A method value outside the cases keeps the source's size.
    return {source};
}

} // namespace

OutputShape outputShape(PixelSize source, const SizeRule &rule, bool placeholder)
{
    OutputShape shape = shapeOf(source, rule, placeholder);
    const PixelSize scaled = shape.scaled;
    // Both sides must be no larger and at least one smaller: a picture that keeps its size, or
    // grows on either side, is not sharpened.
    shape.sharpened = rule.sharpen && scaled.width <= source.width && scaled.height <= source.height && scaled != source;
    return shape;
}

std::optional<CropFocus> focusOfWord(std::string_view word)
{
    if (word == "centre" || word == "center")
        return CropFocus::Centre;
    if (word == "attention")
        return CropFocus::Attention;
    return std::nullopt;
}

std::string_view wordOfFocus(CropFocus focus)
{
    // Centre is always written as "centre", even when it was read from "center".
    return focus == CropFocus::Attention ? "attention" : "centre";
}
