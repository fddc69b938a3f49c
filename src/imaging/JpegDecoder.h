#pragma once

// JPEG files decoded by libjpeg itself, so that a decode tells for sure
// whether the file's data ended early. Of that, libjpeg only warns, and fills
// the rest with grey; the warning is told by its code here, where the image
// library's fail-on-warning read misses it now and then. A cancel makes the
// next read of the file fail.

#include <filesystem>

class DecodeCancel;

namespace vips {
class VImage;
}

// True when a JPEG decodes whole: libjpeg reads all of its coded data, at
// its smallest scale, with no error and without the data ending early.
bool jpegDecodesWhole(const std::filesystem::path &path, const DecodeCancel *cancel);

// The file's pixels at 1/shrink (1, 2, 4 or 8) of its stored size, in
// memory: the same pixels, bands, colour space and profile as the image
// library's own JPEG loader gives, with `orientation` attached. As it reads
// all of the coded data, a picture from here is also a proof that the file
// decodes whole. Throws vips::VError when it does not, or once cancelled.
vips::VImage decodeJpeg(const std::filesystem::path &path, int shrink, int orientation, const DecodeCancel *cancel);
