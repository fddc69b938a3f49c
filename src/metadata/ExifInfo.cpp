// Reading one file: its container (JPEG, TIFF or Photoshop), the Photoshop
// resource blocks, the trace and two small helpers.

#include "ExifInfo.h"
#include "ImageContainers.h"
#include "NumberText.h"
#include "ReaderLimits.h"
#include "TextCompare.h"

#include <algorithm>
#include <cmath>

void ExifInfo::ProcessFile(const std::optional<std::filesystem::path> &file)
{
    if (!file) {
        start({});
        ExifError = IPTCError = "No File Supplied";
        return;
    }
    // The trace names the file by its full path, without "." or ".."
    // steps, as a file reference gives it.
    std::error_code error;
    const std::filesystem::path fullPath = std::filesystem::absolute(*file, error).lexically_normal();
    start(error ? file->string() : fullPath.string());
    Instream.emplace();
    if (!Instream->open(*file)) {
        ExifError = IPTCError = "Problem Opening File";
        return;
    }
    processContainer();
}

void ExifInfo::ProcessBytes(std::string bytes, const std::string &name)
{
    start(name);
    Instream.emplace(std::move(bytes));
    processContainer();
}

void ExifInfo::start(const std::string &path)
{
    DebugData = path.empty() ? std::string() : path + "\n";
    DebugLevel = -1;
    ExifDict = {};
    ExifError = "No Exif/Tiff Data found";
    IPTCDict = {};
    IPTCError = "No IPTC Data found";
    openBlocks_.clear();
    valueBudget_ = ReaderLimits::valueBytes;
    entryBudget_ = ReaderLimits::entries;
    traceCut_ = false;
    iptcParts_.clear();
}

void ExifInfo::processContainer()
{
    in().setLittleEndian(false);
    const std::string signature = HexStr(in().read(2));
    if (signature == "FFD8") {
        WriteDebug("---------- JPEG Signature (xFFD8) found");
        IncreaseDebugLevel("JPEG");
        ProcessJPEG();
    } else if (signature == "4949" || signature == "4D4D") {
        WriteDebug("---------- TIFF Signature (x" + signature + ") found");
        IncreaseDebugLevel("TIFF");
        in().setPosition(0);
        ProcessTIFF();
    } else {
        in().setPosition(0);
        if (sameText(in().read(4), "8BPS")) {
            WriteDebug("---------- PSD Signature ('8BPS') found");
            IncreaseDebugLevel("PSD");
            ProcessPSD();
        } else if (!(ReadPngWebpHeif && processImageContainer(*this))) {
            ExifError = "Not a valid JPEG, TIFF or PSD file";
        }
    }
}

void ExifInfo::ProcessJPEG()
{
    while (!in().atEnd()) {
        // Segment: marker (2), length L (2, counting itself), L - 2 bytes
        const std::string marker = HexStr(in().read(2));
        in().setLittleEndian(false);
        const int64_t length = in().readUInt16();
        if (length < 2) {
            WriteDebug("---------- Segment " + marker + " : length " + numberText(length)
                       + " is below 2 : walk ends");
            return;
        }
        const int64_t data = in().position();
        const int64_t next = data + length - 2;

        if (marker == "FFE1") {
            if (sameText(in().read(4), "Exif")) {
                IncreaseDebugLevel("APP1=Exif");
                WriteDebug("---------- Exif : Exif JPEG Segment : Starts at byte "
                           + numberText(in().position() - 8));
                in().skip(2);
                ExifError.clear();
                ProcessTIFF();
                DecreaseDebugLevel();
            } else {
                IncreaseDebugLevel("APP1=XMP");
                WriteDebug("---------- XMP : XMP JPEG Segment : Starts at byte "
                           + numberText(in().position() - 8));
                // The packet follows the namespace identifier and its zero byte.
                in().setPosition(data);
                while (in().position() < next && in().readByte() > 0) {
                }
                XMPMetadata = in().read(next - in().position());
                DecreaseDebugLevel();
            }
        } else if (marker == "FFED") {
            IncreaseDebugLevel("APP13=IPTC");
            WriteDebug("---------- IPTC : IPTC JPEG Segment : Starts at byte "
                       + numberText(data - 4));
            IPTCError.clear();
            // Skip the identifier ("Photoshop 3.0") up to its zero byte.
            int last = 9999;
            while (in().position() <= next && last > 0)
                last = in().readByte();
            if (in().position() < next)
                Process8BIM(static_cast<int32_t>(next));
            DecreaseDebugLevel();
        } else if (marker == "FFDA") {
            return; // start of scan: the image data follows
        }
        in().setPosition(next);
    }
}

void ExifInfo::ProcessPSD()
{
    // After the signature: the rest of the header (22), the colour mode data
    // length (4) and data, the image resources length (4) and resources.
    in().skip(22);
    in().skip(in().readUInt32());
    const int64_t resources = in().readUInt32();
    Process8BIM(static_cast<int32_t>(in().position() + resources));
}

