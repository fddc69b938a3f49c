#pragma once

#include <filesystem>
#include <string>

// A photo's own information as its file stores it, for a written file to
// carry on: the EXIF block (a TIFF structure, without the "Exif\0\0" lead),
// the XMP packet and the IPTC records. An empty part is absent.
struct PhotoInformation {
    std::string exif;
    std::string xmp;
    std::string iptc;
    bool empty() const { return exif.empty() && xmp.empty() && iptc.empty(); }
};

// Read from the file's header, no pixel decoded; empty when the file has
// none or cannot be read.
PhotoInformation readPhotoInformation(const std::filesystem::path &source);

// The information without the place the photo was taken: no GPS directory
// in the EXIF (ExifLocation.h), no GPS property in the XMP (XmpLocation.h).
// An XMP packet that cannot be followed goes whole, since it may hold the
// place. The camera, the dates, the copyright and the description stay.
PhotoInformation withoutLocation(const PhotoInformation &information);
