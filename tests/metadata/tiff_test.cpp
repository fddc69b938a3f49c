// TIFF headers, directories, field types and the storing of entries.

#include "Check.h"
#include "Fixtures.h"

#include "ExifInfo.h"

namespace {

// Reads from memory under the name test.tif. Each call uses a new reader, so no state carries over
// between checks.
ExifInfo read(const std::string &bytes)
{
    ExifInfo reader;
    reader.ProcessBytes(bytes, "test.tif");
    return reader;
}

// Lists every stored entry in order as key=value lines. One comparison then checks names, texts,
// order and that nothing else was stored.
std::string dump(const TextDictionary &dictionary)
{
    std::string text;
    for (size_t i = 0; i < dictionary.count(); ++i)
        text += dictionary.key(i) + "=" + dictionary.value(i) + "\n";
    return text;
}

// Each field type, read from both byte orders, under a tag without
// interpretation so that the value text shows as read.
void fieldTypes()
{
    // 0xC000 has no name or interpretation, so it is stored as Unknown(C000) with the value text
    // exactly as read.
    constexpr uint16_t tag = 0xC000;
    for (const bool little : {false, true}) {
        const Tiff t(little);
        // Type 2 with no terminating zero still reads as its three letters.
        Entry noTerminator = t.bytes(tag, 2, "HTC");
        // Built as a long, then given type 13, which the reader does not know.
        Entry unknownType = t.longs(tag, {7});
        unknownType.type = 13;
        // Where a third argument is given it sets the type code: 6 signed byte, 8 signed short, 9
        // signed long, 10 signed rational. Type 7 shows &h and the bytes in hex, so 0220 becomes
        // &h30323230. A type 2 value stops at its first zero, so the 8-byte Cam reads as Cam.
        const struct
        {
            Entry entry;
            std::string format;
            std::string text;
        } cases[] = {
            {t.bytes(tag, 1, "\x01\x02\xFF"), "Unsigned Byte", "1, 2, 255"},
            {t.ascii(tag, "ABCDE"), "Ascii String", "ABCDE"},
            {noTerminator, "Ascii String", "HTC"},
            {t.bytes(tag, 2, std::string("Cam\0\0\0\0\0", 8)), "Ascii String", "Cam"},
            {t.bytes(tag, 2, ""), "Ascii String", ""},
            {t.shorts(tag, {8, 8, 8}), "Unsigned Short", "8, 8, 8"},
            {t.longs(tag, {70000}), "Unsigned Long", "70000"},
            {t.rational(tag, 1, 200), "Unsigned Rational", "1/200"},
            {t.rational(tag, 4000000000u, 0x80000000u), "Unsigned Rational", "4000000000/-2147483648"},
            {t.bytes(tag, 6, "\xFF\x05"), "Signed Byte", "-1, 5"},
            {t.bytes(tag, 7, "0220"), "Undefined", "&h30323230"},
            {t.shorts(tag, {0xFFFF, 2}, 8), "Signed Short", "-1, 2"},
            {t.longs(tag, {0xFFFFFFFF, 5}, 9), "Signed Long", "-1; 5"},
            {t.rational(tag, static_cast<uint32_t>(-2), 3, 10), "Signed Rational", "-2/3"},
            {t.float32(tag, 2.5f), "Single Float", "2.5"},
            {t.float32(tag, 0.1f), "Single Float", "0.10000000149011612"},
            {t.float64(tag, 0.00001), "Double Float", "0.00001"},
            {t.float64(tag, 1e21), "Double Float", "1000000000000000000000"},
        };
        for (const auto &c : cases) {
            // Orientation 6 follows each entry. Reading it as 90 deg CCW shows the reader stepped
            // over exactly the entry under test.
            const ExifInfo reader = read(t.build({c.entry, t.shorts(0x0112, {6})}));
            const std::string what = c.format + " " + c.text + (little ? " (II)" : " (MM)");
            expectEqual(reader.ExifDict.lookup("Unknown(C000)", "(none)"), c.text, what);
            // The trace line names the type as its number, = and the format name, followed by *
            // and the count.
            expectContains(reader.DebugData, "=" + c.format + " * ", what);
            expectEqual(reader.ExifDict.lookup("Orientation", ""), "90 deg CCW",
                        "the next entry after " + what);
        }
        // The bytes of an Undefined entry are also kept raw in TagUndefined, rather than as the &h
        // text.
        const ExifInfo undefined = read(t.build({t.bytes(tag, 7, "0220")}));
        expectEqual(undefined.TagUndefined, "0220", "TagUndefined holds the bytes");

        // An unknown type reads nothing, and keeps the previous type's name.
        const ExifInfo unknown = read(t.build({t.shorts(0x0112, {6}), unknownType}));
        expectEqual(unknown.ExifDict.lookup("Unknown(C000)", "(none)"), "", "unknown type");
        expectContains(unknown.DebugData, "xC000 # Unknown(C000) # 13=Unsigned Short * 1 # 0 0 #  \n",
                       "unknown type keeps the previous format");
    }
}

// IPTC and Photoshop blocks inside a little-endian directory are read
// big-endian, and the directory goes on little-endian after them.
void embeddedBlocks()
{
    const Tiff ii(true);
    // Each dataset is 1C, the record, the dataset number, a 2-byte length and the text: 5 + 3 = 8
    // bytes, so five datasets make 40.
    const std::string iptc = dataset(2, 25, "sun") + dataset(2, 25, "sea") + dataset(2, 25, "sky")
                           + dataset(2, 25, "red") + dataset(2, 25, "ink"); // 40 bytes
    Entry iptcEntry = ii.bytes(0x83BB, 4, iptc);
    iptcEntry.count = 10; // ten longs: the 40 bytes of IPTC data
    // Orientation 3 after the block reads as Upsidedown only if the directory is read
    // little-endian again.
    const ExifInfo reader = read(ii.build({iptcEntry, ii.shorts(0x0112, {3})}));
    expectEqual(reader.IPTCDict.lookup("Keywords", ""), "sun; sea; sky; red; ink",
                "0x83BB of type 4 and count 10 reads 40 bytes");
    expectEqual(reader.ExifDict.lookup("IPTC metadata", ""), "See IPTC data", "0x83BB text");
    expectEqual(reader.ExifDict.lookup("Orientation", ""), "Upsidedown", "little-endian after IPTC");
    expectEqual(reader.IPTCError, "", "an IPTC block that ends at its end clears the status");
    expectContains(reader.DebugData,
                   "TIFF/IFD0/ x83BB # IPTC metadata # embedded in Exif/Tiff data ...\n"
                   "TIFF/IFD0/IPTC/ ---------- IPTC : 1C02 Data Block : Starts at byte",
                   "0x83BB trace");
    // The entry's own line comes after the block's lines and shows type 7 and 40 bytes, not the
    // type 4 and count 10 it was built with.
    expectContains(reader.DebugData,
                   "TIFF/IFD0/ x83BB # IPTC metadata # ... end of embedded data\n"
                   "TIFF/IFD0/ x83BB # IPTC metadata # 7=Undefined * 40 # 0 0 # See IPTC data \n",
                   "0x83BB entry line after its block");

    // A resource 0x0404 holding one IPTC dataset, City = Oslo, stored as type 1 bytes.
    const std::string resources = resource(0x0404, "", dataset(2, 90, "Oslo"));
    const ExifInfo photoshop = read(ii.build({ii.bytes(0x8649, 1, resources), ii.shorts(0x0112, {8})}));
    expectEqual(photoshop.IPTCDict.lookup("City", ""), "Oslo", "0x8649 resources");
    expectEqual(photoshop.ExifDict.lookup("Photoshop Image Resource Blocks", ""), "See IPTC data",
                "0x8649 text");
    expectEqual(photoshop.ExifDict.lookup("Orientation", ""), "90 deg CW",
                "little-endian after the resources");
    expectContains(photoshop.DebugData,
                   "TIFF/IFD0/ x8649 # Photoshop Image Resource Blocks # embedded in Exif/Tiff data ...\n"
                   "TIFF/IFD0/8BIM/ ---------- Photoshop 8BIM Image Resource Blocks : Start at byte",
                   "0x8649 trace");
}

// The sub-directory's entries overwrite the registers, so the IFD0 entry
// 0x8769 is stored and traced again with the last sub-entry's fields.
void exifSubDirectory()
{
    const Tiff mm(false);
    const ExifInfo reader = read(mm.build({mm.ascii(0x010F, "Cam")},
                                          std::vector<Entry>{mm.rational(0x829A, 1, 200),
                                                             mm.shorts(0xA001, {1})}));
    // The repeated IFD0 line stores sRGB under ColorSpace a second time. That text equals the
    // stored text and is dropped, so dump shows each name once and no ExifOffset.
    expectEqual(dump(reader.ExifDict), "Maker=Cam\nExposureTime=1/200sec\nColorSpace=sRGB\n",
                "no ExifOffset entry of its own");
    const std::string line = "xA001 # ColorSpace # 3=Unsigned Short * 1 # 1 0 # sRGB \n";
    // IFD0 takes 8 + 2 + 2 × 12 + 4 = 38 bytes with Cam inline, so the sub-directory starts at 38
    // and its entries at 40, after the 2-byte count. Its two entries end at 40 + 24 − 1 = 63.
    expectContains(reader.DebugData,
                   "TIFF/IFD0/SubIFD/ ---------- Exif SubIFD : starts at byte 38\n"
                   "TIFF/IFD0/SubIFD/ ---------- Exif SubIFD 2 entries : start at byte 40\n",
                   "sub-directory start");
    expectContains(reader.DebugData,
                   "TIFF/IFD0/SubIFD/ " + line + "TIFF/IFD0/SubIFD/ ---------- Exif SubIFD : ends at byte 63\n"
                   "TIFF/IFD0/ ---------- Continuing with entries for IFD0\nTIFF/IFD0/ " + line,
                   "the last sub-entry's line is repeated");

    // With no sub-entries nothing overwrites the registers, so the 0x8769 entry keeps its own name
    // and its offset text 38.
    const ExifInfo empty = read(mm.build({mm.ascii(0x010F, "Cam")}, std::vector<Entry>{}));
    expectEqual(empty.ExifDict.lookup("ExifOffset", ""), "38",
                "an empty sub-directory leaves ExifOffset with its offset");
}

// A repeated tag joins its texts with ; unless the new text equals the whole stored text, case
// aside. A, B, A keeps the second A, because A differs from A; B. Cam then CAM stays Cam, and an
// empty first text is replaced.
void joiningNames()
{
    const Tiff mm(false);
    const struct
    {
        std::vector<std::string> texts;
        std::string stored;
    } cases[] = {
        {{"A", "B", "A"}, "A; B; A"},
        {{"Cam", "CAM"}, "Cam"},
        {{"", "Cam"}, "Cam"},
        {{"Cam", "Cam; Two", "Cam"}, "Cam; Cam; Two; Cam"},
    };
    for (const auto &c : cases) {
        std::vector<Entry> entries;
        for (const std::string &text : c.texts)
            entries.push_back(mm.ascii(0x010F, text));
        expectEqual(read(mm.build(entries)).ExifDict.lookup("Maker", ""), c.stored, "joining");
    }
}

void nextDirectoryLink()
{
    const Tiff mm(false);
    // One entry takes 8 + 2 + 12 bytes, so the last byte of IFD0 is 21.
    const std::string linked = mm.build({mm.shorts(0x0112, {1})}, std::nullopt, 500);
    expectContains(read(linked).DebugData,
                   "TIFF/IFD0/ ---------- IFD0 : ends at byte 21\n"
                   "TIFF/IFD0/ ---------- IFD1 : Link points to byte 26\n",
                   "a link to IFD1 is noted");
    const std::string unlinked = mm.build({mm.shorts(0x0112, {1})});
    // Without a link, the trace has no IFD1 line at all.
    expect(read(unlinked).DebugData.find("IFD1") == std::string::npos, "no link, no IFD1 line");
}

// In both byte orders, tag 0x02BC of type 7 or 1 fills XMPMetadata with its bytes and type 2 does
// not. Every case still stores the same pointer text.
void xmpEntry()
{
    for (const bool little : {false, true}) {
        const Tiff t(little);
        const struct
        {
            uint16_t type;
            std::string xmp;
        } cases[] = {{7, "<x:xmpmeta/>"}, {1, "<x:xmpmeta/>"}, {2, ""}};
        for (const auto &c : cases) {
            const ExifInfo reader = read(t.build({t.bytes(0x02BC, c.type, "<x:xmpmeta/>")}));
            expectEqual(reader.XMPMetadata, c.xmp, "XMP of type " + std::to_string(c.type));
            expectEqual(reader.ExifDict.lookup("XMP", ""), "See XMPMetadata property", "XMP text");
        }
    }
}

// A count of 0 is read as zero values. The ExposureTime text becomes ? sec, and the Mirrored
// orientation after it shows the walk goes on.
void emptyCounts()
{
    const Tiff mm(false);
    Entry none = mm.rational(0x829A, 1, 200);
    none.count = 0;
    const ExifInfo reader = read(mm.build({none, mm.shorts(0x0112, {2})}));
    expectContains(reader.DebugData, "x829A # ExposureTime # 5=Unsigned Rational * 0 # 0 0 # ? sec \n",
                   "a count of 0 reads as zero values");
    expectEqual(reader.ExifDict.lookup("Orientation", ""), "Mirrored", "the next entry after it");
}

// An unknown type has no size, so no count is too large for it: each such
// entry is named and stored with an empty text and traced with its own type
// and count. A known type with the same counts is still skipped.
void unknownTypesWithHugeCounts()
{
    const Tiff mm(false);
    // i % 4 picks the type and i / 4 % 4 the count. So 0xC005 (i = 5) has type 13 and count
    // 0x80000000, which is traced as -2147483648.
    const uint16_t types[] = {0, 13, 99, 0xFFFF};
    const uint32_t counts[] = {0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 1'000'000};
    std::vector<Entry> entries = {mm.shorts(0x0112, {6})};
    // Adds 400 entries from 0xC000 to 0xC18F, between the Orientation first and the Maker last.
    for (uint16_t i = 0; i < 400; ++i)
        entries.push_back({static_cast<uint16_t>(0xC000 + i), types[i % 4], counts[i / 4 % 4], "", 0});
    // Type 3 is known, and 0xFFFFFFFF shorts need far more bytes than the file has, so this entry
    // is skipped and not stored.
    entries.push_back({0xD000, 3, 0xFFFFFFFF, "", 0});
    entries.push_back(mm.ascii(0x010F, "Cam"));
    const ExifInfo reader = read(mm.build(entries));

    // 1 Orientation + 400 unknown + 1 Maker = 402; the skipped 0xD000 adds nothing.
    expectEqual(std::to_string(reader.ExifDict.count()), "402", "every unknown-type entry is stored");
    bool allEmpty = true;
    for (size_t i = 1; i <= 400; ++i)
        allEmpty = allEmpty && reader.ExifDict.value(i).empty();
    expect(allEmpty, "unknown-type entries have empty texts");
    // Index 0 is the Orientation, so index 400 is the 400th unknown entry: 0xC000 + 399 = 0xC18F.
    expectEqual(reader.ExifDict.key(400), "Unknown(C18F)", "the last unknown-type entry");
    expectEqual(reader.ExifDict.lookup("Maker", ""), "Cam", "the entry after them");
    expect(!reader.ExifDict.hasKey("Unknown(D000)"), "a known type larger than the file is skipped");

    // These are the lines for i = 0, 5, 10 and 15, one for each pair of type and count, plus the
    // skipped entry.
    const std::string lines[] = {
        "TIFF/IFD0/ xC000 # Unknown(C000) # 0=Unsigned Short * -1 # 0 0 #  \n",
        "TIFF/IFD0/ xC005 # Unknown(C005) # 13=Unsigned Short * -2147483648 # 0 0 #  \n",
        "TIFF/IFD0/ xC00A # Unknown(C00A) # 99=Unsigned Short * 2147483647 # 0 0 #  \n",
        "TIFF/IFD0/ xC00F # Unknown(C00F) # 65535=Unsigned Short * 1000000 # 0 0 #  \n",
        "TIFF/IFD0/ xD000 # entry skipped : 4294967295 values of type 3 are larger than the file\n",
    };
    for (const std::string &line : lines)
        expectContains(reader.DebugData, line, "trace line");
}

} // namespace

int main()
{
    fieldTypes();
    embeddedBlocks();
    exifSubDirectory();
    joiningNames();
    nextDirectoryLink();
    xmpEntry();
    emptyCounts();
    unknownTypesWithHugeCounts();
    return finish();
}
