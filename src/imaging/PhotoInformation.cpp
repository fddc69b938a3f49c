#include "imaging/PhotoInformation.h"

#include "imaging/ExifLocation.h"
#include "imaging/Imaging.h"
#include "imaging/XmpLocation.h"

#include <vips/vips8>

#include <array>
#include <string_view>

namespace {

std::string blobOf(const vips::VImage &image, const char *name)
{
    if (!image.get_typeof(name))
        return {};
    size_t size = 0;
    const void *data = image.get_blob(name, &size);
    return data ? std::string(static_cast<const char *>(data), size) : std::string();
}

// Loaders hand the EXIF over with what stood before the TIFF structure in
// their file: JPEG's "Exif\0\0", and in HEIF files a 4-byte offset as well.
// Only the TIFF structure is kept; a block without one is no EXIF.
std::string tiffStructure(const std::string &exif)
{
    static constexpr std::array<std::string_view, 2> kTiffHeaders = {std::string_view("II*\0", 4),
                                                                     std::string_view("MM\0*", 4)};
    for (const size_t lead : {size_t(0), size_t(6), size_t(4), size_t(10)}) {
        if (exif.size() < lead + 8)
            continue;
        const std::string_view header = std::string_view(exif).substr(lead, 4);
        if (header == kTiffHeaders[0] || header == kTiffHeaders[1])
            return exif.substr(lead);
    }
    return {};
}

} // namespace

PhotoInformation readPhotoInformation(const std::filesystem::path &source)
{
    if (source.empty() || !startImaging())
        return {};
    try {
        // Opening reads the header only; no pixel is decoded. A source, not
        // a file name, so that no part of the name is taken for options.
        const vips::VSource stream = vips::VSource::new_from_file(source.c_str());
        const vips::VImage image =
            vips::VImage::new_from_source(stream, "", vips::VImage::option()->set("access", "sequential"));
        return {tiffStructure(blobOf(image, VIPS_META_EXIF_NAME)), blobOf(image, VIPS_META_XMP_NAME),
                blobOf(image, VIPS_META_IPTC_NAME)};
    } catch (const vips::VError &) {
        vips_error_clear();
        return {};
    }
}

PhotoInformation withoutLocation(const PhotoInformation &information)
{
    return {information.exif.empty() ? std::string() : exifWithoutLocation(information.exif),
            xmpWithoutLocation(information.xmp).value_or(std::string()), information.iptc};
}
