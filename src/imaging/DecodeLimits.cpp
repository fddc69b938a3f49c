#include "imaging/DecodeLimits.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>

namespace {

struct Declared {
    int64_t width;
    int64_t height;
};

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string head(const std::filesystem::path &path, size_t bytes)
{
    std::ifstream file(path, std::ios::binary);
    std::string text(bytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

// "GIF89a", then the logical screen's width and height, 16 bits each, least
// significant byte first.
std::optional<Declared> gifScreen(const std::string &bytes)
{
    if (bytes.size() < 10 || !startsWith(bytes, "GIF"))
        return std::nullopt;
    const auto at = [&bytes](size_t i) { return int64_t(static_cast<unsigned char>(bytes[i])); };
    return Declared{at(6) | at(7) << 8, at(8) | at(9) << 8};
}

// "P5", then width and height as decimal text, each after white space and
// comments that run from "#" to the end of the line. A number too long for
// 64 bits counts as the largest there is.
std::optional<Declared> pnmSize(const std::string &bytes)
{
    size_t at = 2;
    const auto number = [&]() -> std::optional<int64_t> {
        while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
            if (bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
                    ++at;
            } else {
                ++at;
            }
        }
        if (at >= bytes.size() || !std::isdigit(static_cast<unsigned char>(bytes[at])))
            return std::nullopt;
        int64_t value = 0;
        for (; at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])); ++at) {
            const int digit = bytes[at] - '0';
            value = value > (std::numeric_limits<int64_t>::max() - digit) / 10 ? std::numeric_limits<int64_t>::max()
                                                                               : value * 10 + digit;
        }
        return value;
    };
    const std::optional<int64_t> width = number();
    const std::optional<int64_t> height = number();
    if (!width || !height)
        return std::nullopt;
    return Declared{*width, *height};
}

int64_t times(int64_t a, int64_t b)
{
    int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? -1 : product;
}

// The decoded data that the kind's decoder holds for the whole picture, 0
// when it streams a band of rows at a time, or -1 past 64 bits.
int64_t heldBytes(const DecodeFacts &facts, int64_t pixels, int64_t pixelBytes)
{
    const std::string &loader = facts.loader;
    if (startsWith(loader, "jpegload")) {
        if (!facts.interlaced)
            return 0;
        // Two bytes a coefficient, 64 coefficients for each 8 x 8 block of a
        // component; subsampled chroma has a half or a quarter of the blocks.
        const int64_t quarterBytes = facts.chroma == "4:2:0" ? 12 : facts.chroma == "4:2:2" ? 16 : 8 * facts.bands;
        const int64_t total = times(pixels, quarterBytes);
        return total < 0 ? -1 : total / 4;
    }
    if (startsWith(loader, "pngload"))
        return facts.interlaced ? times(pixels, pixelBytes) : 0;
    if (startsWith(loader, "tiffload") || startsWith(loader, "ppmload") || startsWith(loader, "svgload")
        || startsWith(loader, "pdfload") || startsWith(loader, "radload") || startsWith(loader, "csvload")
        || startsWith(loader, "matrixload"))
        return 0;
    // The screen in RGBA, and the copy kept for frames that restore it.
    if (startsWith(loader, "gifload"))
        return times(pixels, 8);
    // RGBA, and the decoder's own rows.
    if (startsWith(loader, "webpload"))
        return times(pixels, 6);
    // Sixteen bits for each of four channels, and the library's own copy.
    if (startsWith(loader, "magickload"))
        return times(pixels, 8 + pixelBytes);
    // JPEG 2000 keeps 32 bits a sample; HEIF and the rest at least the picture.
    return times(pixels, std::max<int64_t>(pixelBytes, 4 * int64_t(facts.bands)));
}

} // namespace

bool declaredSizeAllowed(const std::filesystem::path &path, const std::string &loader)
{
    std::optional<Declared> declared;
    if (startsWith(loader, "gifload"))
        declared = gifScreen(head(path, 16));
    else if (startsWith(loader, "ppmload"))
        declared = pnmSize(head(path, 512));
    return !declared || pixelsAllowed(declared->width, declared->height);
}

bool pixelsAllowed(int64_t width, int64_t height)
{
    const int64_t pixels = times(width, height);
    return width > 0 && height > 0 && pixels > 0 && pixels <= largestPicturePixels;
}

int64_t decodeWorkingBytes(const DecodeFacts &facts)
{
    const int64_t pixels = times(facts.width, facts.height);
    const int64_t pixelBytes = times(facts.bands, facts.sampleBytes);
    if (pixels < 0 || pixelBytes <= 0)
        return -1;
    // The rows a loader hands on at once, and the library's cache of them
    // for a read from top to bottom.
    const int64_t rows = times(times(facts.width, pixelBytes), 256);
    const int64_t held = heldBytes(facts, pixels, pixelBytes);
    if (rows < 0 || held < 0 || rows > std::numeric_limits<int64_t>::max() - held)
        return -1;
    return rows + held;
}
