// Recognising the container, the JPEG and Photoshop walks, the trace, the
// two helpers, checkEXIF and reading from a file.

#include "Check.h"
#include "Fixtures.h"

#include "DisplayText.h"
#include "ExifInfo.h"
#include "checkEXIF.h"

#include <fstream>
#include <sstream>

namespace {

// Status texts the reader sets; the tests compare them exactly, and an empty text means no error.
const std::string notValid = "Not a valid JPEG, TIFF or PSD file";
const std::string noExif = "No Exif/Tiff Data found";
const std::string noIptc = "No IPTC Data found";
const std::string no8bim =
    "Photoshop Image Resource blocks found, but not in expected format - 8BIM block not found";

// The path given here is used only to name the file: the trace's first line is this path.
ExifInfo read(const std::string &bytes)
{
    ExifInfo reader;
    reader.ProcessBytes(bytes, "/pictures/test.jpg");
    return reader;
}

// The trace without its first line (the path).
std::vector<std::string> traceLines(const ExifInfo &reader)
{
    std::vector<std::string> lines;
    std::istringstream in(reader.DebugData);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (!lines.empty())
        lines.erase(lines.begin());
    return lines;
}

// Lists entries in index order, one key=value per line, so comparing a dump also checks the order
// of the keys.
std::string dump(const TextDictionary &dictionary)
{
    std::string text;
    for (size_t i = 0; i < dictionary.count(); ++i)
        text += dictionary.key(i) + "=" + dictionary.value(i) + "\n";
    return text;
}

// Big-endian builder shared by the tests.
const Tiff mm(false);

void statusTexts()
{
    // An APP0 segment whose 14-byte payload keeps its zero bytes through the explicit length.
    const std::string jfif = segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    const struct
    {
        const char *what;
        std::string bytes;
        std::string exifError;
        std::string iptcError;
    } cases[] = {
        {"empty file", "", notValid, noIptc},
        {"3 bytes", "abc", notValid, noIptc},
        {"GIF", "GIF89a\1\0\1\0", notValid, noIptc},
        {"JPEG without metadata", jpeg({jfif, segment(0xDB, std::string(65, '\1'))}), noExif,
         noIptc},
        {"TIFF", mm.build({mm.ascii(0x010F, "Cam")}), "", noIptc},
        {"TIFF without 42", "MM" + be16(43) + be32(8), "No valid Tiff 42 marker (002A/2A00)",
         noIptc},
        {"APP1 Exif without byte order", jpeg({app1Exif("XX" + be16(42) + be32(8))}),
         "Not a valid JPEG or TIFF", noIptc},
        {"PSD without resources", psd(""), noExif, no8bim},
        {"PSD, lower-case signature", "8bps" + psd("").substr(4), noExif, no8bim},
    };
    for (const auto &c : cases) {
        const ExifInfo reader = read(c.bytes);
        expectEqual(reader.ExifError, c.exifError, c.what);
        expectEqual(reader.IPTCError, c.iptcError, c.what);
    }
    // cases[3] is the JPEG without metadata: besides the status, nothing must be stored.
    expect(read(cases[3].bytes).ExifDict.count() == 0, "no entries without an Exif segment");
    // Even an unrecognised file gets the path line, and nothing more.
    expect(read("abc").DebugData == "/pictures/test.jpg\n", "an unknown file traces its path only");
}

void traceFormat()
{
    // One APP1 Exif segment with a single Orientation value of 3. The expected lines fix the trace
    // format exactly, including each line's level prefix.
    const ExifInfo reader = read(jpeg({app1Exif(mm.build({mm.shorts(0x0112, {3})}))}));
    const std::vector<std::string> lines = traceLines(reader);
    const std::vector<std::string> expected = {
        " ---------- JPEG Signature (xFFD8) found",
        "JPEG/APP1=Exif/ ---------- Exif : Exif JPEG Segment : Starts at byte 2",
        "JPEG/APP1=Exif/ ---------- TIFF/Exif Block : Starts at byte 12",
        "JPEG/APP1=Exif/IFD0/ ---------- IFD0 : starts at byte 22",
        "JPEG/APP1=Exif/IFD0/ ---------- IFD0 1 entries : start at byte 22",
        "JPEG/APP1=Exif/IFD0/ TagNo(hex) # [Name] # Type * NoOf # Numerator(0) Denominator(0) # "
        "FormattedString",
        "JPEG/APP1=Exif/IFD0/ x0112 # Orientation # 3=Unsigned Short * 1 # 3 0 # Upsidedown ",
        "JPEG/APP1=Exif/IFD0/ ---------- IFD0 : ends at byte 33",
    };
    // The count is checked apart from the content; the loop only compares lines that both sides
    // have, so it never indexes past a short trace.
    expect(lines.size() == expected.size(), "trace line count");
    for (size_t i = 0; i < expected.size() && i < lines.size(); ++i)
        expectEqual(lines[i], expected[i], "trace line");
    expect(reader.DebugData.starts_with("/pictures/test.jpg\n"), "trace starts with the path");
}

void twoExifSegments()
{
    // The first segment starts at byte 2, after the 2-byte start marker. Its TIFF block is 38
    // bytes of header and directory plus 10 + 6 bytes of values, 54 in all. With marker, length
    // and the 6-byte identifier the segment takes 64 bytes, so the second starts at 66.
    const ExifInfo reader = read(jpeg({
        app1Exif(mm.build({mm.ascii(0x010F, "Maker one"), mm.ascii(0x0110, "Model")})),
        app1Exif(mm.build({mm.ascii(0x010F, "Maker two"), mm.ascii(0x0131, "Editor")})),
    }));
    // A repeated tag joins its values with "; " at the key's first position, and new keys follow
    // in the order they were met.
    expectEqual(dump(reader.ExifDict),
                "Maker=Maker one; Maker two\nModel=Model\nSoftware=Editor\n",
                "both Exif segments go into one dictionary");
    expectContains(reader.DebugData, "Exif JPEG Segment : Starts at byte 2\n", "first segment");
    expectContains(reader.DebugData, "Exif JPEG Segment : Starts at byte 66\n", "second segment");
}

void app1Identifiers()
{
    const std::string tiff = mm.build({mm.ascii(0x010F, "Cam")});
    expectEqual(read(jpeg({segment(0xE1, std::string("EXIF\0\0", 6) + tiff)})).ExifDict.lookup("Maker", ""),
                "Cam", "\"EXIF\" in capitals counts as Exif");

    const struct
    {
        const char *what;
        std::vector<std::string> segments;
        std::string xmp;
    } cases[] = {
        {"XMP packet after the namespace",
         {segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41))},
         "<x:xmpmeta/>"},
        {"another vendor block counts as XMP",
         {segment(0xE1, std::string("Vendor\0\1\2", 9))},
         std::string("\1\2", 2)},
        {"no zero byte", {segment(0xE1, "no zero byte here")}, ""},
        {"the last packet wins",
         {segment(0xE1, std::string("a\0first", 7)), segment(0xE1, std::string("b\0second", 8))},
         "second"},
    };
    // An APP1 that is not Exif is taken as XMP. The packet is whatever follows the first zero
    // byte, nothing is taken when there is no zero byte, and a later packet replaces an earlier
    // one. None of these holds Exif, so every case expects noExif.
    for (const auto &c : cases) {
        const ExifInfo reader = read(jpeg(c.segments));
        expectEqual(reader.XMPMetadata, c.xmp, c.what);
        expectEqual(reader.ExifError, noExif, c.what);
    }
    expectContains(read(jpeg(cases[0].segments)).DebugData,
                   "JPEG/APP1=XMP/ ---------- XMP : XMP JPEG Segment : Starts at byte 2\n",
                   "XMP trace line");
}

