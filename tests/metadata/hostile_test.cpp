// Files made to hurt the reader: each must end, quickly, with a status text
// the reader defines. Run under the sanitizers by sanitize.sh.

#include "Check.h"
#include "Fixtures.h"

#include "ExifInfo.h"

#include <set>

namespace {

const std::string noExif = "No Exif/Tiff Data found";
const std::string noIptc = "No IPTC Data found";
const std::string no8bim =
    "Photoshop Image Resource blocks found, but not in expected format - 8BIM block not found";

const Tiff mm(false);

ExifInfo read(const std::string &bytes)
{
    ExifInfo reader;
    reader.ProcessBytes(bytes, "hostile");
    return reader;
}

Entry withField(Entry entry, uint32_t field)
{
    entry.field = field;
    return entry;
}

Entry withCount(Entry entry, uint32_t count)
{
    entry.count = count;
    return entry;
}

// IFD0 holds an 0x8649 block whose 0x0422 TIFF points its own 0x8649 back
// at the resource block that contains it.
std::string resourceCycle()
{
    const auto block = [](uint32_t count) {
        const Entry back = withField({0x8649, 7, count, "", std::nullopt}, static_cast<uint32_t>(-12));
        return resource(0x0422, "", mm.build({back}));
    };
    const uint32_t size = static_cast<uint32_t>(block(0).size());
    return mm.build({mm.bytes(0x8649, 7, block(size))});
}

// Many IFD0 entries that all lead to one large sub-directory, then a Maker
// entry that the directory entry budget does not let the reader reach. The
// sub-directory's entries are of an unknown type, so that they spend no
// value budget and only the entry budget can stop the walk.
std::string repeatedSubDirectory()
{
    constexpr uint32_t n = 3000;
    const uint32_t sub = 8 + 2 + 12 * (n + 1) + 4;
    std::string bytes = "MM" + be16(42) + be32(8) + be16(n + 1);
    for (uint32_t i = 0; i < n; ++i)
        bytes += be16(0x8769) + be16(4) + be32(1) + be32(sub);
    bytes += be16(0x010F) + be16(2) + be32(4) + "Cam" + '\0';
    bytes += be32(0) + be16(n);
    for (uint32_t i = 0; i < n; ++i)
        bytes += be16(0x0112) + be16(0) + be32(1) + be32(0);
    return bytes + be32(0);
}

// TIFF blocks inside Photoshop resources inside TIFF blocks, `depth` times.
std::string nested(int depth)
{
    std::string tiff = mm.build({mm.ascii(0x010F, "deep")});
    for (int i = 0; i < depth; ++i)
        tiff = mm.build({mm.bytes(0x8649, 7, resource(0x0422, "", tiff))});
    return tiff;
}

void nesting()
{
    expectEqual(read(nested(2)).ExifDict.lookup("Maker", ""), "deep", "two levels deep are read");
    const ExifInfo deep = read(nested(50));
    expectContains(deep.DebugData, "nested too deeply, not followed", "nesting is bounded");
    expect(!deep.ExifDict.hasKey("Maker"), "the innermost block is not reached");
}

void cases()
{
    const std::string plainTiff = mm.build({mm.ascii(0x010F, "Cam")});
    std::string psdHugeColourMode = psd(resource(0x0404, "", dataset(2, 25, "x")));
    psdHugeColourMode.replace(26, 4, be32(0xFFFFFFF0));
    std::string hugeResource = resource(0x0404, "", "");
    hugeResource.replace(8, 4, be32(0xFFFFFFFF));

    const struct
    {
        const char *what;
        std::string bytes;
        std::string exifError;
        std::string iptcError;
        std::string trace;
    } cases[] = {
        {"3 bytes", "abc", "Not a valid JPEG, TIFF or PSD file", noIptc, ""},
        {"3 bytes of JPEG", "\xFF\xD8\xFF", noExif, noIptc, ""},
        {"3 bytes of TIFF", "II*", "No valid Tiff 42 marker (002A/2A00)", noIptc, ""},
        {"segment length 0", "\xFF\xD8\xFF\xE1" + be16(0) + "Exif", noExif, noIptc,
         "length 0 is below 2 : walk ends"},
        {"segment length 1", "\xFF\xD8\xFF\xE1" + be16(1) + "Exif", noExif, noIptc,
         "length 1 is below 2 : walk ends"},
        {"ExifOffset pointing at IFD0", mm.build({withField(mm.longs(0x8769, {0}), 8)}), "", noIptc,
         "Exif SubIFD at byte 8 : already being read, not followed"},
        {"sub-directory pointing at itself",
         mm.build({}, std::vector<Entry>{withField(mm.longs(0x8769, {0}), 26)}), "", noIptc,
         "Exif SubIFD at byte 26 : already being read, not followed"},
        {"resource block inside itself", resourceCycle(), "", noIptc,
         "Photoshop 8BIM Image Resource Blocks at byte 26 : already being read, not followed"},
        {"count 0xFFFFFFFF",
         mm.build({withCount(mm.ascii(0x010F, "Cam"), 0xFFFFFFFF), mm.shorts(0x0112, {1})}), "",
         noIptc, "x010F # entry skipped : 4294967295 values of type 2 are larger than the file"},
        {"count 0xFFFFFFFF, unknown type",
         mm.build({{0x0110, 99, 0xFFFFFFFF, "", 0}, mm.shorts(0x0112, {1})}), "", noIptc,
         "x0110 # Model # 99= * -1 # 0 0 #  \n"},
        {"65535 entries in a small file", "MM" + be16(42) + be32(8) + be16(65535) + plainTiff.substr(10),
         "", noIptc, "is not in the file : directory ends"},
        {"IFD0 beyond the file", "MM" + be16(42) + be32(0x7FFFFFFF), "", noIptc,
         "IFD0 0 entries"},
        {"many ways into one sub-directory", repeatedSubDirectory(), "", noIptc,
         "the trace is cut here"},
        {"many large values", mm.build(std::vector<Entry>(2000, withField(mm.bytes(0xC000, 1, std::string(20000, 'a')), 0))),
         "", noIptc, "exceed what one file may hold"},
        {"colour mode data beyond the file", psdHugeColourMode, noExif, no8bim, ""},
        {"resource size 0xFFFFFFFF", jpeg({app13(hugeResource)}), noExif, "",
         "Resource Blocks : End at byte"},
        {"APP13 without resources", jpeg({segment(0xED, std::string("Photoshop 3.0\0", 14))}), noExif,
         "", ""},
    };
    for (const auto &c : cases) {
        const ExifInfo reader = read(c.bytes);
        expectEqual(reader.ExifError, c.exifError, c.what);
        expectEqual(reader.IPTCError, c.iptcError, c.what);
        if (!c.trace.empty())
            expectContains(reader.DebugData, c.trace, c.what);
    }

    const ExifInfo skipped = read(cases[8].bytes);
    expect(!skipped.ExifDict.hasKey("Maker"), "a skipped entry is not stored");
    expectEqual(skipped.ExifDict.lookup("Orientation", ""), "Normal (0 deg)", "the next entry is read");

    const ExifInfo repeated = read(cases[12].bytes);
    expect(repeated.ExifDict.hasKey("Orientation"), "the sub-directory is read");
    expect(!repeated.ExifDict.hasKey("Maker"), "the entry budget ends the reading");

    const ExifInfo selfPointer = read(cases[5].bytes);
    expectEqual(selfPointer.ExifDict.lookup("ExifOffset", ""), "8", "the pointer itself is kept");

    const ExifInfo farOffset = read(mm.build({withField(mm.ascii(0x010F, "Camera"), 0x80000000)}));
    expectEqual(farOffset.ExifDict.lookup("Maker", "(none)"), "", "an offset outside the file reads nothing");
}

// `n` IFD0 entries that all point at one value of `size` bytes of 'a'
// (type 1, so each shows as "97, 97, ..."), then a Maker entry.
std::string sharedValue(uint32_t n, uint32_t size)
{
    const uint32_t at = 8 + 2 + 12 * (n + 1) + 4;
    std::vector<Entry> entries(n, withField({0xC000, 1, size, "", std::nullopt}, at));
    entries.push_back(mm.ascii(0x010F, "Cam"));
    return mm.build(entries) + std::string(size, 'a');
}

size_t occurrences(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// IFD0 entries that all lead to one resource block: its header and
// `inside` bytes lie within the entries' values, then `outside` bytes more.
std::string resourceBeyondItsValue(uint32_t n, uint16_t id, const std::string &inside,
                                   const std::string &outside)
{
    const uint32_t at = 8 + 2 + 12 * n + 4;
    const auto count = static_cast<uint32_t>(12 + inside.size());
    const Entry entry = withField({0x8649, 7, count, "", std::nullopt}, at);
    return mm.build(std::vector<Entry>(n, entry)) + resource(id, "", inside + outside);
}

// APP13 segments whose one resource block claims more bytes than the
// segment holds. Each block's dataset covers the next segment's marker and
// headers, so that a walk not held to its segment goes on through every
// later segment: quadratic in the number of segments.
std::string resourcesBeyondTheirSegments(int n)
{
    const std::string header = std::string("Photoshop 3.0\0", 14) + "8BIM" + be16(0x0404)
                               + std::string(2, '\0') + be32(0x01000000);
    const std::string next = "\xFF\xED" + be16(2 + 26 + 5) + header;
    const std::string payload = header + "\x1C\x02\x19" + be16(static_cast<uint16_t>(next.size()));
    std::vector<std::string> segments(n, segment(0xED, payload));
    segments.push_back(app13(resource(0x0404, "", dataset(2, 25, "last"))));
    return jpeg(segments);
}

// The bytes of resource blocks past the end of what holds them are read
// while the value budget lasts; read for every way into them, these files
// would each take hours.
void blocksPastTheirEnd()
{
    const std::string packet(1024 * 1024, 'x');
    const ExifInfo xmp = read(resourceBeyondItsValue(3, 0x0424, "<x/>", packet));
    expectEqual(xmp.XMPMetadata, "<x/>", "the last walk reads the entry's bytes only");
    expectContains(xmp.DebugData,
                   "x0424) : its 1048576 bytes past byte 65 exceed what one file may hold : not read",
                   "the bytes left unread are traced");
    expectEqual(std::to_string(occurrences(xmp.DebugData, "exceed what one file may hold : not read")),
                "2", "the first walk is paid for");

    const std::string out(100, 'o');
    std::string datasets;
    for (int i = 0; i < 10'000; ++i)
        datasets += dataset(2, 25, out);
    const ExifInfo iptc = read(resourceBeyondItsValue(10'000, 0x0404, dataset(2, 25, "in"), datasets));
    expectEqual(iptc.IPTCDict.lookup("Keywords", ""), "in; " + out, "IPTC through 10,000 entries");
    expectContains(iptc.DebugData, "(x0404) : its 1050001 bytes past byte ",
                   "the later walks read the entry's bytes only");

    const ExifInfo jpg = read(resourcesBeyondTheirSegments(20'000));
    expect(jpg.IPTCDict.lookup("Keywords", "").ends_with("; last"), "the last segment is read");
    expectContains(jpg.DebugData, "25 : 30 bytes run past the end of the block or file",
                   "a dataset is cut at its segment's end");
}

// Each trace line shows at most 1000 bytes of its value, and the whole
// trace at most 4 MiB; the values themselves are read in full, as far as
// the value budget goes (25 values of 83,000 bytes fit in its 2 MiB).
void traceBounds()
{
    std::string shown;
    for (int i = 0; i < 250; ++i)
        shown += "97, ";
    const std::string cutLine = "TIFF/IFD0/ xC000 # Unknown(C000) # 1=Unsigned Byte * 83000 # 97 0 # "
                                + shown + " [...] \n";
    const ExifInfo shared = read(sharedValue(201, 83'000));
    expectEqual(std::to_string(occurrences(shared.DebugData, cutLine)), "25",
                "each entry's line shows its value cut");
    expectEqual(std::to_string(occurrences(shared.DebugData,
                                           "xC000 # entry skipped : 83000 values of type 1 exceed what one file may hold")),
                "176", "the entries beyond the value budget are skipped");
    expect(shared.DebugData.size() < 250'000, "the trace of 201 shared values stays small");
    expectEqual(std::to_string(shared.ExifDict.lookup("Unknown(C000)", "").size()), "331998",
                "the stored value is whole");
    expectEqual(shared.ExifDict.lookup("Maker", ""), "Cam", "the entry after them");

    const ExifInfo many = read(sharedValue(5000, 300));
    const std::string endLine =
        " [...] \n ---------- the trace is cut here : it would be longer than 4194304 bytes\n";
    expect(many.DebugData.size() <= 4 * 1024 * 1024, "the trace stays within 4 MiB");
    expect(many.DebugData.ends_with(endLine), "a line saying so ends the trace");
    expectEqual(many.ExifDict.lookup("Maker", ""), "Cam", "reading goes on after the trace is cut");

    const std::string caption(2000, 'x');
    const ExifInfo iptc = read(mm.build({mm.bytes(0x83BB, 7, dataset(2, 120, caption))}));
    expectContains(iptc.DebugData, "120 : Caption/Abstract : " + caption.substr(0, 1000) + " [...]\n",
                   "an IPTC value is cut in the trace");
    expectEqual(iptc.IPTCDict.lookup("Caption/Abstract", ""), caption, "and stored whole");
}

// Every prefix and every one-byte change of a file with all kinds of
// block: each read must end with texts of the reader's own.
void damagedFiles()
{
    const Tiff ii(true);
    const std::string iptc = dataset(1, 90, "\x1B%G") + dataset(2, 25, "sun") + dataset(2, 120, "Beach");
    const std::string exif = ii.build(
        {ii.ascii(0x010F, "Cam"), ii.rational(0x011A, 72, 1), ii.bytes(0x83BB, 7, iptc),
         ii.bytes(0x8649, 7, resource(0x0404, "", iptc))},
        std::vector<Entry>{ii.rational(0x829A, 1, 200), ii.shorts(0x9209, {25}), ii.bytes(0x9000, 7, "0230")},
        200);
    const std::string files[] = {
        jpeg({app1Exif(exif), app13(resource(0x0404, "x", iptc) + resource(0x0422, "", exif)),
              segment(0xE1, std::string("ns\0<x/>", 7))}),
        psd(resource(0x03ED, "odd", "123") + resource(0x0422, "", exif) + resource(0x0424, "", "<x/>")),
        exif,
    };
    const std::set<std::string> exifTexts = {
        "",
        noExif,
        "Not a valid JPEG, TIFF or PSD file",
        "Not a valid JPEG or TIFF",
        "No valid Tiff 42 marker (002A/2A00)",
    };
    const std::set<std::string> iptcTexts = {
        "", noIptc, no8bim, "1C02 marker missing (1)", "1C02 marker missing (2)",
        "1C02 marker missing (3)", "1C02 marker missing (4)",
    };
    const auto check = [&](const std::string &bytes, const std::string &what) {
        const ExifInfo reader = read(bytes);
        expect(exifTexts.contains(reader.ExifError), what + ": Exif status " + reader.ExifError);
        expect(iptcTexts.contains(reader.IPTCError), what + ": IPTC status " + reader.IPTCError);
    };
    for (const std::string &file : files) {
        for (size_t length = 0; length < file.size(); ++length)
            check(file.substr(0, length), "prefix of " + std::to_string(length));
        for (size_t at = 0; at < file.size(); ++at) {
            for (const char byte : {'\x00', '\x01', '\x7F', '\xFF'}) {
                std::string changed = file;
                changed[at] = byte;
                check(changed, "byte " + std::to_string(at) + " changed");
            }
        }
    }
}

} // namespace

int main()
{
    cases();
    nesting();
    blocksPastTheirEnd();
    traceBounds();
    damagedFiles();
    return finish();
}
