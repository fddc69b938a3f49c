#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The bounds every decode is held to, checked from a file's header before
// any pixel is decoded.

// The most pixels a file may declare: 200 megapixels. Panoramas pass (a
// 16384 x 8192 sphere is 134 megapixels, a 40000 x 5000 strip 200), and a
// file of this size is decoded in seconds, not minutes.
inline constexpr int64_t largestPicturePixels = 200'000'000;

// The most memory one decode may hold; a file whose decode would need more
// is refused. With the program's own memory it keeps a process under 1 GiB.
inline constexpr int64_t decodeBudgetBytes = int64_t(768) << 20;

// The memory that decodes running side by side may hold together in one
// process; one that would not fit next to those running waits or gives way
// to a smaller file, and one always runs. Two progressive camera JPEGs (a 20
// megapixel 4:4:4 one keeps 120 MB of coefficients) then take turns instead
// of lifting the window's or the command's peak past 300 MiB.
inline constexpr int64_t sideBySideDecodeBytes = int64_t(160) << 20;

// A decode at most this large is held in memory whole; a larger one streams
// through the reduction instead of filling memory.
inline constexpr int64_t largestInMemoryDecodePixels = 48'000'000;

// What the header tells about the decode's memory.
struct DecodeFacts {
    std::string loader;
    int64_t width = 0;
    int64_t height = 0;
    int bands = 0;
    int sampleBytes = 0;         // bytes of one band of one pixel
    bool interlaced = false;     // a progressive JPEG, an interlaced PNG
    std::string chroma;          // a JPEG's chroma subsampling, "4:2:0" say
};

// True when the file's own header declares no more than
// largestPicturePixels. The library reports a GIF's first frame, not its
// screen, and a PNM side past the range of int as 1, so these two kinds are
// read here; other kinds are left to the library's header.
bool declaredSizeAllowed(const std::filesystem::path &path, const std::string &loader);

// True when width x height is a picture within largestPicturePixels.
bool pixelsAllowed(int64_t width, int64_t height);

// The memory a decode of the whole picture holds besides a band of its
// rows, or -1 when it cannot be represented: a progressive JPEG keeps all
// of its coefficients, an interlaced PNG all of its pixels, and kinds whose
// decoders cannot stream keep the whole picture.
int64_t decodeWorkingBytes(const DecodeFacts &facts);