void ExifInfo::Process8BIM(int32_t endPosition)
{
    if (!enterBlock(Block::Resources, in().position(), "Photoshop 8BIM Image Resource Blocks"))
        return;
    IncreaseDebugLevel("8BIM");
    WriteDebug("---------- Photoshop 8BIM Image Resource Blocks : Start at byte "
               + numberText(in().position() - 2));
    const bool wasLittleEndian = in().littleEndian();
    in().setLittleEndian(false);

    while (true) {
        // Block: "8BIM" (4), id (2), name as a length byte and text padded
        // to an even size, data size S (4), data padded to an even size
        if (!sameText(in().read(4), "8BIM")) {
            IPTCError = "Photoshop Image Resource blocks found, but not in expected format - 8BIM "
                        "block not found";
            in().setLittleEndian(wasLittleEndian);
            DecreaseDebugLevel();
            leaveBlock();
            return;
        }
        const std::string id = HexStr(in().read(2));
        int nameLength = std::max(in().readByte(), 0);
        if (nameLength % 2 == 0)
            ++nameLength;
        in().skip(nameLength);
        int64_t size = in().readUInt32(); // unsigned: never moves the walk backwards
        if (size % 2 != 0)
            ++size;
        const int64_t data = in().position();
        // Bytes of a block past the end of what holds it (the segment, the
        // section, the TIFF value) are read while the value budget pays for
        // them: many entries or segments can lead to blocks that claim the
        // rest of the file, and reading it for each would take hours.
        const int64_t inside = std::max<int64_t>(endPosition - data, 0);
        const int64_t outside = std::max<int64_t>(std::min(size, in().length() - data) - inside, 0);
        if (outside > valueBudget_) {
            WriteDebug("---------- Photoshop 8BIM Image Resource Block (x" + id + ") : its "
                       + numberText(outside) + " bytes past byte " + numberText(data + inside - 1)
                       + " exceed what one file may hold : not read");
            size = inside;
        } else {
            valueBudget_ -= outside;
        }

        if (id == "0404") {
            WriteDebug("---------- IPTC : Photoshop 8BIM Image Resource Block (x0404) : Starts at byte "
                       + numberText(data - 2));
            ProcessIPTC(static_cast<int32_t>(data + size));
            IPTCError.clear();
        } else if (id == "0422") {
            WriteDebug("---------- Exif : Photoshop 8BIM Image Resource Block (x0422) : Starts at byte "
                       + numberText(data - 2));
            ProcessTIFF();
            in().setLittleEndian(false);
            in().setPosition(data + size);
        } else if (id == "0424") {
            WriteDebug("---------- XMP : Photoshop 8BIM Image Resource Block (x0424) : Starts at byte "
                       + numberText(data - 2));
            XMPMetadata = in().read(size);
        } else {
            in().setPosition(data + size);
        }

        if (in().atEnd() || in().position() >= endPosition) {
            WriteDebug("---------- Photoshop 8BIM Image Resource Blocks : End at byte "
                       + numberText(in().position() - 1));
            DecreaseDebugLevel();
            in().setLittleEndian(wasLittleEndian);
            leaveBlock();
            return;
        }
    }
}

// Refuses a block that is already being read (a file whose offsets point
// back into itself) or that is nested too deeply.
bool ExifInfo::enterBlock(Block kind, int64_t position, std::string_view what)
{
    const bool open = std::find(openBlocks_.begin(), openBlocks_.end(), std::pair(kind, position))
                      != openBlocks_.end();
    if (open || openBlocks_.size() >= ReaderLimits::nesting) {
        WriteDebug("---------- " + std::string(what) + " at byte " + numberText(position)
                   + (open ? " : already being read, not followed"
                           : " : nested too deeply, not followed"));
        return false;
    }
    openBlocks_.emplace_back(kind, position);
    return true;
}

void ExifInfo::leaveBlock()
{
    openBlocks_.pop_back();
}

void ExifInfo::WriteDebug(std::string_view text)
{
    static const std::string cutLine = " ---------- the trace is cut here : it would be longer than "
                                       + numberText(int64_t{ReaderLimits::traceBytes}) + " bytes\n";
    if (traceCut_)
        return;
    std::string line;
    for (int32_t i = 0; i <= DebugLevel && i < static_cast<int32_t>(DebugLevelString.size()); ++i)
        line.append(DebugLevelString[i]).append("/");
    line.append(" ").append(text).append("\n");
    if (DebugData.size() + line.size() + cutLine.size() > ReaderLimits::traceBytes) {
        DebugData.append(cutLine);
        traceCut_ = true;
        return;
    }
    DebugData.append(line);
}

// A value as its trace line shows it: a long one is cut short, as a
// hostile file can make every entry show the same large value.
std::string ExifInfo::traceValue(std::string_view value)
{
    if (value.size() <= ReaderLimits::traceValueBytes)
        return std::string(value);
    return std::string(value.substr(0, ReaderLimits::traceValueBytes)).append(" [...]");
}

void ExifInfo::IncreaseDebugLevel(std::string_view name)
{
    ++DebugLevel;
    DebugLevelString.resize(DebugLevel + 1);
    DebugLevelString.back() = name;
}

void ExifInfo::DecreaseDebugLevel()
{
    if (DebugLevel > 0) {
        --DebugLevel;
        DebugLevelString.resize(DebugLevel + 1);
    }
}

std::string ExifInfo::HexStr(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 15]);
    }
    return text;
}

double ExifInfo::Round(double x, int32_t digits)
{
    const double m = std::pow(10.0, std::max(digits, 0));
    return std::floor(x * m + 0.5) / m;
}
