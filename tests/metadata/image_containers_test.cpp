// PNG, WebP and HEIF files: read only when the reader is asked to (as
// pictavo-exif asks), left alone otherwise (as the image list and the
// metadata window use the reader), and damaged ones ended cleanly.

#include "Check.h"
#include "Fixtures.h"

#include "ExifInfo.h"
#include "checkEXIF.h"

#include <sstream>

namespace {

// These are the exact error texts the reader leaves in ExifError and IPTCError. The checks compare
// whole strings, so any change of wording in the reader must be made here too.
const std::string notValid = "Not a valid JPEG, TIFF or PSD file";
const std::string noExif = "No Exif/Tiff Data found";
const std::string noIptc = "No IPTC Data found";
// Every container carries this same packet, and readWhenAsked expects it back byte for byte in
// XMPMetadata.
const std::string xmpPacket = "<x:xmpmeta>kept</x:xmpmeta>";

// A big-endian (MM) builder, as tiff_test labels Tiff(false). The one-entry directory holding Cam
// under 0x010F is what each container wraps, so a good read stores exactly one entry, with the
// text Cam.
const Tiff mm(false);
const std::string tiff = mm.build({mm.ascii(0x010F, "Cam")});

// Reverses the big-endian bytes, so 0x01020304 becomes 04 03 02 01, the order that RIFF sizes use.
std::string le32(uint32_t v)
{
    const std::string b = be32(v);
    return {b.rbegin(), b.rend()};
}

// Writes length, type and data, then four filler bytes where the CRC goes. readWhenAsked expects
// these files to read all the same.
std::string pngChunk(const std::string &type, const std::string &data)
{
    return be32(static_cast<uint32_t>(data.size())) + type + data + "CRC!";
}

// The 8-byte PNG signature and a 25-byte IHDR chunk (4 + 4 + 13 + 4) come first. So the first
// chunk of `chunks` starts at byte 8 + 25 = 33, the offset the PNG trace line expects.
std::string png(const std::string &chunks)
{
    return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", std::string(13, '\1')) + chunks
           + pngChunk("IEND", "");
}

// The size field counts only the data. An odd-sized chunk gets one zero pad byte after it, so the
// 27-byte XMP packet takes 8 + 27 + 1 = 36 bytes.
std::string riffChunk(const std::string &type, const std::string &data)
{
    return type + le32(static_cast<uint32_t>(data.size())) + data
           + (data.size() % 2 ? std::string(1, '\0') : "");
}

// The RIFF size counts the WEBP tag and the chunks but not the first 8 bytes. With the 18-byte
// VP8X chunk in front, the EXIF chunk starts at 12 + 18 = 30.
std::string webp(const std::string &chunks)
{
    return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size())) + "WEBP" + chunks;
}

// The 32-bit box size includes the box's own 8-byte header.
std::string box(const std::string &type, const std::string &body)
{
    return be32(static_cast<uint32_t>(8 + body.size())) + type + body;
}

// A version byte and three zero flag bytes go before the body, so a full box has 12 bytes of
// header.
std::string fullBox(const std::string &type, uint8_t version, const std::string &body)
{
    return box(type, std::string(1, static_cast<char>(version)) + std::string(3, '\0') + body);
}

// Writes the high 32 bits first, as the 64-bit offsets and lengths of iloc version 2 need.
std::string be64(uint64_t v)
{
    return be32(static_cast<uint32_t>(v >> 32)) + be32(static_cast<uint32_t>(v));
}

// How iloc places an item; `shift` moves its offset (a hostile file).
struct Place
{
    // The method is written only for iloc versions 1 and 2, since version 0 has no
    // construction-method field.
    uint16_t method = 0;
    // Each extent repeats the same offset and length, so the counts 2 and 0 test only the extent
    // count.
    uint16_t extents = 1;
    int64_t shift = 0;
};

