#pragma once

#include <filesystem>

class DecodeCancel;

// True when a JPEG decodes whole: libjpeg reads all of its coded data, at
// its smallest scale, with no error and without the data ending early. Of
// that, libjpeg only warns, and fills the rest with grey; the warning is told
// by its code here, where the image library's fail-on-warning read misses it
// now and then. A cancel makes the next read of the file fail.
bool jpegDecodesWhole(const std::filesystem::path &path, const DecodeCancel *cancel);
