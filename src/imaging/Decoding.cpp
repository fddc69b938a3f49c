#include "imaging/Decoding.h"

#include "imaging/DecodeCancel.h"
#include "imaging/DecodeLimits.h"
#include "imaging/JpegDecoder.h"

#include <vips/vips8>

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Kinds that only the ImageMagick loader reads are loaded from memory, as it
// reads no stream; larger files than this are not opened.
constexpr uintmax_t largestInMemoryFile = 256u << 20;

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool shrinksWhileLoading(const std::string &loader)
{
    return startsWith(loader, "jpegload") || startsWith(loader, "webpload") || startsWith(loader, "pdfload")
           || startsWith(loader, "svgload");
}

// The loader's own options that shrink while decoding, or none.
void addShrinkOption(vips::VOption *options, const std::string &loader, int shrink)
{
    if (shrink <= 1)
        return;
    if (startsWith(loader, "jpegload"))
        options->set("shrink", shrink);
    else if (startsWith(loader, "webpload") || startsWith(loader, "pdfload") || startsWith(loader, "svgload"))
        options->set("scale", 1.0 / shrink);
}

// `allFrames`: every frame of an animation, stacked top to bottom.
vips::VOption *loadOptions(const PictureSource &source, int shrink, bool allFrames = false)
{
    vips::VOption *options = vips::VImage::option()
                                 ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                 ->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    addShrinkOption(options, source.loader, shrink);
    if (allFrames)
        options->set("n", -1);
    return options;
}

vips::VImage loadFromMemory(const PictureSource &source, int shrink)
{
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(source.path, error);
    if (error || bytes > largestInMemoryFile)
        throw vips::VError("file too large to open");
    std::ifstream file(source.path, std::ios::binary);
    const std::vector<char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    VipsBlob *blob = vips_blob_copy(data.data(), data.size());
    try {
        vips::VImage image = vips::VImage::magickload_buffer(blob, loadOptions(source, shrink));
        vips_area_unref(VIPS_AREA(blob));
        return image;
    } catch (...) {
        vips_area_unref(VIPS_AREA(blob));
        throw;
    }
}

// Every decode of a file starts here; `cancel` reaches both its reads and
// the evaluation of its pixels.
vips::VImage load(const PictureSource &source, int shrink, const DecodeCancel *cancel = nullptr, bool allFrames = false)
{
    vips::VImage image;
    if (source.loader == "magickload_buffer") {
        image = loadFromMemory(source, shrink);
    } else {
        const vips::VSource stream = cancel ? cancel->open(source.path) : vips::VSource::new_from_file(source.path.c_str());
        image = vips::VImage::new_from_source(stream, "", loadOptions(source, shrink, allFrames));
    }
    if (cancel)
        cancel->watch(image);
    return image;
}

// The library names a loader by its type; its short name says what it is.
std::string nickname(const char *loaderType)
{
    const char *name = loaderType ? vips_nickname_find(g_type_from_name(loaderType)) : nullptr;
    return name ? name : "";
}

std::string findLoader(const std::filesystem::path &path)
{
    vips::VSource stream = vips::VSource::new_from_file(path.c_str());
    if (std::string loader = nickname(vips_foreign_find_load_source(stream.get_source())); !loader.empty())
        return loader;
    vips_error_clear();

    std::ifstream file(path, std::ios::binary);
    std::vector<char> head(4096);
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(file.gcount()));
    if (nickname(vips_foreign_find_load_buffer(head.data(), head.size())) == "magickload_buffer")
        return "magickload_buffer";
    vips_error_clear();
    return {};
}

vips::VImage toSrgb8(vips::VImage image, bool keepAlpha)
{
    if (image.get_typeof(VIPS_META_ICC_NAME) != 0) {
        try {
            image = image.icc_transform("srgb", vips::VImage::option()->set("embedded", true)->set("depth", 8));
        } catch (const vips::VError &) {
            // A damaged profile: the library's own conversion is better than no picture.
            vips_error_clear();
            image.remove(VIPS_META_ICC_NAME);
        }
    }
    if (image.interpretation() != VIPS_INTERPRETATION_sRGB || image.format() != VIPS_FORMAT_UCHAR)
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    std::optional<vips::VImage> alpha;
    if (image.has_alpha() && keepAlpha) {
        alpha = image[image.bands() - 1];
        image = image.extract_band(0, vips::VImage::option()->set("n", image.bands() - 1));
    } else if (image.has_alpha()) {
        image = image.flatten(vips::VImage::option()->set("background", std::vector<double>{255, 255, 255}));
    }
    if (image.bands() > 3)
        image = image.extract_band(0, vips::VImage::option()->set("n", 3));
    else if (image.bands() < 3)
        image = image.bandjoin({image, image}).extract_band(0, vips::VImage::option()->set("n", 3));
    if (alpha)
        image = image.bandjoin(*alpha);
    // A picture already in 8-bit sRGB stays the same object, held in memory.
    return image.format() == VIPS_FORMAT_UCHAR ? image : image.cast(VIPS_FORMAT_UCHAR);
}

DecodeFacts decodeFacts(const PictureSource &source, const vips::VImage &header)
{
    const char *chroma = "jpeg-chroma-subsample";
    return {source.loader,
            header.width(),
            header.height(),
            header.bands(),
            int(vips_format_sizeof(header.format())),
            source.progressive,
            header.get_typeof(chroma) == G_TYPE_STRING ? header.get_string(chroma) : ""};
}

