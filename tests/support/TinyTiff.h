#pragma once

#include <QByteArray>

// A little-endian TIFF header and one directory with one entry (ImageWidth,
// SHORT, 1 value: 10), then no next directory: the least that carries an
// EXIF entry.
inline const QByteArray kTinyTiff("II*\x00\x08\x00\x00\x00"
                                  "\x01\x00"
                                  "\x00\x01\x03\x00\x01\x00\x00\x00\x0a\x00\x00\x00"
                                  "\x00\x00\x00\x00",
                                  26);
