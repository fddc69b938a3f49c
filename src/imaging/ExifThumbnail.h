#pragma once

#include <string>
#include <string_view>

// The EXIF block (a TIFF structure) with its second directory, the one that
// holds the embedded thumbnail, cut off: the first directory's link to it
// is set to none. The image library keeps the thumbnail of a block it
// writes, and a thumbnail of the source's pixels would not match a
// resized or brightened file. Empty when the block is no TIFF structure
// whose first directory lies within it.
std::string exifWithoutThumbnail(std::string_view tiff);
