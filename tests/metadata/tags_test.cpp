// Names and readable texts of directory entries, the flash bits and the
// number-to-text conversion of value texts.

#include "Check.h"
#include "Fixtures.h"

#include "ExifInfo.h"
#include "NumberText.h"

#include <limits>

namespace {

// A big-endian builder shared by all cases. Each entry is read from a directory of its own.
const Tiff mm(false);

// Keeps the 32-bit pattern, so -1 becomes 0xFFFFFFFF, which the signed rational type 10 reads back
// as -1.
uint32_t negative(int32_t v)
{
    return static_cast<uint32_t>(v);
}

// Each row holds one entry, the name it is stored under and its readable text. A code with no name
// is stored as Unknown and its hex code, with the raw value as text. An unlisted value falls back
// to its number, often followed by Not Known.
void interpretation()
{
    // The APEX rows work by powers of two. ShutterSpeedValue 8 gives 1/2^8 = 1/256 sec and -1
    // gives 2 sec; ApertureValue 5 gives √2^5 ≈ 5.66, and MaxApertureValue 3 gives √2^3 ≈ 2.83. A
    // zero denominator gives a ? text for most rational tags, but FocalLength and YResolution show
    // the plain fraction and DigitalZoomRatio shows inf. ExposureTime 10/30 keeps three places
    // (0.333), while CompressedBitsPerPixel 5/3 keeps full precision.
    const struct
    {
        Entry entry;
        std::string name;
        std::string text;
    } cases[] = {
        {mm.longs(0x00FE, {0}), "NewSubFileType", "Main Image"},
        {mm.longs(0x00FE, {1}), "NewSubFileType",
         "1 - bit values indicate type of imagegenerally within a multi image file"},
        {mm.shorts(0x0103, {6}), "Compression", "JPEG 'old style'"},
        {mm.shorts(0x0103, {99}), "Compression", "99 Not Known"},
        {mm.ascii(0x010F, "Cam"), "Maker", "Cam"},
        {mm.shorts(0x0112, {6}), "Orientation", "90 deg CCW"},
        {mm.shorts(0x0112, {9}), "Orientation", "9"},
        {mm.shorts(0x0115, {3}), "SamplesPerPixel", "3 e.g. RGB"},
        {mm.shorts(0x0115, {4}), "SamplesPerPixel", "4"},
        {mm.rational(0x011A, 72, 1), "XResolution", "72"},
        {mm.rational(0x011B, 300, 0), "YResolution", "300/0"},
        {mm.shorts(0x0128, {2}), "ResolutionUnit", "inch"},
        {mm.shorts(0x0128, {1}), "ResolutionUnit", "1 Not Known"},
        {mm.shorts(0x0213, {2}), "YCbCrPositioning", "Co-sited"},
        {mm.rational(0x829A, 1, 200), "ExposureTime", "1/200sec"},
        {mm.rational(0x829A, 10, 1), "ExposureTime", "10sec"},
        {mm.rational(0x829A, 10, 30), "ExposureTime", "0.333sec"},
        {mm.rational(0x829A, 1, 0), "ExposureTime", "? 1/0sec"},
        {mm.rational(0x829D, 28, 10), "FNumber", "F2.8"},
        {mm.rational(0x829D, 0, 0), "FNumber", "? F0/0"},
        {mm.shorts(0x8822, {0}), "ExposureProgram", "Not Defined"},
        {mm.shorts(0x8822, {3}), "ExposureProgram", "Aperture Priority"},
        {mm.shorts(0x8827, {100}), "ISOSpeedRating", "ISO100"},
        {mm.bytes(0x9000, 7, "0220"), "ExifVersion", "0220"},
        {mm.bytes(0x9101, 7, std::string("\1\2\3\0", 4)), "ComponentsConfiguration", "Y Cb Cr "},
        {mm.rational(0x9102, 5, 3), "CompressedBitsPerPixel", "1.6666666666666667"},
        {mm.rational(0x9201, 8, 1, 10), "ShutterSpeedValue", "1/256sec"},
        {mm.rational(0x9201, 0, 1, 10), "ShutterSpeedValue", "1sec"},
        {mm.rational(0x9201, negative(-1), 1, 10), "ShutterSpeedValue", "2sec"},
        {mm.rational(0x9201, 1, 1, 10), "ShutterSpeedValue", "0.5sec"},
        {mm.rational(0x9201, 1, 0, 10), "ShutterSpeedValue", "? 1/0"},
        {mm.rational(0x9202, 5, 1), "ApertureValue", "F5.66"},
        {mm.rational(0x9202, 5, 0), "ApertureValue", "? 5/0"},
        {mm.rational(0x9203, 1, negative(-1), 10), "BrightnessValue", "Unknown"},
        {mm.rational(0x9203, 33, 100, 10), "BrightnessValue", "+0.33EV"},
        {mm.rational(0x9203, 0, 1, 10), "BrightnessValue", "0EV"},
        {mm.rational(0x9203, 1, 0, 10), "BrightnessValue", "? 1/0EV"},
        {mm.rational(0x9204, negative(-2), 3, 10), "ExposureBiasValue", "-0.67EV"},
        {mm.rational(0x9205, 3, 1), "MaxApertureValue", "F2.83"},
        {mm.rational(0x9205, 3, 0), "MaxApertureValue", "? F3/0"},
        {mm.rational(0x9206, 5, 2), "SubjectDistance", "2.5m"},
        {mm.shorts(0x9207, {0}), "MeteringMode", "Unknown"},
        {mm.shorts(0x9207, {255}), "MeteringMode", "Unknown"},
        {mm.shorts(0x9207, {5}), "MeteringMode", "Pattern"},
        {mm.shorts(0x9208, {255}), "LightSource", "other light source"},
        {mm.shorts(0x9208, {12}), "LightSource", "Daylight fluorescent (D 5700 – 7100K)"},
        {mm.rational(0x920A, 35, 1), "FocalLength", "35mm"},
        {mm.rational(0x920A, 35, 0), "FocalLength", "35/0mm"},
        {mm.bytes(0x927C, 7, "\x01\xAB"), "MakerNote", "&h01AB"},
        {mm.bytes(0x9C9B, 1, std::string("A\0", 2)), "Title", "65, 0"},
        {mm.shorts(0xA001, {65535}), "ColorSpace", "Uncalibrated"},
        {mm.shorts(0xA001, {1}), "ColorSpace", "sRGB"},
        {mm.shorts(0xA001, {2}), "ColorSpace", "Unknown"},
        {mm.longs(0xA005, {1234}), "ExifInteroperability", "===== IFD Not Interpreted ====="},
        {mm.rational(0xA20E, 4000, 3), "FocalPlaneXResolution", "1333"},
        {mm.shorts(0xA210, {3}), "FocalPlaneResolutionUnit", "cm"},
        {mm.shorts(0xA217, {6}), "SensingMethod", "6 Not Known"},
        {mm.bytes(0xA300, 7, "\x03"), "FileSource", "Digital Still Camera"},
        {mm.bytes(0xA300, 7, "\x02"), "FileSource", "&h02 Not Known"},
        {mm.bytes(0xA301, 7, "\x01"), "SceneType", "Directly Photographed"},
        {mm.ascii(0xA300, "&H03"), "FileSource", "Digital Still Camera"}, // letter case aside
        {mm.ascii(0xA301, "&H01"), "SceneType", "Directly Photographed"},
        {mm.ascii(0xA301, "&H02"), "SceneType", "&H02 Not Known"},
        {mm.rational(0xA404, 0, 100), "DigitalZoomRatio", "Digital Zoom Not Used"},
        {mm.rational(0xA404, 3, 2), "DigitalZoomRatio", "1.5"},
        {mm.rational(0xA404, 3, 0), "DigitalZoomRatio", "inf"},
        {mm.shorts(0xA408, {1}), "Contrast", "Soft"},
        {mm.shorts(0xA40C, {7}), "SubjectDistanceRange", "7 Not Known"},
        {mm.longs(0x8825, {100}), "Unknown(8825)", "100"},
        {mm.shorts(0x0001, {5}), "Unknown(1)", "5"},
        {mm.ascii(0xA420, "id"), "Unknown(A420)", "id"},
    };
    // A fresh reader per case means the dictionary holds only this entry. key(0) checks its name,
    // and the (none) default tells a missing entry from an empty text.
    for (const auto &c : cases) {
        ExifInfo reader;
        reader.ProcessBytes(mm.build({c.entry}), "tags.tif");
        const std::string what = c.name + " " + c.text;
        expect(reader.ExifDict.count() == 1 && reader.ExifDict.key(0) == c.name, "name of " + what);
        expectEqual(reader.ExifDict.lookup(c.name, "(none)"), c.text, what);
    }
}

// Bit 0 gives Fired. Bits 1 and 2 give the strobe return: 7 sets both (Detected), 5 sets bit 2 (No
// Strobe Return). Bits 3 and 4 give the mode: 25 sets both (Auto), 16 sets bit 4 (Compulsory). Bit
// 6 gives Red Eye, and 32, with bit 5 alone, reads as Did Not Fire.
void flash()
{
    const struct
    {
        uint16_t value;
        std::string text;
    } cases[] = {
        {0, "Did Not Fire"},
        {1, "Fired"},
        {7, "Fired,Strobe Return Detected"},
        {5, "Fired,No Strobe Return"},
        {25, "Fired,Auto"},
        {16, "Did Not Fire,Compulsory"},
        {65, "Fired,Red Eye"},
        {32, "Did Not Fire"},
        {95, "Fired,Strobe Return Detected,Auto,Red Eye"},
    };
    for (const auto &c : cases) {
        ExifInfo reader;
        reader.ProcessBytes(mm.build({mm.shorts(0x9209, {c.value})}), "flash.tif");
        expectEqual(reader.ExifDict.lookup("Flash", ""), c.text, "flash " + std::to_string(c.value));
    }
}

// As these rows show, numberText writes the shortest digits that read back to the same double and
// never uses an exponent. So 1e21 is spelled out, -0.0 loses its sign, and 0.1f widened to double
// shows 0.10000000149011612.
void numbers()
{
    const struct
    {
        double value;
        std::string text;
    } cases[] = {
        {72, "72"},
        {2.8, "2.8"},
        {-1.5, "-1.5"},
        {0.00001, "0.00001"},
        {1e21, "1000000000000000000000"},
        {4294967295.0, "4294967295"},
        {1.0 / 3, "0.3333333333333333"},
        {-0.0, "0"},
        {double(0.1f), "0.10000000149011612"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto &c : cases)
        expectEqual(numberText(c.value), c.text, "number text " + c.text);
}

} // namespace

int main()
{
    interpretation();
    flash();
    numbers();
    return finish();
}
