#pragma once

// Bytes of pictures and files, for tests that compare them exactly.

#include "imaging/Picture.h"

#include <vips/vips8>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The pixels of a picture, row after row; nothing for no picture.
inline std::string bytesOf(const Picture &picture)
{
    if (picture.isNull())
        return {};
    size_t size = 0;
    void *memory = picture.source().pixels->write_to_memory(&size);
    std::string bytes(static_cast<char *>(memory), size);
    g_free(memory);
    return bytes;
}

inline std::string readAll(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
