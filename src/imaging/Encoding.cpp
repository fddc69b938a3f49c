#include "imaging/Encoding.h"
#include "imaging/FrameTiming.h"

#include "imaging/ExifThumbnail.h"
#include "imaging/WebpChunks.h"

#include <vips/vips8>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// AV1 encoding is slow at the library's default effort (4). At the same
// mean PSNR as JPEG 75, effort 2 (the aom encoder's speed 7) encoded 40
// photos 1024 pixels wide about five times faster (0.17 s against 0.83 s a
// file) into files about a fifth larger (66 KB against 55 KB; JPEG's are
// 112 KB). A size limit encodes each file up to eight times and the JPEG
// test window encodes as the slider moves, so the faster one is taken.
// bench/formats.sh measures both.
constexpr int kAvifEffort = 2;

void unrefBlob(VipsBlob *blob)
{
    if (blob)
        vips_area_unref(VIPS_AREA(blob));
}

// The picture's pixels with nothing of their origin: the render may still
// carry its source's tags, which a saver that keeps metadata would write.
// The pixels stay the picture's, which outlives the encoding.
vips::VImage bareImage(const Picture &picture, int dotsPerInch)
{
    const int bands = picture.hasAlpha() ? 4 : 3;
    const size_t bytes = size_t(picture.width()) * size_t(picture.height()) * size_t(bands);
    const vips::VImage pixels = vips::VImage::new_from_memory(const_cast<unsigned char *>(picture.pixelData()), bytes,
                                                              picture.width(), picture.height(), bands, VIPS_FORMAT_UCHAR);
    const double pixelsPerMillimetre = dotsPerInch / 25.4;
    vips::VImage bare = pixels.copy(vips::VImage::option()
                                        ->set("interpretation", VIPS_INTERPRETATION_sRGB)
                                        ->set("xres", pixelsPerMillimetre)
                                        ->set("yres", pixelsPerMillimetre));
    // Frames stacked by renderFrames (for WebP alone) stay frames, with their timing.
    if (const vips::VImage *made = picture.source().pixels.get())
        copyFrameTiming(*made, bare);
    return bare;
}

// A copy, so that the image owns what it carries.
void attachBlob(vips::VImage &image, const char *name, const std::string &bytes)
{
    if (!bytes.empty())
        vips_image_set_blob_copy(image.get_image(), name, bytes.data(), bytes.size());
}

// Attaches what the format can hold; the savers write what is attached
// when they are not told to strip. True when an EXIF block is attached.
bool attachInformation(vips::VImage &image, OutputFormat format, const PhotoInformation &information)
{
    // The library writes the orientation tag from this field and the pixel
    // dimensions from the picture's size; it neither turns the pixels nor
    // drops the thumbnail.
    const std::string exif = exifWithoutThumbnail(information.exif);
    if (!exif.empty()) {
        attachBlob(image, VIPS_META_EXIF_NAME, std::string("Exif\0\0", 6) + exif);
        image.set(VIPS_META_ORIENTATION, 1);
    }
    attachBlob(image, VIPS_META_XMP_NAME, information.xmp);
    if (format == OutputFormat::Jpeg)
        attachBlob(image, VIPS_META_IPTC_NAME, information.iptc);
    return !exif.empty();
}

VipsBlob *save(const vips::VImage &image, const FileEncoding &encoding, bool strip)
{
    switch (encoding.format) {
    case OutputFormat::Jpeg:
        return image.jpegsave_buffer(vips::VImage::option()->set("Q", encoding.quality)->set("strip", strip));
    case OutputFormat::Png:
        return image.pngsave_buffer(vips::VImage::option()->set("strip", strip));
    case OutputFormat::WebP:
        return image.webpsave_buffer(vips::VImage::option()->set("Q", encoding.quality)->set("strip", strip));
    case OutputFormat::Avif:
        return image.heifsave_buffer(vips::VImage::option()
                                         ->set("compression", VIPS_FOREIGN_HEIF_COMPRESSION_AV1)
                                         ->set("Q", encoding.quality)
                                         ->set("bitdepth", 8)
                                         ->set("effort", kAvifEffort)
                                         ->set("strip", strip));
    }
    return nullptr;
}

} // namespace

EncodedFile encodePicture(const Picture &picture, const FileEncoding &encoding, const PhotoInformation *information)
{
    const bool keep = information && !information->empty();
    if (encoding.format == OutputFormat::Jpeg && !keep)
        return encodeJpeg(picture, encoding.quality, encoding.dotsPerInch);
    if (!picture.pixelData())
        return {{}, "no picture to write"};
    try {
        vips::VImage image = bareImage(picture, encoding.dotsPerInch);
        const bool exifAttached = keep && attachInformation(image, encoding.format, *information);
        const std::unique_ptr<VipsBlob, void (*)(VipsBlob *)> blob(save(image, encoding, !keep), unrefBlob);
        size_t size = 0;
        const auto *bytes = static_cast<const char *>(vips_blob_get(blob.get(), &size));
        if (!bytes || size == 0)
            return {{}, "the encoder made no data"};
        if (encoding.format != OutputFormat::WebP || exifAttached)
            return {std::string(bytes, size), {}};
        std::optional<std::string> withoutExif = webpWithoutExif({bytes, size});
        if (!withoutExif)
            return {{}, "the encoder made no WebP data"};
        return {std::move(*withoutExif), {}};
    } catch (const vips::VError &error) {
        vips_error_clear();
        return {{}, error.what()};
    }
}

LimitedFile encodeWithinSize(const Picture &picture, const FileEncoding &encoding, int64_t maxBytes,
                             const PhotoInformation *information)
{
    const auto fits = [maxBytes](const EncodedFile &file) { return int64_t(file.bytes.size()) <= maxBytes; };
    if (!formatFacts(encoding.format).usesQuality) {
        EncodedFile file = encodePicture(picture, encoding, information);
        const bool within = file.error.empty() && fits(file);
        return {std::move(file), encoding.quality, within};
    }
    // The slider's quality first, since a limit is usually set to hold
    // most files as they are; then a bisection below it. Qualities above
    // `high` do not fit; `best` is the highest one seen that does.
    FileEncoding trial = encoding;
    trial.quality = std::clamp(encoding.quality, 1, 100);
    int low = 1;
    int high = trial.quality;
    LimitedFile best;
    EncodedFile lowest; // quality 1's, when nothing fits
    while (low <= high) {
        EncodedFile file = encodePicture(picture, trial, information);
        if (!file.error.empty())
            return {std::move(file), trial.quality, false};
        if (fits(file)) {
            best = {std::move(file), trial.quality, true};
            low = trial.quality + 1;
        } else {
            high = trial.quality - 1;
            if (trial.quality == 1)
                lowest = std::move(file);
        }
        trial.quality = low + (high - low) / 2;
    }
    if (best.fits)
        return best;
    return {std::move(lowest), 1, false};
}
