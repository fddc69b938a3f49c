#pragma once

#include <cstdint>

// What one file may cost the reader. A hostile file can point many
// directory entries at the same large value or directory; real files stay
// far below these figures.
namespace ReaderLimits {

// Directory entries read, over all directories of the file.
constexpr int64_t entries = 100'000;
// Bytes of directory values read (or values held, for types without a
// size), over all entries of the file, and bytes of Photoshop resource
// blocks that lie past the end of the segment, section or value that holds
// them. Each value is held several times over (its elements, its text), so
// this bounds the memory of a reading to a few tens of megabytes; the
// largest real values, the strip offsets and counts of a TIFF of 100,000
// strips, take 800 KB.
constexpr int64_t valueBytes = 2 * 1024 * 1024;
// TIFF headers, directories and resource walks open inside one another.
constexpr size_t nesting = 8;
// Bytes of one value shown in its trace line; a longer one is cut and ends
// with " [...]". Every entry may point at the same large value.
constexpr size_t traceValueBytes = 1000;
// Bytes of the whole trace, its last line included: when the next line
// would not fit, a line saying that the trace was cut ends it.
constexpr size_t traceBytes = 4 * 1024 * 1024;
// EXIF and XMP items of a HEIF file that are read; a picture has one of
// each.
constexpr size_t metadataItems = 16;

} // namespace ReaderLimits
