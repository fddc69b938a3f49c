#pragma once

#include <string>
#include <string_view>

// The EXIF block (a TIFF structure) without the place the photo was taken:
// the first directory's link to the GPS directory goes, and the GPS
// directory and the values it points to are overwritten with zeros, so that
// no copy of the block, whoever writes it out, still holds the coordinates.
// A block without a GPS directory comes back as it is; empty when the block
// is no TIFF structure whose first directory lies within it.
std::string exifWithoutLocation(std::string_view tiff);
