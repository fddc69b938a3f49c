/*
 * Copies the EXIF block and zeroes its first directory's link, so that no reader finds the
 * thumbnail directory.
 */
#include "imaging/ExifThumbnail.h"

#include "imaging/TiffLayout.h"

std::string exifWithoutThumbnail(std::string_view tiff)
{
    const std::optional<TiffDirectory> first = firstTiffDirectory(tiff);
    if (!first)
        return {};
    std::string edited(tiff);
    first->order.write(edited, first->linkAt(), 4, 0);
    return edited;
}