void app13Iptc()
{
    // The third "sun" repeats the first: the dictionary stores it once, while the trace lists all
    // three.
    const std::string iptc = dataset(2, 25, "sun") + dataset(2, 25, "sea") + dataset(2, 25, "sun")
                           + dataset(2, 120, "Beach");
    const ExifInfo reader = read(jpeg({app13(resource(0x0404, "", iptc))}));
    expectEqual(dump(reader.IPTCDict), "Keywords=sun; sea\nCaption/Abstract=Beach\n",
                "IPTC datasets of an APP13 segment");
    expectEqual(reader.IPTCError, "", "IPTC status");
    // The resource's data starts 12 bytes after the block: 4 for the signature, 2 for the id, 2
    // for the padded empty name and 4 for the size, so 18 + 12 = 30.
    expectContains(reader.DebugData,
                   "JPEG/APP13=IPTC/ ---------- IPTC : IPTC JPEG Segment : Starts at byte 2\n"
                   "JPEG/APP13=IPTC/8BIM/ ---------- Photoshop 8BIM Image Resource Blocks : Start "
                   "at byte 18\n"
                   "JPEG/APP13=IPTC/8BIM/ ---------- IPTC : Photoshop 8BIM Image Resource Block "
                   "(x0404) : Starts at byte 30\n"
                   "JPEG/APP13=IPTC/8BIM/IPTC/ ---------- IPTC : 1C02 Data Block : Starts at byte "
                   "30\n"
                   "JPEG/APP13=IPTC/8BIM/IPTC/ TagNumber : Tag Name : Tag Value\n"
                   "JPEG/APP13=IPTC/8BIM/IPTC/ 25 : Keywords : sun\n"
                   "JPEG/APP13=IPTC/8BIM/IPTC/ 25 : Keywords : sea\n"
                   "JPEG/APP13=IPTC/8BIM/IPTC/ 25 : Keywords : sun\n"
                   "JPEG/APP13=IPTC/8BIM/IPTC/ 120 : Caption/Abstract : Beach\n",
                   "IPTC trace");

    // The identifier lacks its zero byte, so it runs to the segment's end and leaves no resources
    // to walk. The segment is still entered, so the IPTC status is empty.
    const ExifInfo noZero = read(jpeg({segment(0xED, "Photoshop 3.0 without its zero")}));
    expectEqual(noZero.IPTCError, "", "APP13 is entered");
    expect(noZero.DebugData.find("8BIM") == std::string::npos,
           "an identifier that fills the segment runs no resource walk");
}

