#pragma once

#include "imaging/Picture.h"

#include <filesystem>
#include <string>

// A file's bytes made in memory, or the reason they could not be made.
struct EncodedFile {
    std::string bytes;
    std::string error;
};

// The bytes writeJpeg puts in the file.
EncodedFile encodeJpeg(const Picture &picture, int quality, int dotsPerInch);

// Writes `picture` (one made in memory, such as a render's result) as a
// baseline JFIF file at `quality` (0 to 100), without metadata but with
// `dotsPerInch` as its density, through replaceFile (ReplaceFile.h): whole
// or not at all, keeping the replaced file's permissions, and replacing a
// symbolic link rather than writing through it. Returns the empty text on
// success, else the reason.
std::string writeJpeg(const Picture &picture, const std::filesystem::path &target, int quality, int dotsPerInch);

// The picture of JPEG file bytes held in memory; no picture when they do not
// decode.
Picture readJpegBytes(const std::string &bytes);

// Reads a JPEG file (or a file of another kind) into a picture in memory,
// within the limits every decode is held to, its alpha flattened onto white
// unless `keepAlpha`; no picture when it cannot.
Picture readJpeg(const std::filesystem::path &path, bool keepAlpha = false);
