#include "imaging/WebpChunks.h"

#include <cstdint>

namespace {

// A WebP file:
//   0  "RIFF"
//   4  size of what follows, little-endian 32 bits
//   8  "WEBP"
//  12  chunks: 4-byte name, 4-byte payload size, the payload, a pad byte
//      when the size is odd
// The extended header "VP8X" has a payload of 10 bytes whose first byte
// holds the feature flags; 0x08 marks EXIF.
constexpr size_t kFileHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kExtendedHeaderPayload = 10;
constexpr unsigned char kExifFlag = 0x08;

uint32_t readLittle32(std::string_view bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void appendLittle32(std::string &bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

} // namespace

std::optional<std::string> webpWithoutExif(std::string_view file)
{
    if (file.size() < kFileHeaderBytes || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WEBP")
        return std::nullopt;
    if (readLittle32(file, 4) != file.size() - 8)
        return std::nullopt;
    std::string chunks;
    for (size_t at = kFileHeaderBytes; at < file.size();) {
        if (file.size() - at < kChunkHeaderBytes)
            return std::nullopt;
        const std::string_view name = file.substr(at, 4);
        const size_t payload = readLittle32(file, at + 4);
        const size_t padded = payload + (payload & 1);
        if (file.size() - at - kChunkHeaderBytes < padded)
            return std::nullopt;
        std::string chunk(file.substr(at, kChunkHeaderBytes + padded));
        at += kChunkHeaderBytes + padded;
        if (name == "EXIF")
            continue;
        if (name == "VP8X") {
            if (payload != kExtendedHeaderPayload)
                return std::nullopt;
            chunk[kChunkHeaderBytes] = char(static_cast<unsigned char>(chunk[kChunkHeaderBytes]) & ~kExifFlag);
            if (chunk[kChunkHeaderBytes] == 0)
                continue;
        }
        chunks += chunk;
    }
    std::string result("RIFF");
    appendLittle32(result, uint32_t(chunks.size() + 4));
    result.append("WEBP").append(chunks);
    return result;
}
