#pragma once

#include "imaging/Picture.h"

// What the viewer renders: the full-size source of the selected row, turned
// as the row is; the white picture when no row is selected.
Picture &selectedSource();
