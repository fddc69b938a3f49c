/*
 * Picture holds a shared PictureSource, so copies and quarter turns share one source; turns_ adds
 * quarter turns on top of the source's stored orientation. fromFile reads only a header, while
 * fromPixels keeps upright pixels in memory. Sizes are derived from the stored size, the
 * orientation and turns_.
 */
#include "imaging/Picture.h"

#include "imaging/Decoding.h"
#include "imaging/Imaging.h"

#include <vips/vips8>

Picture Picture::fromFile(const std::filesystem::path &path, FileVerdict *why)
{
    // Without a started library the verdict stays Damaged.
    FileVerdict verdict = FileVerdict::Damaged;
    auto source = std::make_shared<PictureSource>();
    if (startImaging())
        verdict = readHeader(path, *source);
    if (why)
        *why = verdict;
    // A null Picture is returned for any verdict other than a picture, and the reason is reported
    // only through `why`.
    if (verdict != FileVerdict::Picture)
        return {};
    Picture picture;
    picture.source_ = std::move(source);
    return picture;
}

Picture Picture::fromPixels(const vips::VImage &image)
{
    startImaging();
    auto source = std::make_shared<PictureSource>();
    source->stored = {image.width(), image.height()};
    source->alpha = image.bands() == 4;
    // The pixels are upright already; a tag from their origin must not turn them again.
    vips::VImage upright = image;
    // Copying first removes the tag from the new image only, leaving the caller's image untouched.
    if (upright.get_typeof(VIPS_META_ORIENTATION)) {
        upright = upright.copy();
        upright.remove(VIPS_META_ORIENTATION);
    }
    upright = upright.copy_memory();
    source->pixels = std::make_shared<const vips::VImage>(upright);
    Picture picture;
    picture.source_ = std::move(source);
    return picture;
}

PixelSize Picture::uprightSize() const
{
    if (!source_)
        return {};
    const PixelSize stored = source_->stored;
    // For example, 4000x3000 stored with a side-swapping orientation is 3000x4000 upright.
    return orientationSwapsSides(source_->orientation) ? PixelSize{stored.height, stored.width} : stored;
}

PixelSize Picture::size() const
{
    const PixelSize upright = uprightSize();
    return turns_ % 2 ? PixelSize{upright.height, upright.width} : upright;
}

Picture Picture::quarterTurned() const
{
    Picture turned = *this;
    // A null picture stays null with no turns.
    if (source_)
        turned.turns_ = (turns_ + 1) % 4;
    return turned;
}

const unsigned char *Picture::pixelData() const
{
    // The memory holds the unturned pixels, so a turned picture reports none.
    if (!source_ || !source_->pixels || turns_ != 0)
        return nullptr;
    return static_cast<const unsigned char *>(vips_image_get_data(source_->pixels->get_image()));
}
