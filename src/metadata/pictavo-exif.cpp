// pictavo-exif: prints the metadata that Pictavo reads from image files.

#include "DisplayText.h"
#include "ExifInfo.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Printed on standard output with exit status 0 for a lone --help or -h, and on standard error
// with exit status 2 for any command line that parse rejects.
const char *const usage =
    "Usage: pictavo-exif [--iptc] [--xmp] [--status] [--trace] FILE...\n"
    "Prints the named TIFF/EXIF entries of each JPEG, TIFF, PSD, PNG, WebP or\n"
    "HEIF (AVIF) file, one per line as name, tab, value.\n"
    "  --iptc    also print the IPTC datasets\n"
    "  --xmp     also print the XMP packet\n"
    "  --status  also print the status texts of the EXIF and IPTC reading\n"
    "  --trace   also print the trace of everything read\n";

// The sections to print besides the EXIF entries, and the file arguments in the order they were
// given.
struct Options
{
    bool iptc = false;
    bool xmp = false;
    bool status = false;
    bool trace = false;
    std::vector<std::string> files;
};

// Fails on any unknown argument that starts with a dash, a lone "-" included, and when no file is
// named. After "--", every argument is a file even if it starts with a dash, and an empty argument
// always counts as a file name.
bool parse(int argc, char **argv, Options &options)
{
    bool filesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (filesOnly || arg.empty() || arg[0] != '-')
            options.files.push_back(arg);
        else if (arg == "--")
            filesOnly = true;
        else if (arg == "--iptc")
            options.iptc = true;
        else if (arg == "--xmp")
            options.xmp = true;
        else if (arg == "--status")
            options.status = true;
        else if (arg == "--trace")
            options.trace = true;
        else
            return false;
    }
    return !options.files.empty();
}

// One line per entry, in the dictionary's own order, with the key and the value each passed
// through displayText.
void printEntries(const TextDictionary &dictionary)
{
    for (size_t i = 0; i < dictionary.count(); ++i)
        std::cout << displayText(dictionary.key(i)) << '\t' << displayText(dictionary.value(i)) << '\n';
}

// Adds a closing newline only when the shown text lacks one, so that the next section header
// starts on its own line; an empty text prints nothing at all.
void printText(const std::string &text)
{
    const std::string shown = displayText(text, true);
    std::cout << shown;
    if (!shown.empty() && shown.back() != '\n')
        std::cout << '\n';
}

// The EXIF entries come first and without a header; each chosen section follows in a fixed order
// under its own "-- " line.
void print(const ExifInfo &reader, const Options &options)
{
    printEntries(reader.ExifDict);
    if (options.iptc) {
        std::cout << "-- IPTC\n";
        printEntries(reader.IPTCDict);
    }
    if (options.xmp) {
        std::cout << "-- XMP\n";
        printText(reader.XMPMetadata);
    }
    if (options.status) {
        std::cout << "-- Status\n"
                  << "ExifError\t" << displayText(reader.ExifError) << '\n'
                  << "IPTCError\t" << displayText(reader.IPTCError) << '\n';
    }
    if (options.trace) {
        std::cout << "-- Trace\n";
        printText(reader.DebugData);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // These count only as the sole argument; among other arguments, parse rejects them as unknown
    // options.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << usage;
        return 2;
    }

    const bool several = options.files.size() > 1;
    bool first = true;
    int status = 0;
    for (const std::string &file : options.files) {
        // A fresh reader for each file, so no entry or status text of one file carries into the
        // next.
        ExifInfo reader;
        reader.ReadPngWebpHeif = true;
        reader.ProcessFile(std::filesystem::path(file));
        // Only this exact status text counts as an unopenable file: the file prints nothing and
        // the exit status becomes 1, but the other files are still read. Any other error text
        // still prints what was read.
        if (reader.ExifError == "Problem Opening File") {
            std::cerr << "pictavo-exif: " << file << ": cannot open the file\n";
            status = 1;
            continue;
        }
        // With two or more files, each printed file gets a "==> name <==" header, and a blank line
        // goes before every header but the first. first is cleared only once a file prints, so a
        // skipped first file leaves no leading blank line.
        if (several) {
            std::cout << (first ? "" : "\n") << "==> " << file << " <==\n";
            first = false;
        }
        print(reader, options);
    }
    return status;
}
