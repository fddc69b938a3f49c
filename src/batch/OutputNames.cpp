/*
 * Builds row and output file names: strips a known picture extension, pads sequence numbers, joins
 * name parts and refuses names that cannot stand as one file name.
 */
#include "batch/OutputNames.h"

#include <algorithm>
#include <array>
#include <cctype>

std::string stripExtension(std::string_view fileName)
{
    // Every kind the decoders read, so that "photo.heic" becomes "photo.jpg"
    // and not "photo.heic.jpg".
    static constexpr std::array<std::string_view, 42> removable = {
        "jpg",  "jpeg", "jpe", "jfif", "png", "gif", "tif", "tiff", "webp", "heic", "heif", "avif", "jxl", "jp2",
        "j2k",  "jpf",  "jpx", "jpc",  "j2c", "bmp", "dib", "tga",  "targa", "psd", "pct",  "pict", "pic", "svg",
        "svgz", "pbm",  "pgm", "ppm",  "pnm", "pfm", "exr", "hdr",  "fits", "fit", "sgi",  "ico",  "pdf", "qtif"};
    // Only the text after the last dot counts: "a.b.png" becomes "a.b", while "notes.txt" and
    // "name." stay whole.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(fileName);
    const std::string_view extension = fileName.substr(dot + 1);
    const auto sameLetters = [extension](std::string_view known) {
        // The listed kinds are all lower case, so only the extension is folded: "IMG_1.JPG"
        // becomes "IMG_1".
        return std::ranges::equal(extension, known, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    return std::string(std::ranges::any_of(removable, sameLetters) ? fileName.substr(0, dot) : fileName);
}

std::string rowNameOf(const std::filesystem::path &file)
{
    return stripExtension(file.filename().native());
}

std::string sequenceNumber(int index, int digits)
{
    // Prefixing `digits` zeros and keeping the last `digits` characters pads the number: index 7
    // with digits 3 gives "0007", then "007"; digits of zero or less give an empty string.
    const std::string number = std::string(size_t(std::max(digits, 0)), '0') + std::to_string(index);
    return number.substr(number.size() - size_t(std::max(digits, 0)));
}

std::string renamedRowName(std::string_view base, std::string_view separator, int index, int digits)
{
    // For example, base "trip", separator "_", index 7 and digits 3 give "trip_007".
    return std::string(base).append(separator).append(sequenceNumber(index, digits));
}

std::string outputFileName(std::string_view rowName, std::string_view suffix, std::string_view extension)
{
    return std::string(rowName).append(suffix).append(extension);
}

std::string numberedRowName(std::string_view rowName, int number)
{
    return std::string(rowName).append("-").append(std::to_string(number));
}

bool isRefusedName(std::string_view rowNameAndSuffix)
{
    // None of these can be a single file name inside a folder: the empty name, the folder itself,
    // its parent, or a name holding a path separator or NUL.
    return rowNameAndSuffix.empty() || rowNameAndSuffix == "." || rowNameAndSuffix == ".."
           || rowNameAndSuffix.find('/') != std::string_view::npos
           || rowNameAndSuffix.find('\0') != std::string_view::npos;
}