void photoshopResources()
{
    const std::string tiff = mm.build({mm.ascii(0x0110, "Scanner")});
    // These blocks cover both padding cases. "odd" with its length byte is 4 bytes and needs no
    // pad, but its 5 data bytes get one. "ab" with its length byte is 3 bytes and gets one.
    const ExifInfo reader = read(psd(resource(0x03ED, "odd", "12345")            // odd name, odd size
                                     + resource(0x0404, "", dataset(2, 5, "Title"))
                                     + resource(0x0422, "ab", tiff)               // even name
                                     + resource(0x0424, "", "<x:xmpmeta/>")));
    expectEqual(reader.IPTCDict.lookup("Object Name", ""), "Title", "IPTC after padded blocks");
    expectEqual(reader.ExifDict.lookup("Model", ""), "Scanner", "Exif resource");
    expectEqual(reader.XMPMetadata, "<x:xmpmeta/>", "XMP resource");
    expectEqual(reader.IPTCError, "", "IPTC status");
    expectEqual(reader.ExifError, "", "Exif status");
    expectContains(reader.DebugData, "PSD/8BIM/ ---------- Photoshop 8BIM Image Resource Blocks : End",
                   "the walk ends at the end of the resources");

    // A section of length 0 still has its first block read.
    std::string zeroLength = psd(resource(0x0404, "", dataset(2, 90, "Paris")));
    // Byte 30 is the resource section's length: 4 signature + 2 version + 6 reserved + 2 channels
    // + 8 size + 2 depth + 2 mode = 26, then 4 for the colour mode length.
    zeroLength.replace(30, 4, be32(0));
    expectEqual(read(zeroLength).IPTCDict.lookup("City", ""), "Paris",
                "one block is read whatever the section length");
}

void brokenResourceBlock()
{
    // The second block's signature is not 8BIM. That sets the error, but the first block's
    // datasets are already stored.
    const std::string resources = resource(0x0404, "", dataset(2, 25, "kept")) + "8BIX-broken";
    const ExifInfo reader = read(jpeg({
        app13(resources),
        segment(0xE1, std::string("ns\0<packet/>", 12)),
    }));
    expectEqual(reader.IPTCError, no8bim, "block without 8BIM");
    expectEqual(reader.IPTCDict.lookup("Keywords", ""), "kept", "entries before stay");
    // The XMP line must start a line with its own level path, so no 8BIM prefix is left over from
    // the broken block.
    expectContains(reader.DebugData, "\nJPEG/APP1=XMP/ ---------- XMP", "the 8BIM level is closed");
}