// ftyp, meta (iinf with the Exif item 1 and the XMP item 2, iloc of the
// given version), mdat with the two items' data.
std::string heif(int ilocVersion, Place exifPlace = {}, Place xmpPlace = {},
                 const std::string &exifItem = be32(6) + std::string("Exif\0\0", 6) + tiff)
{
    // The ftyp box is 20 bytes: header, major brand, a zero minor version and one compatible
    // brand.
    const std::string ftyp = box("ftyp", "avif" + be32(0) + "mif1");
    // Two infe entries of version 2 follow: item 1 of type Exif, and item 2 of type mime with the
    // XMP content type.
    const std::string iinf = fullBox(
        "iinf", 0,
        be16(2) + fullBox("infe", 2, be16(1) + be16(0) + "Exif" + std::string(1, '\0'))
            + fullBox("infe", 2,
                      be16(2) + be16(0) + "mime" + std::string("xmp\0application/rdf+xml\0", 24)));
    // Builds the iloc box for a given start of the mdat data. Item offsets are relative to that
    // start: the Exif item sits at 0 and the XMP item right after it.
    const auto iloc = [&](int64_t dataStart) {
        const struct
        {
            uint16_t id;
            Place place;
            int64_t offset;
            size_t length;
        } items[] = {{1, exifPlace, 0, exifItem.size()},
                     {2, xmpPlace, static_cast<int64_t>(exifItem.size()), xmpPacket.size()}};
        std::string body;
        // 0x44 asks for 4-byte offsets and lengths, as the 0x22 set further down asks for 2-byte
        // ones. Version 1 also gives a 4-byte base offset. Version 2 uses 8-byte fields (0x88) and
        // a 32-bit item count.
        if (ilocVersion == 0)
            body = "\x44" + std::string(1, '\0') + be16(2);
        else if (ilocVersion == 1)
            body = "\x44\x40" + be16(2);
        else
            body = "\x88" + std::string(1, '\0') + be32(2);
        for (const auto &item : items) {
            body += ilocVersion < 2 ? be16(item.id) : be32(item.id);
            if (ilocVersion > 0)
                body += be16(item.place.method);
            body += be16(0);
            // Versions 0 and 2 put the absolute file offset into each extent. Version 1 writes
            // dataStart once as the base offset and keeps the extent offset relative, so all three
            // versions point at the same bytes.
            int64_t offset = item.offset + item.place.shift;
            if (ilocVersion == 1)
                body += be32(static_cast<uint32_t>(dataStart));
            else
                offset += dataStart;
            body += be16(item.place.extents);
            for (int e = 0; e < item.place.extents; ++e) {
                body += ilocVersion < 2 ? be32(static_cast<uint32_t>(offset)) + be32(item.length)
                                        : be64(offset) + be64(item.length);
            }
        }
        return fullBox("iloc", static_cast<uint8_t>(ilocVersion), body);
    };
    const auto meta = [&](int64_t dataStart) {
        return fullBox("meta", 0, box("hdlr", std::string(25, '\0')) + iloc(dataStart) + iinf);
    };
    // Every iloc field has a fixed width, so meta(0) is as long as the final meta box, and the
    // data start is known before the real offsets are. For version 0 that is ftyp 20 + meta 168 +
    // mdat header 8 = 196. Versions 1 and 2 make iloc 12 and 26 bytes longer, giving 208 and 222.
    const int64_t dataStart = static_cast<int64_t>(ftyp.size() + meta(0).size() + 8);
    return ftyp + meta(dataStart) + box("mdat", exifItem + xmpPacket);
}

ExifInfo read(const std::string &bytes, bool otherContainers = true)
{
    ExifInfo reader;
    // This must be set before ProcessBytes. With it false, the reader leaves these containers
    // unread, which leftAloneByDefault checks.
    reader.ReadPngWebpHeif = otherContainers;
    // The path becomes the first trace line; leftAloneByDefault expects it to be the whole trace.
    reader.ProcessBytes(bytes, "/pictures/test");
    return reader;
}

