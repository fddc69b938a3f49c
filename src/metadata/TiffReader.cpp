// TIFF headers, directories and their entries.

#include "ExifInfo.h"
#include "NumberText.h"
#include "TextCompare.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

struct FieldType
{
    const char *name;
    int size; // bytes per value
};

constexpr FieldType fieldTypes[] = {
    {"Unsigned Byte", 1},     {"Ascii String", 1}, {"Unsigned Short", 2}, {"Unsigned Long", 4},
    {"Unsigned Rational", 8}, {"Signed Byte", 1},  {"Undefined", 1},      {"Signed Short", 2},
    {"Signed Long", 4},       {"Signed Rational", 8}, {"Single Float", 4}, {"Double Float", 8},
};

const FieldType *fieldType(int32_t type)
{
    return type >= 1 && type <= 12 ? &fieldTypes[type - 1] : nullptr;
}

const char *const columnHeader =
    "TagNo(hex) # [Name] # Type * NoOf # Numerator(0) Denominator(0) # FormattedString";

// "x" and the tag number in four hex digits, as the trace shows a tag.
std::string tagHex(int32_t tag)
{
    const char bytes[] = {static_cast<char>(tag >> 8), static_cast<char>(tag)};
    return std::string("x").append(ExifInfo::HexStr(std::string_view(bytes, 2)));
}

double readNumber(ByteStream &in, int32_t type)
{
    switch (type) {
    case 1:
        return std::max(in.readByte(), 0);
    case 3:
        return in.readUInt16();
    case 4:
        return in.readUInt32();
    case 6:
        return static_cast<int8_t>(std::max(in.readByte(), 0));
    case 8:
        return static_cast<int16_t>(in.readUInt16());
    case 9:
        return static_cast<int32_t>(in.readUInt32());
    case 11:
        return std::bit_cast<float>(in.readUInt32());
    default:
        return std::bit_cast<double>(in.readUInt64());
    }
}

// A value used as an offset, as a position that stays defined however
// hostile the value; positions outside the file read as nothing.
int64_t offsetFrom(double value)
{
    constexpr double limit = 1e15;
    if (!(std::abs(value) < limit))
        return -1;
    return static_cast<int64_t>(value);
}

} // namespace

void ExifInfo::ProcessTIFF()
{
    const int64_t header = in().position();
    if (!enterBlock(Block::TiffHeader, header, "TIFF/Exif Block"))
        return;
    WriteDebug("---------- TIFF/Exif Block : Starts at byte " + numberText(header));
    ExifError.clear();
    ExifBase = static_cast<int32_t>(header);

    // Header: byte order "II" or "MM" (2), 42 (2), offset of IFD0 (4)
    const std::string order = in().read(2);
    if (sameText(order, "II")) {
        in().setLittleEndian(true);
    } else if (sameText(order, "MM")) {
        in().setLittleEndian(false);
    } else {
        ExifError = "Not a valid JPEG or TIFF";
        leaveBlock();
        return;
    }
    if (in().readUInt16() != 42) {
        ExifError = "No valid Tiff 42 marker (002A/2A00)";
        leaveBlock();
        return;
    }
    const uint32_t ifd0 = in().readUInt32();
    in().setPosition(int64_t{ExifBase} + ifd0);

    const int64_t directory = in().position();
    if (enterBlock(Block::Directory, directory, "IFD0")) {
        const int count = in().readUInt16();
        IncreaseDebugLevel("IFD0");
        WriteDebug("---------- IFD0 : starts at byte " + numberText(in().position()));
        WriteDebug("---------- IFD0 " + numberText(int64_t{count}) + " entries : start at byte "
                   + numberText(in().position()));
        WriteDebug(columnHeader);
        readEntries(count);
        WriteDebug("---------- IFD0 : ends at byte " + numberText(in().position() - 1));
        if (in().readUInt32() != 0)
            WriteDebug("---------- IFD1 : Link points to byte " + numberText(in().position()));
        DecreaseDebugLevel();
        leaveBlock();
    }
    leaveBlock();
}

// Reads up to `count` entries of a directory from the current position.
void ExifInfo::readEntries(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!in().has(12)) {
            WriteDebug("---------- entry at byte " + numberText(in().position())
                       + " is not in the file : directory ends");
            return;
        }
        if (entryBudget_ == 0) {
            WriteDebug("---------- too many directory entries in this file : directory ends");
            return;
        }
        --entryBudget_;
        ProcessTag();
    }
}

void ExifInfo::ProcessTag()
{
    // Entry: tag (2), field type (2), value count (4), value or offset (4)
    const int64_t entry = in().position();
    const uint16_t tag = in().readUInt16();
    const uint16_t type = in().readUInt16();
    const uint32_t count = in().readUInt32();
    if (!admitEntry(tag, type, count)) {
        in().setPosition(entry + 12);
        return;
    }
    TagNo = tag;
    TagType = type;
    TagComp = static_cast<int32_t>(count);

    ReadType();
    SpecificTagProcess();
    storeEntry();
    WriteDebug(tagHex(TagNo) + " # " + TagName + " # " + numberText(TagType) + "="
               + TagFormat + " * " + numberText(TagComp) + " # "
               + numberText(TagValue.empty() ? 0.0 : TagValue[0]) + " "
               + numberText(TagBottom.empty() ? 0 : TagBottom[0]) + " # " + traceValue(TagString) + " ");
}

