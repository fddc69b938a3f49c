#pragma once

// A rendered picture made into the bytes of a file of the chosen format.

#include "imaging/Jpeg.h"
#include "imaging/OutputFormat.h"
#include "imaging/PhotoInformation.h"

#include <cstdint>

struct FileEncoding {
    OutputFormat format = OutputFormat::Jpeg;
    int quality = 75; // 1 to 100; PNG has none
    int dotsPerInch = 72;
    bool operator==(const FileEncoding &) const = default;
};

// The file's bytes: JPEG baseline at the quality, PNG lossless, WebP lossy
// at the quality, AVIF as AV1 at 8 bits at the quality; all from 8-bit sRGB.
// Without `information` (or with an empty one) the file carries no metadata,
// and a JPEG is exactly encodeJpeg's (its JFIF header the only one). With
// it, the file carries what its format holds: the EXIF with orientation 1
// (the pixels are upright), no embedded thumbnail and the picture's own
// pixel dimensions; the XMP; the IPTC in JPEG only.
//
// What the image library (8.14) writes, found by saving and reading back:
// - EXIF into all four (JPEG APP1, PNG eXIf, WebP EXIF chunk, AVIF Exif
//   item); it sets PixelXDimension/PixelYDimension to the picture's size and
//   Orientation from the picture's orientation field, keeps every other tag
//   and the thumbnail directory, and takes the resolution from the EXIF
//   (a JPEG that carries EXIF has no JFIF header). So the thumbnail is cut
//   here (ExifThumbnail.h). When the source has no EXIF it makes a small
//   one of its own (orientation, resolution, dimensions) for JPEG and AVIF.
// - XMP into all four; IPTC into JPEG only (APP13).
// - WebP: an EXIF chunk of its own even when stripping, taken out here
//   (WebpChunks.h).
EncodedFile encodePicture(const Picture &picture, const FileEncoding &encoding,
                          const PhotoInformation *information = nullptr);

// A file within a size limit: encoded at the highest quality from 1 to
// encoding.quality whose file is at most `maxBytes`, found by bisection on
// in-memory encodings. When none fits, the file at quality 1 with `fits`
// false. A format without quality is encoded once.
struct LimitedFile {
    EncodedFile file;
    int quality = 0;
    bool fits = false;
};
LimitedFile encodeWithinSize(const Picture &picture, const FileEncoding &encoding, int64_t maxBytes,
                             const PhotoInformation *information = nullptr);
