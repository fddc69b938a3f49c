#pragma once

#include "imaging/Picture.h"

#include <filesystem>
#include <string>

// Writes `picture` (one made in memory, such as a render's result) as a
// baseline JFIF file at `quality` (0 to 100), without metadata but with
// `dotsPerInch` as its density. The bytes go
// to a temporary file in the target's folder that replaces the target only
// when complete, so a failed write leaves an existing file as it was and no
// temporary file behind. A target that is a symbolic link is replaced, not
// written through. Returns the empty text on success, else the reason.
std::string writeJpeg(const Picture &picture, const std::filesystem::path &target, int quality, int dotsPerInch);

// Reads a JPEG file into a picture in memory; no picture when it cannot.
Picture readJpeg(const std::filesystem::path &path);