// Checks an entry's size before anything is read or allocated for it. An
// unknown type has no values to read or hold, whatever its count, so it
// always passes.
bool ExifInfo::admitEntry(uint16_t tag, uint16_t type, uint32_t count)
{
    const FieldType *field = fieldType(type);
    if (field == nullptr)
        return true;
    const int64_t size = int64_t{field->size} * count;
    // TagValue and TagBottom hold one element per value.
    const int64_t cost = std::max<int64_t>(size, count);
    if (count <= uint32_t{std::numeric_limits<int32_t>::max()} && cost <= in().length()
        && cost <= valueBudget_) {
        valueBudget_ -= cost;
        return true;
    }
    WriteDebug(tagHex(tag) + " # entry skipped : " + numberText(int64_t{count})
               + " values of type " + numberText(int32_t{type})
               + (cost > in().length() ? " are larger than the file"
                                       : " exceed what one file may hold"));
    return false;
}

void ExifInfo::ReadType()
{
    int64_t size = 0;
    const FieldType *field = fieldType(TagType);
    if (field != nullptr) {
        TagFormat = field->name;
        size = field->size;
    }
    if (TagNo == 0x83BB) {
        // IPTC data is a run of bytes, whatever type the writer gave it.
        TagComp = static_cast<int32_t>(TagComp * size);
        TagType = 7;
        TagFormat = "Undefined";
        size = 1;
    }
    const int64_t total = size * TagComp;

    // Values of up to 4 bytes sit in the value field, larger ones at an
    // offset from the TIFF header.
    const int64_t valueField = in().position();
    if (total > 4) {
        const auto offset = static_cast<int32_t>(in().readUInt32());
        in().setPosition(int64_t{ExifBase} + offset);
    }
    TagString.clear();
    TagUndefined.clear();
    // Values of an unknown type are all 0; none are held, as its count may
    // be anything.
    const auto values = field != nullptr ? static_cast<size_t>(std::max(TagComp, 0)) : 0;
    TagValue.assign(values, 0.0);
    TagBottom.assign(values, 0);

    readValues(total);
    in().setPosition(valueField + 4);
}

void ExifInfo::readValues(int64_t total)
{
    if (TagNo == 0x83BB) {
        TagString = "See IPTC data";
        WriteDebug("x83BB # IPTC metadata # embedded in Exif/Tiff data ...");
        ProcessIPTC(static_cast<int32_t>(in().position() + total));
        WriteDebug("x83BB # IPTC metadata # ... end of embedded data");
        return;
    }
    if (TagNo == 0x8649) {
        TagString = "See IPTC data";
        WriteDebug("x8649 # Photoshop Image Resource Blocks # embedded in Exif/Tiff data ...");
        Process8BIM(static_cast<int32_t>(in().position() + total));
        WriteDebug("x8649 # Photoshop Image Resource Blocks # ... end of embedded data");
        return;
    }

    switch (TagType) {
    case 2: {
        // The text ends at its first zero byte; without one it is all
        // `count` bytes, as some cameras write it.
        std::string text = in().read(total);
        text.resize(std::min(text.find('\0'), text.size()));
        TagString = std::move(text);
        break;
    }
    case 7:
        TagUndefined = in().read(total);
        TagString = "&h" + HexStr(TagUndefined);
        break;
    case 5:
    case 10:
        for (size_t i = 0; i < TagValue.size(); ++i) {
            const uint32_t top = in().readUInt32();
            TagValue[i] = TagType == 5 ? double(top) : double(static_cast<int32_t>(top));
            TagBottom[i] = static_cast<int32_t>(in().readUInt32());
            if (i > 0)
                TagString += ", ";
            TagString += numberText(TagValue[i]) + "/" + numberText(TagBottom[i]);
        }
        break;
    case 1:
    case 3:
    case 4:
    case 6:
    case 8:
    case 9:
    case 11:
    case 12:
        for (size_t i = 0; i < TagValue.size(); ++i) {
            TagValue[i] = readNumber(in(), TagType);
            if (i > 0)
                TagString += TagType == 9 ? "; " : ", ";
            TagString += numberText(TagValue[i]);
        }
        break;
    default:
        break;
    }
}

// The EXIF sub-directory, read in the middle of its IFD0 entry; its entries
// overwrite the current-entry registers, so the IFD0 entry is afterwards
// stored with the last sub-entry's name and text.
void ExifInfo::readExifSubIFD()
{
    const int64_t resume = in().position();
    in().setPosition(int64_t{ExifBase} + offsetFrom(TagValue.empty() ? 0 : TagValue[0]));
    const int64_t directory = in().position();
    if (enterBlock(Block::Directory, directory, "Exif SubIFD")) {
        IncreaseDebugLevel("SubIFD");
        WriteDebug("---------- Exif SubIFD : starts at byte " + numberText(directory));
        const int count = in().readUInt16();
        WriteDebug("---------- Exif SubIFD " + numberText(int64_t{count})
                   + " entries : start at byte " + numberText(in().position()));
        WriteDebug(columnHeader);
        readEntries(count);
        WriteDebug("---------- Exif SubIFD : ends at byte " + numberText(in().position() - 1));
        DecreaseDebugLevel();
        WriteDebug("---------- Continuing with entries for IFD0");
        leaveBlock();
    }
    in().setPosition(resume);
}

void ExifInfo::storeEntry()
{
    if (TagName.empty())
        return;
    std::string *stored = ExifDict.find(TagName);
    if (stored == nullptr || stored->empty())
        ExifDict.setValue(TagName, TagString);
    else if (!sameText(*stored, TagString))
        stored->append("; ").append(TagString);
}

// The bytes of an XMP entry: type 7 by the standard, but often written as
// type 1, which keeps its bytes only as numbers.
std::string ExifInfo::xmpBytes() const
{
    if (TagType == 7)
        return TagUndefined;
    std::string bytes;
    if (TagType == 1) {
        for (const double v : TagValue)
            bytes.push_back(static_cast<char>(static_cast<unsigned char>(v)));
    }
    return bytes;
}