void helpers()
{
    const struct
    {
        std::string bytes;
        std::string hex;
    } hexCases[] = {{"", ""}, {"\xFF\xD8", "FFD8"}, {"\x01\x0A", "010A"}, {std::string(1, '\0'), "00"}};
    for (const auto &c : hexCases)
        expectEqual(ExifInfo::HexStr(c.bytes), c.hex, "HexStr");

    const struct
    {
        double x;
        int digits;
        double rounded;
    } roundCases[] = {{3.14159, 2, 3.14}, {2.5, 0, 3}, {-2.5, 0, -2}, {0.3333, 3, 0.333},
                      {7.45, -1, 7},      {-0.004, 2, 0}};
    for (const auto &c : roundCases)
        expect(ExifInfo::Round(c.x, c.digits) == c.rounded, "Round");

    // How the dump tool prints bytes.
    const struct
    {
        std::string bytes;
        bool keepLineBreaks;
        std::string shown;
    } displayCases[] = {
        {"a\tb\n", false, "a\\x09b\\x0A"},
        {"a\tb\n", true, "a\tb\n"},
        {std::string("\0\x7F", 2), false, "\\x00\\x7F"},
        {"Plage \xC3\xA0 Nice \xF0\x9F\x98\x80", false, "Plage \xC3\xA0 Nice \xF0\x9F\x98\x80"},
        {"cut \xC3", false, "cut \\xC3"},
        {"\xE0\x80\x80", false, "\\xE0\\x80\\x80"},     // overlong
        {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},     // surrogate
        {"\xE9t\xE9", false, "\\xE9t\\xE9"},            // Latin-1
    };
    for (const auto &c : displayCases)
        expectEqual(displayText(c.bytes, c.keepLineBreaks), c.shown, "display of " + c.shown);
}

void fromFiles()
{
    ExifInfo none;
    // Without a file, both statuses say so and no trace is written, not even a path line.
    none.ProcessFile(std::nullopt);
    expectEqual(none.ExifError, "No File Supplied", "no file");
    expectEqual(none.IPTCError, "No File Supplied", "no file");
    expectEqual(none.DebugData, "", "no file, no trace");

    // The temporary file is written only to learn the folder. The folder itself is then opened as
    // a file and must fail like a missing file.
    const auto folder = writeTempFile("x", "").parent_path();
    for (const auto &path : {folder / "missing.jpg", folder}) {
        ExifInfo reader;
        reader.ProcessFile(path);
        expectEqual(reader.ExifError, "Problem Opening File", path.string());
        expectEqual(reader.IPTCError, "Problem Opening File", path.string());
    }

    const std::string bytes = jpeg({app1Exif(mm.build({mm.ascii(0x010F, "Cam")}))});
    const auto path = writeTempFile("camera.jpg", bytes);
    ExifInfo fromFile;
    fromFile.ProcessFile(path);
    ExifInfo fromMemory;
    fromMemory.ProcessBytes(bytes, path.string());
    expectEqual(dump(fromFile.ExifDict), "Maker=Cam\n", "read from a file");
    // Given the same path text, reading from a file and reading from memory give identical traces.
    expectEqual(fromFile.DebugData, fromMemory.DebugData, "file and memory read alike");
    expect(fromFile.DebugData.starts_with(path.string() + "\n"), "trace starts with the full path");

    // The same file named with "." and ".." steps is traced by its full path.
    std::filesystem::create_directories(folder / "sub");
    // Paths with "." and ".." steps are traced as the plain path returned by writeTempFile.
    for (const auto &indirect : {folder / "." / "camera.jpg", folder / "sub" / ".." / "camera.jpg"}) {
        ExifInfo reader;
        reader.ProcessFile(indirect);
        expectEqual(reader.DebugData.substr(0, reader.DebugData.find('\n')), path.string(),
                    "full path of " + indirect.string());
    }

    // checkEXIF answers with the text "yes" or "no"; a missing file gives "no".
    expectEqual(checkEXIF(std::nullopt), "no", "checkEXIF without a file");
    expectEqual(checkEXIF(folder / "missing.jpg"), "no", "checkEXIF of a missing file");
    expectEqual(checkEXIF(writeTempFile("plain.jpg", jpeg({}))), "no", "checkEXIF without Exif");
    expectEqual(checkEXIF(path), "yes", "checkEXIF with Exif");
}

// The walk seeks from segment to segment and stops at the image data.
void readsNoImageData()
{
    std::string bytes = jpeg({app1Exif(mm.build({mm.ascii(0x010F, "Cam")}))});
    // 8 MiB of image data go in before the last two bytes, after the start-of-scan segment.
    bytes.insert(bytes.size() - 2, std::string(8 * 1024 * 1024, '\x55'));
    ExifInfo reader;
    reader.ProcessFile(writeTempFile("large.jpg", bytes));
    expectEqual(reader.ExifDict.lookup("Maker", ""), "Cam", "large file read");
    // The reader's input must have fetched at most 64 KiB of the file, so it never read through
    // the image data.
    expect(reader.Instream->bytesFetched() <= 64 * 1024, "no more than one window read");
}

} // namespace

int main()
{
    statusTexts();
    traceFormat();
    twoExifSegments();
    app1Identifiers();
    app13Iptc();
    photoshopResources();
    brokenResourceBlock();
    helpers();
    fromFiles();
    readsNoImageData();
    // Each test only records its failures, so all of them run; finish gives the exit status.
    return finish();
}
