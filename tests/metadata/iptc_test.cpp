// IPTC datasets: names, joining, the ways a block ends, and its errors.

#include "Check.h"
#include "Fixtures.h"

#include "ExifInfo.h"

namespace {

const std::string noIptc = "No IPTC Data found";
const std::string endLine = "---------- IPTC : 1C02 Data Block : Ends at byte";

// Reads `block` as the IPTC entry 0x83BB of a TIFF file, whose count may
// claim more bytes than the block has (they then run past the file).
ExifInfo readIptc(const std::string &block, uint32_t count = 0)
{
    const Tiff mm(false);
    Entry entry = mm.bytes(0x83BB, 7, block);
    if (count != 0)
        entry.count = count;
    ExifInfo reader;
    reader.ProcessBytes(mm.build({entry}), "iptc.tif");
    return reader;
}

void joining()
{
    const struct
    {
        std::vector<std::string> values;
        std::string stored;
    } cases[] = {
        {{"sun", "sea", "sun"}, "sun; sea"},
        {{"sun", "Sun"}, "sun"},
        {{""}, ""},
        {{"sun", ""}, "sun; "},
        {{"sun", "", ""}, "sun; "},
        {{"", "sun"}, "sun"},
        {{"a; b", "b"}, "a; b"},
    };
    for (const auto &c : cases) {
        std::string block;
        for (const std::string &value : c.values)
            block += dataset(2, 25, value);
        const ExifInfo reader = readIptc(block);
        expect(reader.IPTCDict.hasKey("Keywords"), "stored under Keywords");
        expectEqual(reader.IPTCDict.lookup("Keywords", ""), c.stored, "joining");
    }
}

void blockEnds()
{
    const std::string block = dataset(2, 120, "Beach");
    const struct
    {
        const char *what;
        std::string bytes;
        bool endLine;
        std::string error;
    } cases[] = {
        {"ends at its end", block, true, ""},
        {"zero padding", block + std::string(3, '\0'), false, noIptc},
        {"marker missing", block + "A", false, "1C02 marker missing (1)"},
        {"dataset past the block", block + dataset(2, 5, "long title").substr(0, 8), false, noIptc},
        {"PixVue bytes then padding", block + std::string("\x1C\0\0\0\0\0", 6), false, noIptc},
        {"PixVue bytes then no marker", block + std::string("\x1C\0\0\0\0\x41", 6), false,
         "1C02 marker missing (2)"},
        {"PixVue bytes then record 3", block + std::string("\x1C\0\0\0\0\x1C\x03", 7), false,
         "1C02 marker missing (3)"},
    };
    for (const auto &c : cases) {
        const ExifInfo reader = readIptc(c.bytes);
        expectEqual(reader.IPTCDict.lookup("Caption/Abstract", ""), "Beach", c.what);
        expectEqual(reader.IPTCError, c.error, c.what);
        expect((reader.DebugData.find(endLine) != std::string::npos) == c.endLine, c.what);
    }
    // Blocks that claim one byte more than the file holds: the read of the
    // next marker or record byte finds nothing.
    const ExifInfo pastFile = readIptc(block, static_cast<uint32_t>(block.size() + 1));
    expectEqual(pastFile.IPTCError, "1C02 marker missing (1)", "marker past the file");
    const std::string cut = dataset(2, 120, "Beach!") + "\x1C"; // even: no padding after it
    const ExifInfo recordPastFile = readIptc(cut, static_cast<uint32_t>(cut.size() + 1));
    expectEqual(recordPastFile.IPTCError, "1C02 marker missing (4)", "record past the file");
}

void traceLines()
{
    const std::string block = std::string("\x1C\0\0\0\0", 5) + dataset(2, 0, std::string("\0\4", 2))
                            + dataset(2, 62, "20240101") + dataset(2, 25, "sun");
    const ExifInfo reader = readIptc(block);
    expectContains(reader.DebugData,
                   "TIFF/IFD0/IPTC/ TagNumber : Tag Name : Tag Value\n"
                   "TIFF/IFD0/IPTC/ ???? : Skipping 1C 00 00 00 00 possibly added by PixVue\n"
                   "TIFF/IFD0/IPTC/ 0 :  : IIM Version &h0004\n"
                   "TIFF/IFD0/IPTC/ 62 :  : 20240101\n"
                   "TIFF/IFD0/IPTC/ 25 : Keywords : sun\n",
                   "dataset lines");
    expect(reader.IPTCDict.count() == 1, "unnamed datasets are not stored");
}

// Writers that mark IPTC values as UTF-8 put an envelope record dataset
// (1:90) before the application record; the application record is read.
void otherRecords()
{
    const std::string block = dataset(1, 90, "\x1B%G") + dataset(2, 25, "sól") + dataset(2, 120, "Plage");
    const ExifInfo reader = readIptc(block);
    expectEqual(reader.IPTCDict.lookup("Keywords", ""), "sól", "keyword after record 1");
    expectEqual(reader.IPTCDict.lookup("Caption/Abstract", ""), "Plage", "caption after record 1");
    expectEqual(reader.IPTCError, "", "record 1 is no error");
    expectContains(reader.DebugData, "1:90 : record 1 skipped\n", "record 1 in the trace");
}

} // namespace

int main()
{
    joining();
    blockEnds();
    traceLines();
    otherRecords();
    return finish();
}