// The kinds read from memory hold the file twice while they load.
int64_t workingBytesOf(const PictureSource &source, const vips::VImage &header)
{
    const int64_t bytes = decodeWorkingBytes(decodeFacts(source, header));
    if (bytes < 0 || source.loader != "magickload_buffer")
        return bytes;
    return bytes + 2 * int64_t(source.fileBytes);
}

// Reads every pixel at the smallest scale; the average is the cheapest
// operation that does. Throws vips::VError when the file is not whole.
void readWhole(const PictureSource &source, const DecodeCancel *cancel)
{
    load(source, loadShrinkFor(source, {1, 1}), cancel).avg();
}

} // namespace

bool orientationSwapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

FileVerdict readHeader(const std::filesystem::path &path, PictureSource &source)
{
    try {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            return FileVerdict::NotAPicture;
        source.path = path;
        source.loader = findLoader(path);
        if (source.loader.empty())
            return FileVerdict::NotAPicture;
        source.fileBytes = std::filesystem::file_size(path, error);
        source.fileModified = std::filesystem::last_write_time(path, error).time_since_epoch().count();
        if (!declaredSizeAllowed(path, source.loader))
            return FileVerdict::TooLarge;
        const vips::VImage header = load(source, 1);
        source.stored = {header.width(), header.height()};
        source.orientation = header.get_typeof(VIPS_META_ORIENTATION) ? vips_image_get_orientation(header.get_image()) : 1;
        source.progressive = header.get_typeof("interlaced") != 0 && header.get_int("interlaced") != 0;
        source.alpha = header.has_alpha();
        if ((startsWith(source.loader, "gifload") || startsWith(source.loader, "webpload"))
            && header.get_typeof(VIPS_META_N_PAGES) != 0)
            source.frames = std::max(1, header.get_int(VIPS_META_N_PAGES));
        source.workingBytes = workingBytesOf(source, header);
        const bool fits = pixelsAllowed(source.stored.width, source.stored.height) && source.workingBytes >= 0
                          && source.workingBytes <= decodeBudgetBytes;
        return fits ? FileVerdict::Picture : FileVerdict::TooLarge;
    } catch (const vips::VError &) {
        vips_error_clear();
        // The library knew the kind from the file's first bytes.
        return FileVerdict::Damaged;
    }
}

int loadShrinkFor(const PictureSource &source, PixelSize needed)
{
    if (source.pixels)
        return 1;
    for (int shrink = 8; shrink > 1; shrink /= 2) {
        if (source.stored.width / shrink >= needed.width && source.stored.height / shrink >= needed.height)
            return shrink;
    }
    return 1;
}

namespace {
// JPEG decodes that fit in memory go through libjpeg directly, which tells
// for sure whether the data is whole; the pixels are the loader's own.
bool decodesJpegInMemory(const PictureSource &source, int shrink)
{
    const int64_t width = (source.stored.width + shrink - 1) / shrink;
    const int64_t height = (source.stored.height + shrink - 1) / shrink;
    return startsWith(source.loader, "jpegload") && width * height <= largestInMemoryDecodePixels;
}
} // namespace

bool decodeProvesWhole(const PictureSource &source, int shrink)
{
    return !source.pixels && (!startsWith(source.loader, "jpegload") || decodesJpegInMemory(source, shrink));
}

vips::VImage decodeStored(const PictureSource &source, int shrink, const DecodeCancel *cancel, bool keepAlpha)
{
    if (source.pixels)
        return *source.pixels;
    if (decodesJpegInMemory(source, shrink))
        return toSrgb8(decodeJpeg(source.path, shrink, source.orientation, cancel), false);
    vips::VImage image = toSrgb8(load(source, shrink, cancel), keepAlpha);
    // Kinds that cannot shrink while loading are shrunk by whole pixels right
    // after, so that what a render keeps is small for every kind.
    if (shrink > 1 && !shrinksWhileLoading(source.loader))
        image = image.shrink(shrink, shrink);
    return image;
}

vips::VImage decodeFrames(const PictureSource &source, const DecodeCancel *cancel)
{
    if (!framesAllowed(source))
        throw vips::VError("too many frames to decode within the memory budget");
    const vips::VImage image = load(source, 1, cancel, true);
    const int frameHeight = vips_image_get_page_height(image.get_image());
    if (frameHeight != source.stored.height || image.width() != source.stored.width)
        throw vips::VError("frames of a size other than the picture's");
    return toSrgb8(image, true).copy_memory();
}

bool framesAllowed(const PictureSource &source)
{
    // Four bytes a pixel: the pixels' bound keeps the memory within decodeBudgetBytes too.
    static_assert(4 * largestPicturePixels <= decodeBudgetBytes);
    return int64_t(source.stored.width) * source.stored.height * source.frames <= largestPicturePixels;
}

bool decodesWhole(const Picture &picture, const DecodeCancel *cancel)
{
    if (picture.isNull())
        return false;
    const PictureSource &source = picture.source();
    try {
        if (startsWith(source.loader, "jpegload"))
            return jpegDecodesWhole(source.path, cancel) && !(cancel && cancel->isCancelled());
        readWhole(source, cancel);
        return true;
    } catch (const vips::VError &) {
        vips_error_clear();
        return false;
    }
}
