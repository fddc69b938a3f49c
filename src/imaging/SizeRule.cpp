#include "imaging/SizeRule.h"

#include <algorithm>
#include <cstdint>

PixelSize outputSize(PixelSize source, const SizeRule &rule, bool placeholder)
{
    const int64_t width = source.width;
    const int64_t height = source.height;
    const int64_t widthLimit = rule.boundsWidth ? rule.size : otherSideLimit;
    const int64_t heightLimit = rule.boundsWidth ? otherSideLimit : rule.size;

    // Integer comparison of widthLimit / width against heightLimit / height, so
    // that the binding side gets its limit without rounding loss.
    const bool widthBinds = widthLimit * height <= heightLimit * width;
    const int64_t limit = widthBinds ? widthLimit : heightLimit;
    const int64_t bound = widthBinds ? width : height;
    if (rule.doNotEnlarge && !placeholder && limit >= bound)
        return source;

    const auto scaled = [&](int64_t side) { return static_cast<int>(std::max<int64_t>(1, side * limit / bound)); };
    if (widthBinds)
        return {static_cast<int>(limit), scaled(height)};
    return {scaled(width), static_cast<int>(limit)};
}
