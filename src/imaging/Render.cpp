#include "imaging/Render.h"

#include "imaging/DecodeCancel.h"
#include "imaging/DecodeLimits.h"
#include "imaging/Decoding.h"
#include "imaging/FrameTiming.h"

#include <vips/vips8>

#include <algorithm>
#include <list>

namespace {

// Moving a slider renders the same source again and again; its decoded pixels
// are kept so that only the reduction runs. Large decodes are not kept.
constexpr int keptSources = 2;

struct DecodeKey {
    std::filesystem::path path;
    uintmax_t fileBytes;
    int64_t fileModified;
    int shrink;
    bool keepAlpha;
    bool operator==(const DecodeKey &) const = default;
};

std::list<std::pair<DecodeKey, vips::VImage>> &keptDecodes()
{
    static std::list<std::pair<DecodeKey, vips::VImage>> kept;
    return kept;
}

// The picture in the file's own orientation, before the quarter turns, is
// what a render reduces; this is its size for an output of `output`.
PixelSize storedOutputSize(const Picture &source, PixelSize output)
{
    const PictureSource &from = source.source();
    const int orientation = from.pixels ? 1 : from.orientation;
    const bool sideways = orientationSwapsSides(orientation) != (source.quarterTurns() % 2 == 1);
    return sideways ? PixelSize{output.height, output.width} : output;
}

int shrinkFor(const Picture &source, PixelSize output)
{
    const PixelSize stored = storedOutputSize(source, output);
    return loadShrinkFor(source.source(), {2 * stored.width, 2 * stored.height});
}

bool isHuge(const vips::VImage &image)
{
    return int64_t(image.width()) * image.height() > largestInMemoryDecodePixels;
}

// The source's pixels at `shrink`; a huge picture streams through the
// reduction instead of filling memory.
vips::VImage decodedFresh(const PictureSource &source, int shrink, bool keepAlpha, const DecodeCancel *cancel)
{
    if (source.pixels)
        return *source.pixels;
    const vips::VImage image = decodeStored(source, shrink, cancel, keepAlpha);
    return isHuge(image) ? image : image.copy_memory();
}

vips::VImage decodedKept(const PictureSource &source, int shrink, bool keepAlpha, const DecodeCancel *cancel)
{
    if (source.pixels)
        return *source.pixels;
    const DecodeKey key{source.path, source.fileBytes, source.fileModified, shrink, keepAlpha};
    auto &kept = keptDecodes();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == key) {
            kept.splice(kept.begin(), kept, it);
            return it->second;
        }
    }
    const vips::VImage image = decodedFresh(source, shrink, keepAlpha, cancel);
    if (!isHuge(image)) {
        kept.emplace_front(key, image);
        if (kept.size() > keptSources)
            kept.pop_back();
    }
    return image;
}

vips::VImage lanczosResized(const vips::VImage &image, PixelSize size);

// Lanczos reduction (or enlargement) to exactly `size`. With alpha, the
// colours are weighted by it, so that the colour of transparent pixels
// (often black) does not bleed into the edges of what is seen.
vips::VImage resized(const vips::VImage &image, PixelSize size)
{
    if (image.width() == size.width && image.height() == size.height)
        return image;
    if (image.bands() != 4)
        return lanczosResized(image, size);
    return lanczosResized(image.premultiply(), size).unpremultiply().cast(VIPS_FORMAT_UCHAR);
}

vips::VImage lanczosResized(const vips::VImage &image, PixelSize size)
{
    const double hscale = double(size.width) / image.width();
    const double vscale = double(size.height) / image.height();
    vips::VImage out = image.resize(hscale, vips::VImage::option()
                                                ->set("vscale", vscale)
                                                ->set("kernel", VIPS_KERNEL_LANCZOS3));
    // The library rounds its output size; a pixel of difference is cut off or
    // repeated from the edge so that the size is exact.
    if (out.width() > size.width || out.height() > size.height)
        out = out.crop(0, 0, std::min(out.width(), size.width), std::min(out.height(), size.height));
    if (out.width() < size.width || out.height() < size.height)
        out = out.embed(0, 0, size.width, size.height, vips::VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return out;
}

// Fill's cut to the box, taken once the picture is upright and turned, as
// it is seen.
vips::VImage cropped(const vips::VImage &image, const OutputShape &output)
{
    if (output.cropped.width < 1)
        return image;
    const VipsInteresting interesting =
        output.focus == CropFocus::Attention ? VIPS_INTERESTING_ATTENTION : VIPS_INTERESTING_CENTRE;
    return image.smartcrop(output.cropped.width, output.cropped.height,
                           vips::VImage::option()->set("interesting", interesting));
}

// A light unsharp mask for screens, on lightness alone so that colours do
// not fringe: a radius (sigma) of 0.5 pixel, no sharpening of flat areas
// (differences under 2 L*), a slope of 3 on edges, and the change held within
// 10 L* lighter and 20 L* darker, so that no halo shows.
vips::VImage sharpened(const vips::VImage &image)
{
    const bool hasAlpha = image.bands() == 2 || image.bands() == 4;
    const vips::VImage colours = hasAlpha ? image.extract_band(0, vips::VImage::option()->set("n", image.bands() - 1)) : image;
    vips::VImage out = colours.sharpen(vips::VImage::option()
                                           ->set("sigma", 0.5)
                                           ->set("x1", 2.0)
                                           ->set("y2", 10.0)
                                           ->set("y3", 20.0)
                                           ->set("m1", 0.0)
                                           ->set("m2", 3.0))
                           .colourspace(colours.interpretation())
                           .cast(VIPS_FORMAT_UCHAR);
    return hasAlpha ? out.bandjoin(image.extract_band(image.bands() - 1)) : out;
}

vips::VImage turnedClockwise(const vips::VImage &image, int quarterTurns)
{
    switch (quarterTurns % 4) {
    case 1: return image.rot(VIPS_ANGLE_D90);
    case 2: return image.rot(VIPS_ANGLE_D180);
    case 3: return image.rot(VIPS_ANGLE_D270);
    default: return image;
    }
}

vips::VImage brightened(const vips::VImage &image, int brightness)
{
    if (brightness == 0)
        return image;
    const double amount = brightness;
    // Brightness is the colours' alone; alpha stays as it is.
    if (image.bands() == 4)
        return image.linear({1, 1, 1, 1}, {amount, amount, amount, 0}).cast(VIPS_FORMAT_UCHAR);
    return image.linear({1, 1, 1}, {amount, amount, amount}).cast(VIPS_FORMAT_UCHAR);
}

// The output picture of the decoded pixels of `source`.
vips::VImage shaped(const vips::VImage &decoded, const Picture &source, const OutputShape &output, int brightness)
{
    vips::VImage image = resized(decoded, storedOutputSize(source, output.scaled)).copy_memory();
    image = cropped(turnedClockwise(image.autorot(), source.quarterTurns()), output);
    if (output.sharpened)
        image = sharpened(image);
    return brightened(image, brightness).copy_memory();
}

using Decoder = vips::VImage (*)(const PictureSource &, int, bool, const DecodeCancel *);

RenderResult renderWith(Decoder decoder, const Picture &source, const OutputShape &output, int brightness, bool keepAlpha,
                        const DecodeCancel *cancel)
{
    if (source.isNull())
        return {{}, "no picture"};
    if (output.scaled.width < 1 || output.scaled.height < 1)
        return {{}, "empty output size"};
    try {
        // Reduce first, in the file's own orientation, then turn the small
        // result: a turn needs the whole picture in memory, and the reduced
        // one is the smallest there is.
        const vips::VImage decoded = decoder(source.source(), shrinkFor(source, output.scaled), keepAlpha, cancel);
        return {Picture::fromPixels(shaped(decoded, source, output, brightness)), {}};
    } catch (const vips::VError &error) {
        vips_error_clear();
        return {{}, error.what()};
    }
}

} // namespace

