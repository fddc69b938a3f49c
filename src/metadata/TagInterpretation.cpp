// Names the current directory entry and turns its value into readable text.

#include "ExifInfo.h"
#include "NumberText.h"
#include "TagNames.h"
#include "TextCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace {

// The base of aperture values: an f-number is sqrt2 raised to the value, so an aperture value of 4
// gives 4.
constexpr double sqrt2 = 1.4142135623730951;

using Choices = std::initializer_list<std::pair<double, const char *>>;

// Compares the double exactly against each choice in order, and the first match wins. No match
// gives nullopt, so the caller either supplies a fallback with value_or or keeps the raw text.
std::optional<std::string> pick(double v, Choices choices)
{
    for (const auto &[value, text] : choices) {
        if (v == value)
            return text;
    }
    return std::nullopt;
}

std::string notKnown(double v)
{
    return numberText(v) + " Not Known";
}

// Formats x after ExifInfo::Round with `digits`. numberText prints the shortest digits that read
// back, so a value rounded to 2 places may still show as "4" rather than "4.00".
std::string rounded(double x, int digits)
{
    return numberText(ExifInfo::Round(x, digits));
}

std::string fNumber(double x)
{
    return std::string("F").append(rounded(x, 2));
}

// A double as a whole number, without overflow for hostile values.
int64_t wholeNumber(double v)
{
    // Just below the int64 maximum (about 9.22e18), so the cast after clamping is always defined.
    // NaN compares false with everything and would pass through std::clamp, so it is caught first
    // and becomes 0.
    constexpr double limit = 9.0e18;
    if (std::isnan(v))
        return 0;
    return static_cast<int64_t>(std::clamp(v, -limit, limit));
}

// Division that rounds toward negative infinity, so the masks below pick bits out of negative
// values as an arithmetic shift would: floorDiv(-3, 2) is -1 - 1 = -2.
int64_t floorDiv(int64_t a, int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Bit 0 chooses fired or not, bits 1-2 the strobe return, bits 3-4 the mode and bit 6 red eye. For
// example 25 is odd, so "Fired,"; floorDiv(25, 2) & 3 is 0, so no return text; floorDiv(25, 8) & 3
// is 3, so "Auto,"; bit 6 is clear. The result is "Fired,Auto".
std::string flashText(double v)
{
    const int64_t f = wholeNumber(v);
    std::string text = f % 2 != 0 ? "Fired," : "Did Not Fire,";
    const int64_t strobe = floorDiv(f, 2) & 3;
    if (strobe == 2)
        text += "No Strobe Return,";
    else if (strobe == 3)
        text += "Strobe Return Detected,";
    const int64_t mode = floorDiv(f, 8) & 3;
    if (mode == 3)
        text += "Auto,";
    else if (mode == 1 || mode == 2)
        text += "Compulsory,";
    if ((floorDiv(f, 64) & 1) != 0)
        text += "Red Eye,";
    // Every piece ends in a comma, and the first piece is always present, so this removes only the
    // final comma.
    text.pop_back();
    return text;
}

// A zero denominator shows the raw text after "? ". A positive result gets an explicit "+". A
// negative one already carries "-" from numberText, and zero shows no sign.
std::string exposureValue(double v, int32_t d, const std::string &raw)
{
    if (d == 0)
        return "? " + raw + "EV";
    const double b = ExifInfo::Round(v / d, 2);
    std::string text = b > 0 ? "+" : "";
    return text.append(numberText(b)).append("EV");
}

// Maps each byte to a component letter and skips bytes of 7 or more. Byte 0 adds nothing, and the
// trailing space is kept: bytes 1, 2, 3, 0 with count 4 give "Y Cb Cr ".
std::string componentsText(const std::string &bytes, int32_t count)
{
    static const char *const names[] = {"", "Y ", "Cb ", "Cr ", "R ", "G ", "B "};
    std::string text;
    // Stops at whichever is smaller, the count or the bytes actually present; a negative count
    // reads nothing.
    for (size_t i = 0; i < bytes.size() && i < static_cast<size_t>(std::max(count, 0)); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < std::size(names))
            text += names[c];
    }
    return text;
}

