/*
 * Maps TIFF and EXIF tag numbers to display names. The names sit in a constant table kept in
 * ascending tag order, and tagName binary-searches that table. Because the search depends on the
 * order, a compile-time check rejects an out-of-order table, so a new row must be inserted at its
 * sorted place.
 */
#include "TagNames.h"

#include <algorithm>
#include <iterator>

namespace {

// One row per tag; tags must be unique as well as sorted, because the search returns the first row
// at or above the tag.
struct TagNameRow
{
    uint16_t tag;
    const char *name;
};

// TIFF 6.0 and EXIF 2.x tag numbers, sorted, with the names we show.
constexpr TagNameRow tagNames[] = {
    {0x00FE, "NewSubFileType"},
    {0x0100, "ImageWidth"},
    {0x0101, "ImageLength"},
    {0x0102, "BitsPerSample"},
    {0x0103, "Compression"},
    {0x0106, "PhotometricInterpretation"},
    {0x010E, "ImageDescription"},
    {0x010F, "Maker"},
    {0x0110, "Model"},
    {0x0111, "StripOffsets"},
    {0x0112, "Orientation"},
    {0x0115, "SamplesPerPixel"},
    {0x0116, "RowsPerStrip"},
    {0x0117, "StripByteCounts"},
    {0x011A, "XResolution"},
    {0x011B, "YResolution"},
    {0x011C, "PlanarConfiguration"},
    {0x0128, "ResolutionUnit"},
    {0x0131, "Software"},
    {0x0132, "DateTime"},
    {0x013B, "Artist"},
    {0x013D, "Predictor"},
    {0x013E, "WhitePoint"},
    {0x013F, "PrimaryChromaticities"},
    {0x0211, "YCbCrCoefficients"},
    {0x0213, "YCbCrPositioning"},
    {0x0214, "ReferenceBlackWhite"},
    {0x02BC, "XMP"},
    {0x8298, "Copyright"},
    {0x829A, "ExposureTime"},
    {0x829D, "FNumber"},
    {0x83BB, "IPTC metadata"},
    {0x8649, "Photoshop Image Resource Blocks"},
    {0x8769, "ExifOffset"},
    {0x8822, "ExposureProgram"},
    {0x8827, "ISOSpeedRating"},
    {0x9000, "ExifVersion"},
    {0x9003, "DateTimeOriginal"},
    {0x9004, "DateTimeDigitized"},
    {0x9101, "ComponentsConfiguration"},
    {0x9102, "CompressedBitsPerPixel"},
    {0x9201, "ShutterSpeedValue"},
    {0x9202, "ApertureValue"},
    {0x9203, "BrightnessValue"},
    {0x9204, "ExposureBiasValue"},
    {0x9205, "MaxApertureValue"},
    {0x9206, "SubjectDistance"},
    {0x9207, "MeteringMode"},
    {0x9208, "LightSource"},
    {0x9209, "Flash"},
    {0x920A, "FocalLength"},
    {0x927C, "MakerNote"},
    {0x9286, "UserComment"},
    {0x9290, "SubsecTime"},
    {0x9291, "SubSecTimeOriginal"},
    {0x9292, "SubsecTimeDigitized"},
    {0x9C9B, "Title"},
    {0x9C9C, "Comments"},
    {0x9C9D, "Author"},
    {0x9C9E, "Keywords"},
    {0x9C9F, "Subject"},
    {0xA000, "FlashPixVersion"},
    {0xA001, "ColorSpace"},
    {0xA002, "ExifImageWidth"},
    {0xA003, "ExifImageHeight"},
    {0xA004, "RelatedSoundFile"},
    {0xA005, "ExifInteroperability"},
    {0xA20E, "FocalPlaneXResolution"},
    {0xA20F, "FocalPlaneYResolution"},
    {0xA210, "FocalPlaneResolutionUnit"},
    {0xA215, "ExposureIndex"},
    {0xA217, "SensingMethod"},
    {0xA300, "FileSource"},
    {0xA301, "SceneType"},
    {0xA302, "CFAPattern"},
    {0xA401, "CustomRendered"},
    {0xA402, "ExposureMode"},
    {0xA403, "WhiteBalance"},
    {0xA404, "DigitalZoomRatio"},
    {0xA405, "FocalLength35mmFilm"},
    {0xA406, "SceneCaptureType"},
    {0xA407, "GainControl"},
    {0xA408, "Contrast"},
    {0xA409, "Saturation"},
    {0xA40A, "Sharpness"},
    {0xA40C, "SubjectDistanceRange"},
    {0xC4A5, "PrintIM"},
};

// Fails the build if a row is added out of order, which would otherwise make lower_bound miss
// names silently.
static_assert(std::is_sorted(std::begin(tagNames), std::end(tagNames),
                             [](const TagNameRow &a, const TagNameRow &b) { return a.tag < b.tag; }));

} // namespace

const char *tagName(uint16_t tag)
{
    // lower_bound finds the first row whose tag is not below the key, for example the 0x0103 row
    // when looking up 0x0103, or the 0x0106 row when looking up 0x0104.
    const auto row = std::lower_bound(std::begin(tagNames), std::end(tagNames), tag,
                                      [](const TagNameRow &r, uint16_t t) { return r.tag < t; });
    // The found row counts only on an exact match; a gap in the table or a key past the last row
    // gives nullptr.
    return row != std::end(tagNames) && row->tag == tag ? row->name : nullptr;
}
