// IPTC-NAA (IIM) datasets of the application record.

#include "ExifInfo.h"
#include "NumberText.h"
#include "TextCompare.h"

#include <string>
#include <vector>

namespace {

// One row of the table below: an application-record dataset number and the name it is stored and
// traced under.
struct DatasetName
{
    int number;
    const char *name;
};

// Only these dataset numbers get a name; any other number, such as 0, is traced with an empty name
// and never reaches IPTCDict.
constexpr DatasetName datasetNames[] = {
    {5, "Object Name"},
    {10, "Urgency"},
    {15, "Category"},
    {20, "Supplemental Category"},
    {25, "Keywords"},
    {40, "Special Instruction"},
    {55, "Date Created"},
    {80, "By-line"},
    {85, "By-line Title"},
    {90, "City"},
    {95, "Province/State"},
    {101, "Country/Primary"},
    {103, "Original Transmission Reference"},
    {105, "Headline"},
    {110, "Credit"},
    {115, "Source"},
    {116, "Copyright Notice"},
    {120, "Caption/Abstract"},
    {122, "Writer/Editor"},
};

// This is a linear search of the table, returning an empty name when the number is not listed.
std::string datasetName(int number)
{
    for (const auto &row : datasetNames) {
        if (row.number == number)
            return row.name;
    }
    return {};
}

// The parts of a text split at "; ", in lower case; an empty text is one
// empty part.
std::vector<std::string> lowerParts(const std::string &text)
{
    std::vector<std::string> parts;
    size_t from = 0;
    // For example, "Red; blue" gives "red" and "blue", while "red;blue" has no "; " and stays the
    // single part "red;blue".
    for (size_t at; (at = text.find("; ", from)) != std::string::npos; from = at + 2)
        parts.push_back(lowerCase(std::string_view(text).substr(from, at - from)));
    parts.push_back(lowerCase(std::string_view(text).substr(from)));
    return parts;
}

} // namespace

// The datasets are read big-endian from the current position up to endPosition, and every exit
// goes through finish so the caller's byte order and trace level come back.
void ExifInfo::ProcessIPTC(int32_t endPosition)
{
    IncreaseDebugLevel("IPTC");
    WriteDebug("---------- IPTC : 1C02 Data Block : Starts at byte "
               + numberText(in().position() - 2));
    WriteDebug("TagNumber : Tag Name : Tag Value");
    const bool wasLittleEndian = in().littleEndian();
    in().setLittleEndian(false);
    // A null error leaves IPTCError as it was, while an empty text clears it, which only the
    // normal end at endPosition does.
    const auto finish = [&](const char *error) {
        if (error != nullptr)
            IPTCError = error;
        in().setLittleEndian(wasLittleEndian);
        DecreaseDebugLevel();
    };

    while (true) {
        if (in().position() >= endPosition) {
            WriteDebug("---------- IPTC : 1C02 Data Block : Ends at byte "
                       + numberText(in().position() - 1));
            return finish("");
        }
        // Dataset: 0x1C (1), record (1), dataset number (1), length L (2), L bytes
        int byte = in().readByte();
        if (byte == 0)
            return finish(nullptr); // zero padding ends the block
        if (byte != 0x1C)
            return finish("1C02 marker missing (1)");
        int record = in().readByte();
        // A record byte of 0 means the next three bytes are skipped, after which a zero byte ends
        // the block and anything but 1C 02 is an error.
        if (record == 0) {
            WriteDebug("???? : Skipping 1C 00 00 00 00 possibly added by PixVue");
            in().skip(3);
            byte = in().readByte();
            if (byte == 0)
                return finish(nullptr);
            if (byte != 0x1C)
                return finish("1C02 marker missing (2)");
            if (in().readByte() != 2)
                return finish("1C02 marker missing (3)");
            record = 2;
        } else if (record < 0) {
            return finish("1C02 marker missing (4)");
        }

        // The dataset number and the two-byte length must both be in the file before they are
        // read.
        if (!in().has(3)) {
            WriteDebug("---------- IPTC : dataset header runs past the end of the file");
            return finish(nullptr);
        }
        const int number = in().readByte();
        const int64_t length = in().readUInt16();
        // The length is compared in 64 bits against both the block end and the file; a length of 0
        // gives an empty value.
        if (length > int64_t{endPosition} - in().position() || !in().has(length)) {
            WriteDebug(numberText(int64_t{number}) + " : " + numberText(length)
                       + " bytes run past the end of the block or file");
            return finish(nullptr);
        }
        std::string value = in().read(length);

        // Other records, such as the envelope record 1 with its character
        // set, are not ours to show, but the application record may follow.
        if (record != 2) {
            WriteDebug(numberText(int64_t{record}) + ":" + numberText(int64_t{number})
                       + " : record " + numberText(int64_t{record}) + " skipped");
            continue;
        }
        const std::string name = datasetName(number);
        if (!name.empty())
            storeIPTC(name, value);
        // Dataset 0 is not in the table, so its bytes only appear in the trace, as hex.
        if (number == 0)
            value = "IIM Version &h" + HexStr(value);
        WriteDebug(numberText(int64_t{number}) + " : " + name + " : " + traceValue(value));
    }
}

// Keeps each distinct value of a name once, joined with "; ".
void ExifInfo::storeIPTC(const std::string &name, const std::string &value)
{
    // iptcParts_ keeps the lower-case parts of each stored text. Suppose the stored text is
    // "Paris". A new "PARIS" is dropped, while "Rome" is appended to give "Paris; Rome".
    std::string *stored = IPTCDict.find(name);
    auto &parts = iptcParts_[name];
    // An empty stored text is replaced rather than appended to, and its old parts are cleared.
    if (stored == nullptr || stored->empty()) {
        IPTCDict.setValue(name, value);
        parts.clear();
    } else if (parts.contains(lowerCase(value))) {
        return;
    } else {
        stored->append("; ").append(value);
    }
    // The new value's parts are added, so a later value equal to any one of them is dropped.
    for (auto &part : lowerParts(value))
        parts.insert(std::move(part));
}
