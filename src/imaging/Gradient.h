#pragma once

#include "imaging/Picture.h"

// The JPEG test's picture when no image is chosen: red and blue grow from top
// to bottom and green from left to right, from 0 to 255 each.
Picture gradientPicture(PixelSize size);
