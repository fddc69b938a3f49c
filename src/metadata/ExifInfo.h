#pragma once

#include "ByteStream.h"
#include "TextDictionary.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The metadata reader. One instance reads one file: call ProcessFile (or
// ProcessBytes) once, then read the properties. It recognises JPEG, TIFF and
// Photoshop files, and leaves the named TIFF/EXIF values in ExifDict, the
// IPTC values in IPTCDict, the XMP packet, two status texts and a trace of
// everything read. Texts are kept as the file's bytes.
class ExifInfo
{
public:
    TextDictionary ExifDict;   ///< entry name -> formatted value
    std::string ExifError;     ///< empty once a TIFF header was read
    int32_t TagNo = 0;         ///< current directory entry: tag number
    int32_t TagType = 0;       ///< current entry: field type 1 to 12
    int32_t TagComp = 0;       ///< current entry: value count
    std::string TagString;     ///< current entry: value text
    std::vector<int32_t> TagBottom; ///< current entry: rational denominators
    std::string DebugData;     ///< the trace, cut at ReaderLimits::traceBytes
    std::optional<ByteStream> Instream;
    int32_t ExifBase = 0;      ///< file position of the current TIFF header
    std::vector<double> TagValue; ///< current entry: values (numerators)
    std::string TagName;       ///< current entry: display name
    std::string TagUndefined;  ///< current entry: bytes of an Undefined field
    TextDictionary IPTCDict;   ///< dataset name -> value(s)
    std::string IPTCError;     ///< status of the IPTC reading
    std::string TagFormat;     ///< current entry: name of its field type
    std::string XMPMetadata;   ///< the XMP packet, as bytes
    std::vector<std::string> DebugLevelString; ///< trace level path
    int32_t DebugLevel = 0;    ///< innermost open trace level, -1 for none
    // Also read PNG, WebP and HEIF (AVIF) files; off, they are "Not a valid
    // JPEG, TIFF or PSD file", as the image list and the metadata window
    // expect. pictavo-exif turns it on to read back what Pictavo writes.
    bool ReadPngWebpHeif = false;

    // Reads one file; without a file only the status texts are set.
    void ProcessFile(const std::optional<std::filesystem::path> &file);
    // Reads a file's bytes from memory; `name` stands for its path.
    void ProcessBytes(std::string bytes, const std::string &name);

    static std::string HexStr(std::string_view bytes);
    static double Round(double x, int32_t digits);

    void SpecificTagProcess();
    void ReadType();
    void ProcessTag();
    void ProcessTIFF();
    void Process8BIM(int32_t endPosition);
    void ProcessIPTC(int32_t endPosition);
    void ProcessJPEG();
    void ProcessPSD();

    void WriteDebug(std::string_view text);
    void IncreaseDebugLevel(std::string_view name);
    void DecreaseDebugLevel();

private:
    // Kinds of block that a hostile file could make us enter again.
    enum class Block { TiffHeader, Directory, Resources };

    void start(const std::string &path);
    void processContainer();
    bool enterBlock(Block kind, int64_t position, std::string_view what);
    void leaveBlock();
    void readEntries(int count);
    bool admitEntry(uint16_t tag, uint16_t type, uint32_t count);
    void readValues(int64_t total);
    void readExifSubIFD();
    void storeEntry();
    std::string xmpBytes() const;
    static std::string traceValue(std::string_view value);
    void storeIPTC(const std::string &name, const std::string &value);

    ByteStream &in() { return *Instream; }

    std::vector<std::pair<Block, int64_t>> openBlocks_;
    int64_t valueBudget_ = 0;
    int64_t entryBudget_ = 0;
    bool traceCut_ = false;
    // The parts of each stored IPTC text, in lower case, for the
    // duplicate test.
    std::unordered_map<std::string, std::unordered_set<std::string>> iptcParts_;
};