std::vector<std::string> traceLines(const ExifInfo &reader)
{
    std::vector<std::string> lines;
    std::istringstream in(reader.DebugData);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Matches whole lines only. On a miss it prints the full trace, so a failing check shows what was
// traced.
bool hasLine(const ExifInfo &reader, const std::string &line)
{
    for (const std::string &l : traceLines(reader)) {
        if (l == line)
            return true;
    }
    std::printf("%s", reader.DebugData.c_str());
    return false;
}

// Every file carries the same TIFF block and XMP packet, so all rows expect the same fields. Only
// the trace line naming where the Exif block starts differs.
const struct
{
    const char *what;
    std::string bytes;
    std::string blockLine; // the trace line of the EXIF block
} files[] = {
    {"PNG",
     png(pngChunk("eXIf", tiff)
         + pngChunk("iTXt", std::string("XML:com.adobe.xmp\0\0\0\0\0", 22) + xmpPacket)),
     "PNG/eXIf/ ---------- Exif : PNG eXIf Chunk : Starts at byte 33"},
    {"WebP",
     webp(riffChunk("VP8X", std::string(10, '\0'))
          + riffChunk("EXIF", std::string("Exif\0\0", 6) + tiff) + riffChunk("XMP ", xmpPacket)),
     "WebP/EXIF/ ---------- Exif : WebP EXIF Chunk : Starts at byte 30"},
    {"HEIF, iloc version 0", heif(0),
     "HEIF/item=Exif/ ---------- Exif : HEIF Exif Item 1 : Starts at byte 196"},
    {"HEIF, iloc version 1", heif(1),
     "HEIF/item=Exif/ ---------- Exif : HEIF Exif Item 1 : Starts at byte 208"},
    {"HEIF, iloc version 2", heif(2),
     "HEIF/item=Exif/ ---------- Exif : HEIF Exif Item 1 : Starts at byte 222"},
};

// When reading is asked for, each container must yield the one entry, the packet and no Exif
// error, while IPTC stays absent.
void readWhenAsked()
{
    for (const auto &f : files) {
        const ExifInfo reader = read(f.bytes);
        expectEqual(reader.ExifError, "", f.what);
        expectEqual(reader.IPTCError, noIptc, f.what);
        expect(reader.ExifDict.count() == 1 && reader.ExifDict.value(0) == "Cam", f.what);
        expectEqual(reader.XMPMetadata, xmpPacket, f.what);
        expect(hasLine(reader, f.blockLine), f.what);
    }
}

// The image list and the metadata window see these files as before.
void leftAloneByDefault()
{
    for (const auto &f : files) {
        // With reading off, each file fails as not a JPEG, TIFF or PSD file, and nothing but the
        // path line is traced.
        const ExifInfo reader = read(f.bytes, false);
        expectEqual(reader.ExifError, notValid, f.what);
        expectEqual(reader.IPTCError, noIptc, f.what);
        expect(reader.ExifDict.count() == 0, f.what);
        expectEqual(reader.XMPMetadata, "", f.what);
        expectEqual(reader.DebugData, "/pictures/test\n", f.what);
        // Given the same bytes in a file on disk, checkEXIF answers no as well.
        expectEqual(checkEXIF(writeTempFile("kept.png", f.bytes)), "no", f.what);
    }
}

void itemsNotRead()
{
    const std::string exifTrace = "HEIF/item=Exif/ ---------- Exif : HEIF Exif Item 1 : not read : ";
    // The shift 1 << 20 sends the offset far past the file. A shift of 100 keeps the start inside
    // but puts the end 73 bytes past the file, since only the 27-byte packet follows the item. The
    // item's first four bytes give the distance to its TIFF header: the default 6 skips Exif\0\0,
    // while 1000 points far beyond this short item. Construction methods need version 1 or 2,
    // where the field exists.
    const struct
    {
        const char *what;
        std::string bytes;
        std::string line;
    } cases[] = {
        {"construction method 1", heif(1, {1, 1, 0}), exifTrace + "construction method 1"},
        {"two extents", heif(2, {0, 2, 0}), exifTrace + "it is in 2 extents"},
        {"no extent", heif(1, {0, 0, 0}), exifTrace + "it is in 0 extents"},
        {"offset past the end", heif(2, {0, 1, 1 << 20}), exifTrace + "it is not in the file"},
        {"length past the end", heif(0, {0, 1, 100}), exifTrace + "it is not in the file"},
        {"TIFF header past the item", heif(0, {}, {}, be32(1000) + tiff),
         exifTrace + "its TIFF header is not in the item"},
    };
    // Each unread item ends in No Exif/Tiff Data found with nothing stored, and the trace line
    // gives the reason.
    for (const auto &c : cases) {
        const ExifInfo reader = read(c.bytes);
        expectEqual(reader.ExifError, noExif, c.what);
        expect(reader.ExifDict.count() == 0, c.what);
        expect(hasLine(reader, c.line), c.what);
    }
    // The XMP item is still read when the Exif item is not.
    expectEqual(read(cases[0].bytes).XMPMetadata, xmpPacket, "XMP beside an unread Exif item");

    // The version 0 body starts 8 bytes after the box type (4 type bytes, then version and flags),
    // so that byte holds the two field sizes that the reader then refuses.
    std::string badSizes = heif(0);
    badSizes[badSizes.find("iloc") + 8] = '\x22'; // offset and length sizes of 2 bytes
    expect(hasLine(read(badSizes), "HEIF/ ---------- HEIF iloc box : version 0 or its field sizes unknown : not read"),
           "iloc field sizes");
}

// Every prefix of every file, and every file with one byte set to 0xFF at
// each position: the walks end with a defined status.
void damagedFiles()
{
    // Tries every prefix from 0 bytes up, and each same-length copy with one byte set to 0xFF. The
    // first status outside the accepted set is reported once, and the test stops there.
    for (const auto &f : files) {
        for (size_t n = 0; n < f.bytes.size(); ++n) {
            for (const std::string &bytes : {f.bytes.substr(0, n),
                                              f.bytes.substr(0, n) + '\xFF' + f.bytes.substr(n + 1)}) {
                const ExifInfo reader = read(bytes);
                const std::string &e = reader.ExifError;
                if (!(e.empty() || e == noExif || e == notValid || e == "Not a valid JPEG or TIFF"
                      || e == "No valid Tiff 42 marker (002A/2A00)")) {
                    expectEqual(e, "a defined status", f.what);
                    return;
                }
            }
        }
    }
    // These 40 bytes hold the signature and IHDR (33 bytes) and seven of the eXIf chunk's eight
    // header bytes.
    const ExifInfo cut = read(files[0].bytes.substr(0, 40));
    expectEqual(cut.ExifError, noExif, "PNG cut in its eXIf chunk");
    expect(hasLine(cut, "PNG/ ---------- PNG chunk at byte 33 is cut short : walk ends"),
           "PNG cut in its eXIf chunk: trace");
}

} // namespace

int main()
{
    readWhenAsked();
    leftAloneByDefault();
    itemsNotRead();
    damagedFiles();
    return finish();
}