// raw and undefined are borrowed, so an Entry must not outlive the strings it was built from.
struct Entry
{
    int32_t tag;
    double v;  // first value (numerator)
    int32_t d; // first denominator
    const std::string &raw;
    const std::string &undefined;
    int32_t count;
};

// The readable text of an entry, or nothing when its raw text stays.
std::optional<std::string> interpretedText(const Entry &e)
{
    const double v = e.v;
    const int32_t d = e.d;
    switch (e.tag) {
    // NewSubFileType: 0 is the main image; any other value is shown as its number followed by the
    // fixed note.
    case 0x00FE:
        if (v == 0)
            return "Main Image";
        return numberText(v)
            + " - bit values indicate type of imagegenerally within a multi image file";
    case 0x0103:
        return pick(v, {{1, "No Compression"},
                        {2, "CCITT modified Hufmann RLE"},
                        {3, "CCITT Group 3 fax encoding"},
                        {4, "CCITT Group 4 fax encoding"},
                        {5, "LZW"},
                        {6, "JPEG 'old style'"},
                        {7, "JPEG 'new style'"},
                        {8, "Deflate ('Adobe style')'"},
                        {9, "TIFF-F/FX std .. using ITU-T Rec.T.85 (~JBIG on B&W)"},
                        {10, "TIFF-F/FX std .. using ITU-T Rec.T.43 (~JBIG on colour)"},
                        {32773, "PackBits compression, aka Macintosh RLE"}})
            .value_or(notKnown(v));
    case 0x0106:
        return pick(v, {{0, "WhiteIsZero"},
                        {1, "BlackIsZero"},
                        {2, "RGB"},
                        {3, "Palette colour"},
                        {4, "Transparency Mask"},
                        {5, "Separated, usually CYMK"},
                        {6, "YCbCr"},
                        {8, "CIE L*a*b*"},
                        {9, "CIE L*a*b* = ICC L*a*b*"},
                        {10, "CIE L*a*b* = ITU L*a*b*"},
                        {32803, "CFA (Color Filter Array)"},
                        {34892, "LinearRaw"}})
            .value_or(notKnown(v));
    // Cases whose pick has no value_or (Orientation, SamplesPerPixel, YCbCrPositioning) keep the
    // raw text when the code is not listed. The others show an unlisted code as "<number> Not
    // Known".
    case 0x0112:
        return pick(v, {{1, "Normal (0 deg)"},
                        {2, "Mirrored"},
                        {3, "Upsidedown"},
                        {4, "Upsidedown Mirrored"},
                        {5, "90 deg CW Mirrored"},
                        {6, "90 deg CCW"},
                        {7, "90 deg CCW Mirrored"},
                        {8, "90 deg CW"}});
    case 0x0115:
        return pick(v, {{1, "1 e.g. bilevel, grayscale or palette colour"}, {3, "3 e.g. RGB"}});
    // Resolutions are rationals. A zero denominator returns nullopt, so the raw "n/0" text stays;
    // otherwise the quotient is rounded to a whole number, e.g. 720000/10000 shows as "72".
    case 0x011A:
    case 0x011B:
    case 0xA20E:
    case 0xA20F:
        if (d == 0)
            return std::nullopt;
        return rounded(v / d, 0);
    case 0x011C:
        return pick(v, {{1, "Chunky, e.g. RGBRGB"},
                        {2, "Planar, one component per plane e.g. RRRR...GGGG...BBBB..."}})
            .value_or(notKnown(v));
    case 0x0128:
    case 0xA210:
        return pick(v, {{2, "inch"}, {3, "cm"}}).value_or(notKnown(v));
    case 0x013D:
        return pick(v, {{1, "No prediction scheme used before coding"},
                        {2, "Horizontal differencing"},
                        {3, "Floating Point Horizontal differencing"}})
            .value_or(notKnown(v));
    case 0x0213:
        return pick(v, {{1, "Centered"}, {2, "Co-sited"}});
    case 0x02BC:
        return "See XMPMetadata property";
    // ExposureTime: a numerator of 1 prints the denominator as it is, so 1/250 shows "1/250sec".
    // Other values are divided and rounded to 3 places, so 10/4 shows "2.5sec".
    case 0x829A:
        if (d == 0)
            return "? " + e.raw + "sec";
        if (v == 1)
            return "1/" + numberText(d) + "sec";
        return rounded(v / d, 3) + "sec";
    case 0x829D:
        if (d == 0)
            return "? F" + e.raw;
        return fNumber(v / d);
    case 0x8822:
        return pick(v, {{1, "Manual"},
                        {2, "Normal"},
                        {3, "Aperture Priority"},
                        {4, "Shutter Priority"},
                        {5, "Creative"},
                        {6, "Action"},
                        {7, "Portrait"},
                        {8, "Landscape"}})
            .value_or("Not Defined");
    case 0x8827:
        return "ISO" + numberText(v);
    case 0x9000:
    case 0xA000:
        return e.undefined;
    // ComponentsConfiguration is read from the undefined bytes and the entry count, not from the
    // numeric value.
    case 0x9101:
        return componentsText(e.undefined, e.count);
    case 0x9102:
        if (d == 0)
            return std::nullopt;
        return numberText(v / d);
    // ShutterSpeedValue t gives an exposure time of 2 to the power -t. When t is above 1, this is
    // shown as a reciprocal: t = 8 gives "1/256sec". Otherwise it is shown directly: t = 1 gives
    // "0.5sec" and t = 0 gives "1sec".
    case 0x9201: {
        if (d == 0)
            return "? " + e.raw;
        const double t = v / d;
        if (t > 1)
            return "1/" + rounded(std::pow(2.0, t), 1) + "sec";
        return rounded(std::pow(2.0, -t), 1) + "sec";
    }
    // ApertureValue: 4/1 gives sqrt2^4, which is 4 and shows as "F4"; 5/1 gives 5.657, which shows
    // as "F5.66".
    case 0x9202:
        if (d == 0)
            return "? " + e.raw;
        return fNumber(std::pow(sqrt2, v / d));
    // Only a denominator of exactly -1 reads as Unknown. Any other denominator, zero included,
    // goes through exposureValue.
    case 0x9203:
        if (d == -1)
            return "Unknown";
        return exposureValue(v, d, e.raw);
    case 0x9204:
        return exposureValue(v, d, e.raw);
    case 0x9205:
        if (d == 0)
            return "? F" + e.raw;
        return fNumber(std::pow(sqrt2, v / d));
    // Unlike the other rationals, a zero denominator here shows the raw text with the unit and no
    // "?".
    case 0x9206:
        if (d == 0)
            return e.raw + "m";
        return rounded(v / d, 2) + "m";
    case 0x9207:
        return pick(v, {{1, "Average"},
                        {2, "Center Weighted Average"},
                        {3, "Spot"},
                        {4, "MultiSpot"},
                        {5, "Pattern"},
                        {6, "Partial"}})
            .value_or("Unknown");
    case 0x9208:
        return pick(v, {{0, "Auto"},
                        {1, "Daylight"},
                        {2, "Fluorescent"},
                        {3, "Tungsten (incandescent light)"},
                        {4, "Flash"},
                        {9, "Fine weather"},
                        {10, "Cloudy weather"},
                        {11, "Shade"},
                        {12, "Daylight fluorescent (D 5700 – 7100K)"},
                        {13, "Day white fluorescent (N 4600 – 5400K)"},
                        {14, "Cool white fluorescent (W 3900 – 4500K)"},
                        {15, "White fluorescent (WW 3200 – 3700K)"},
                        {17, "Standard light A"},
                        {18, "Standard light B"},
                        {19, "Standard light C"},
                        {20, "D55"},
                        {21, "D65"},
                        {22, "D75"},
                        {23, "D50"},
                        {24, "ISO studio tungsten"}})
            .value_or("other light source");
    case 0x9209:
        return flashText(v);
    case 0x920A:
        if (d == 0)
            return e.raw + "mm";
        return rounded(v / d, 2) + "mm";
    // -1 and 65535 are the same 16 bits read as signed or unsigned, so both show as Uncalibrated.
    case 0xA001:
        return pick(v, {{1, "sRGB"}, {-1, "Uncalibrated"}, {65535, "Uncalibrated"}})
            .value_or("Unknown");
    // SpecificTagProcess follows no directory for this tag; only this marker text replaces its
    // offset.
    case 0xA005:
        return "===== IFD Not Interpreted =====";
    case 0xA217:
        return pick(v, {{1, "Not defined"},
                        {2, "One-chip color area sensor"},
                        {3, "Two-chip color area sensor"},
                        {4, "Three-chip color area sensor"},
                        {5, "Color sequential area sensor"},
                        {7, "Trilinear sensor"},
                        {8, "Color sequential linear sensor"}})
            .value_or(notKnown(v));
    // The raw text may also be an ASCII value written as "&H03"; like every
    // text comparison of the reader, these ignore letter case.
    case 0xA300:
        if (v == 3 || sameText(e.raw, "&h03"))
            return "Digital Still Camera";
        return e.raw + " Not Known";
    case 0xA301:
        if (v == 1 || sameText(e.raw, "&h01"))
            return "Directly Photographed";
        return e.raw + " Not Known";
    case 0xA401:
        return pick(v, {{0, "Normal"}, {1, "Custom"}}).value_or(notKnown(v));
    case 0xA402:
        return pick(v, {{0, "Auto"}, {1, "Manual"}, {2, "AutoBracket"}}).value_or(notKnown(v));
    case 0xA403:
        return pick(v, {{0, "Auto"}, {1, "Manual"}}).value_or(notKnown(v));
    case 0xA404:
        // A zero denominator with a non-zero numerator shows as "inf".
        if (v == 0)
            return "Digital Zoom Not Used";
        return rounded(v / d, 2);
    case 0xA406:
        return pick(v, {{0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night Scene"}})
            .value_or(notKnown(v));
    case 0xA407:
        return pick(v, {{0, "None"},
                        {1, "Low Gain Up"},
                        {2, "High Gain Up"},
                        {3, "Low Gain Down"},
                        {4, "High Gain Down"}})
            .value_or(notKnown(v));
    case 0xA408:
    case 0xA40A:
        return pick(v, {{0, "Normal"}, {1, "Soft"}, {2, "Hard"}}).value_or(notKnown(v));
    case 0xA409:
        return pick(v, {{0, "Normal"}, {1, "Low Saturation"}, {2, "High Saturation"}})
            .value_or(notKnown(v));
    case 0xA40C:
        return pick(v, {{0, "Unknown"}, {1, "Macro"}, {2, "Close View"}, {3, "Distant View"}})
            .value_or(notKnown(v));
    // Tags with no case here, named or not, keep the raw text built while their values were read.
    default:
        return std::nullopt;
    }
}

// Builds the digits from least significant upward and has no leading zeros. The do-while makes 0
// give "0", 0x1A2 gives "1A2", and a negative TagNo cast to uint32_t gives eight digits.
std::string upperHex(uint32_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

} // namespace

void ExifInfo::SpecificTagProcess()
{
    TagName.clear();
    // Tags outside the 16-bit range, and tags without a name, get "Unknown(hex)" and return early.
    // They get no interpretation, no XMP and no sub-directory.
    const bool tagNumber = TagNo >= 0 && TagNo <= 0xFFFF;
    const char *name = tagNumber ? tagName(static_cast<uint16_t>(TagNo)) : nullptr;
    if (name == nullptr) {
        TagName = "Unknown(" + upperHex(static_cast<uint32_t>(TagNo)) + ")";
        return;
    }
    TagName = name;

    // Only the first value and first denominator drive interpretation. An entry with no held
    // values, because of a zero count or an unknown type, interprets as 0 over 0.
    const Entry entry{TagNo, TagValue.empty() ? 0 : TagValue[0],
                      TagBottom.empty() ? 0 : TagBottom[0], TagString, TagUndefined, TagComp};
    // Interpretation reads TagString through entry.raw, so it must finish before TagString is
    // replaced. Cases that return nullopt leave the raw text in place.
    if (auto text = interpretedText(entry))
        TagString = std::move(*text);

    // readExifSubIFD overwrites the current-entry registers with its own entries, so it runs after
    // this entry's name and text are settled.
    if (TagNo == 0x02BC)
        XMPMetadata = xmpBytes();
    else if (TagNo == 0x8769)
        readExifSubIFD();
}
