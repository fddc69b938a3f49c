#pragma once

class ExifInfo;

// Reads the EXIF block and the XMP packet of a PNG, WebP or HEIF (AVIF)
// file held by the reader's stream: the EXIF block through the reader's TIFF
// walk, the packet into XMPMetadata, each step into the trace. Returns false,
// having read nothing into the reader, when the stream holds none of them.
bool processImageContainer(ExifInfo &reader);