RenderResult render(const Picture &source, const OutputShape &output, int brightness, bool keepAlpha)
{
    return renderWith(decodedKept, source, output, brightness, keepAlpha, nullptr);
}

RenderResult renderUncached(const Picture &source, const OutputShape &output, int brightness, const DecodeCancel *cancel,
                            bool keepAlpha)
{
    return renderWith(decodedFresh, source, output, brightness, keepAlpha, cancel);
}

RenderResult renderFrames(const Picture &source, const OutputShape &output, int brightness, const DecodeCancel *cancel)
{
    if (source.isNull() || output.scaled.width < 1 || output.scaled.height < 1)
        return {{}, "no picture"};
    try {
        const vips::VImage strip = decodeFrames(source.source(), cancel);
        const int frameHeight = source.source().stored.height;
        std::vector<vips::VImage> frames;
        for (int top = 0; top + frameHeight <= strip.height(); top += frameHeight)
            frames.push_back(shaped(strip.crop(0, top, strip.width(), frameHeight), source, output, brightness));
        vips::VImage joined = vips::VImage::arrayjoin(frames, vips::VImage::option()->set("across", 1)).copy_memory();
        copyFrameTiming(strip, joined);
        joined.set(VIPS_META_PAGE_HEIGHT, output.size().height);
        return {Picture::fromPixels(joined), {}};
    } catch (const vips::VError &error) {
        vips_error_clear();
        return {{}, error.what()};
    }
}

CheckedRender checkAndRender(const Picture &source, const OutputShape &output, int brightness, const DecodeCancel *cancel,
                             bool keepAlpha)
{
    if (source.isNull())
        return {};
    const bool renders = output.scaled.width > 0 && output.scaled.height > 0;
    if (!renders || !decodeProvesWhole(source.source(), shrinkFor(source, output.scaled)))
        return {decodesWhole(source, cancel), {}};
    RenderResult rendered = renderWith(decodedFresh, source, output, brightness, keepAlpha, cancel);
    if (cancel && cancel->isCancelled())
        return {};
    if (!rendered.picture.isNull())
        return {true, std::move(rendered)};
    // A render can fail after a whole decode (a colour space it cannot
    // convert, say); such a file is still listed, as it always was.
    return {decodesWhole(source, cancel), {}};
}

int64_t renderWorkingBytes(const Picture &source, const OutputShape &output)
{
    const PictureSource &from = source.source();
    const int shrink = shrinkFor(source, output.scaled);
    const int64_t decoded = int64_t(from.stored.width / shrink) * (from.stored.height / shrink);
    if (decoded > largestInMemoryDecodePixels)
        return -1;
    // Three bytes a pixel (four with alpha), and what the decoder holds while it decodes.
    const int64_t pixelBytes = from.alpha ? 4 : 3;
    const int64_t cut = int64_t(output.cropped.width) * output.cropped.height;
    return pixelBytes * (decoded + int64_t(output.scaled.width) * output.scaled.height + cut) + from.workingBytes;
}

int64_t framesWorkingBytes(const Picture &source, const OutputShape &output)
{
    const PictureSource &from = source.source();
    const int64_t decoded = int64_t(from.stored.width) * from.stored.height;
    const int64_t made = int64_t(output.scaled.width) * output.scaled.height + int64_t(output.size().width) * output.size().height;
    return 4 * from.frames * (decoded + made);
}

void clearRenderCache()
{
    keptDecodes().clear();
}
