#pragma once

#include <vips/vips8>

// Copies the frame height, frame delays and loop count of an animation's
// stacked frames, where `from` has them, to `to`.
inline void copyFrameTiming(const vips::VImage &from, vips::VImage &to)
{
    for (const char *name : {VIPS_META_PAGE_HEIGHT, "delay", "loop"}) {
        if (from.get_typeof(name) != 0) {
            GValue value{};
            vips_image_get(from.get_image(), name, &value);
            vips_image_set(to.get_image(), name, &value);
            g_value_unset(&value);
        }
    }
}
