#pragma once

#include "imaging/Picture.h"

// The placeholder that stands for no image: the bundle's white picture, read
// once and kept. It is recognised by identity (Picture::isSameObject).
const Picture &whitePicture();
