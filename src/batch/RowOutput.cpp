/*
 * Turns the settings into a row's output shape and encoded file; the two predicates tell callers
 * when kept plain-JPEG renders may stand in, and when every frame is kept.
 */
#include "batch/RowOutput.h"

#include "imaging/PhotoInformation.h"

OutputShape rowOutputShape(const Picture &source, const SizeRule &rule)
{
    return outputShape(source.size(), rule);
}

bool writesPlainJpeg(const OutputSettings &settings)
{
    return settings.format == OutputFormat::Jpeg && !settings.keepPhotoInformation && settings.maxKilobytes == 0;
}

bool keepsFrames(const Picture &source, const OutputSettings &settings)
{
    // A WebP made from a one-frame source is written as a still picture.
    return settings.format == OutputFormat::WebP && !source.isNull() && source.source().frames > 1;
}

RowFile encodeRowFile(const Picture &rendered, const Picture &source, const OutputSettings &settings)
{
    const FileEncoding encoding{settings.format, settings.quality, outputDotsPerInch};
    PhotoInformation information;
    if (settings.keepPhotoInformation && !source.isNull())
        information = readPhotoInformation(source.source().path);
    // Where a photo was taken can tell where someone lives; it is shared
    // only when asked for in so many words.
    if (!settings.keepLocation)
        information = withoutLocation(information);
    // Empty information passes a null pointer, so the encoder writes none.
    const PhotoInformation *kept = information.empty() ? nullptr : &information;
    if (settings.maxKilobytes <= 0)
        return {encodePicture(rendered, encoding, kept), settings.quality, true};
    // The byte limit is computed in 64 bits: 500 KB asks for at most 512000 bytes.
    LimitedFile limited = encodeWithinSize(rendered, encoding, int64_t(settings.maxKilobytes) * 1024, kept);
    return {std::move(limited.file), limited.quality, limited.fits};
}
