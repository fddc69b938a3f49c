#pragma once

#include <optional>
#include <string>
#include <string_view>

// The XMP packet without the place the photo was taken: every property of
// the EXIF namespace (http://ns.adobe.com/exif/1.0/) whose name begins with
// "GPS" goes, whether written as an element, with all it holds, or as an
// attribute; under whatever prefix the packet binds to that namespace.
// Everything else stays byte for byte. A packet without the letters "GPS"
// holds no such property and comes back as it is; one that does, but is not
// XML in UTF-8 that this can follow, gives nothing.
std::optional<std::string> xmpWithoutLocation(std::string_view packet);
