// The containers of the other pictures Pictavo writes: PNG chunks, the RIFF
// chunks of WebP and the boxes of HEIF (AVIF). Each walk seeks from block to
// block, checks every length against the file (or the enclosing box) before
// using it, and reads only the blocks that carry EXIF or XMP.

#include "ImageContainers.h"

#include "ExifInfo.h"
#include "NumberText.h"
#include "ReaderLimits.h"
#include "TextCompare.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

std::string decimal(int64_t number)
{
    return numberText(number);
}

void cutShort(ExifInfo &reader, const std::string &what, int64_t position)
{
    reader.WriteDebug("---------- " + what + " at byte " + decimal(position)
                      + " is cut short : walk ends");
}

// The TIFF walk on an EXIF block of `size` bytes. Some writers start the
// block with the identifier of a JPEG segment, "Exif" and two zero bytes.
void processExifBlock(ExifInfo &reader, int64_t data, int64_t size)
{
    ByteStream &in = *reader.Instream;
    in.setPosition(data);
    if (size < 6 || !sameText(in.read(6), std::string("Exif\0\0", 6)))
        in.setPosition(data);
    reader.ProcessTIFF();
}

// ---- PNG

const std::string pngSignature("\x89PNG\r\n\x1A\n", 8);
const std::string xmpKeyword("XML:com.adobe.xmp\0", 18);

// iTXt data: keyword, zero byte, compression flag (1), compression method
// (1), language tag, zero byte, translated keyword, zero byte, text.
// zTXt data: keyword, zero byte, compression method (1), compressed text.
void processPngText(ExifInfo &reader, const std::string &type, int64_t chunk, int64_t data,
                    int64_t size)
{
    ByteStream &in = *reader.Instream;
    const auto keywordSize = static_cast<int64_t>(xmpKeyword.size());
    in.setPosition(data);
    if (size < keywordSize || in.read(keywordSize) != xmpKeyword)
        return;
    reader.IncreaseDebugLevel(type + "=XMP");
    reader.WriteDebug("---------- XMP : PNG " + type + " Chunk : Starts at byte " + decimal(chunk));
    const int64_t end = data + size;
    if (type == "zTXt" || size < keywordSize + 2 || in.readByte() != 0) {
        // Inflating is not for the reader; the packet stays unread.
        reader.WriteDebug("---------- XMP : the packet is compressed : not read");
    } else {
        in.skip(1);
        for (int zeros = 0; zeros < 2 && in.position() < end;) {
            if (in.readByte() == 0)
                ++zeros;
        }
        reader.XMPMetadata = in.read(end - in.position());
    }
    reader.DecreaseDebugLevel();
}

void processPng(ExifInfo &reader)
{
    ByteStream &in = *reader.Instream;
    reader.WriteDebug("---------- PNG Signature (x89504E470D0A1A0A) found");
    reader.IncreaseDebugLevel("PNG");
    // Chunk: data size L (4, big-endian), type (4), data (L), CRC (4)
    for (int64_t chunk = 8; chunk < in.length();) {
        in.setPosition(chunk);
        in.setLittleEndian(false);
        const int64_t size = in.readUInt32();
        const std::string type = in.read(4);
        const int64_t data = chunk + 8;
        if (type.size() < 4 || data > in.length() || size + 4 > in.length() - data) {
            cutShort(reader, "PNG chunk", chunk);
            return;
        }
        if (type == "eXIf") {
            reader.IncreaseDebugLevel("eXIf");
            reader.WriteDebug("---------- Exif : PNG eXIf Chunk : Starts at byte " + decimal(chunk));
            processExifBlock(reader, data, size);
            reader.DecreaseDebugLevel();
        } else if (type == "iTXt" || type == "zTXt") {
            processPngText(reader, type, chunk, data, size);
        } else if (type == "IEND") {
            return;
        }
        chunk = data + size + 4;
    }
}

// ---- WebP

void processWebp(ExifInfo &reader)
{
    ByteStream &in = *reader.Instream;
    reader.WriteDebug("---------- WebP Signature ('RIFF' 'WEBP') found");
    reader.IncreaseDebugLevel("WebP");
    // "RIFF" (4), size of what follows it (4, little-endian), "WEBP" (4),
    // then chunks: type (4), data size S (4), data padded to an even size
    in.setLittleEndian(true);
    in.setPosition(4);
    const int64_t end = std::min(8 + int64_t{in.readUInt32()}, in.length());
    for (int64_t chunk = 12; chunk < end;) {
        in.setPosition(chunk);
        in.setLittleEndian(true);
        const std::string type = in.read(4);
        const int64_t size = in.readUInt32();
        const int64_t data = chunk + 8;
        if (data > end || size > end - data) {
            cutShort(reader, "RIFF chunk", chunk);
            return;
        }
        if (type == "EXIF") {
            reader.IncreaseDebugLevel("EXIF");
            reader.WriteDebug("---------- Exif : WebP EXIF Chunk : Starts at byte " + decimal(chunk));
            processExifBlock(reader, data, size);
            reader.DecreaseDebugLevel();
        } else if (type == "XMP ") {
            reader.IncreaseDebugLevel("XMP");
            reader.WriteDebug("---------- XMP : WebP XMP Chunk : Starts at byte " + decimal(chunk));
            in.setPosition(data);
            reader.XMPMetadata = in.read(size);
            reader.DecreaseDebugLevel();
        }
        chunk = data + size + size % 2;
    }
}

// ---- HEIF

struct Box
{
    std::string type;
    int64_t data; // where the contents start
    int64_t end;
};

// Box: size (4, counting the header), type (4), then a 64-bit size when
// the size is 1; size 0 runs to `limit`, the end of the enclosing box.
std::optional<Box> readBox(ByteStream &in, int64_t start, int64_t limit)
{
    if (start < 0 || limit - start < 8)
        return std::nullopt;
    in.setPosition(start);
    in.setLittleEndian(false);
    uint64_t size = in.readUInt32();
    Box box{in.read(4), start + 8, 0};
    if (size == 1) {
        if (limit - start < 16)
            return std::nullopt;
        size = in.readUInt64();
        box.data += 8;
    } else if (size == 0) {
        size = static_cast<uint64_t>(limit - start);
    }
    if (size < static_cast<uint64_t>(box.data - start) || size > static_cast<uint64_t>(limit - start))
        return std::nullopt;
    box.end = start + static_cast<int64_t>(size);
    return box;
}

// ftyp: major brand (4), minor version (4), compatible brands (4 each).
// Any of the HEIF brands makes the file one of ours to read.
std::optional<std::string> heifBrand(ByteStream &in)
{
    const std::optional<Box> ftyp = readBox(in, 0, in.length());
    if (!ftyp || ftyp->type != "ftyp")
        return std::nullopt;
    in.setPosition(ftyp->data);
    const std::string brands = in.read(std::min<int64_t>(ftyp->end - ftyp->data, 8 + 4 * 64));
    for (size_t i = 0; i + 4 <= brands.size(); i += 4) {
        const std::string brand = brands.substr(i, 4);
        if (i != 4 && (brand == "mif1" || brand == "msf1" || brand == "avif" || brand == "heic"))
            return brands.substr(0, 4);
    }
    return std::nullopt;
}

struct Item
{
    uint32_t id;
    bool exif; // else the XMP packet
};

// An item's first extent, its base offset added.
struct Location
{
    int method;
    int reference;
    int extents;
    uint64_t base;
    uint64_t offset;
    uint64_t length;
};

// The items of type "Exif" and of content type "application/rdf+xml", in
// the order of iinf: version and flags (4), entry count (2, or 4 after
// version 0), infe boxes.
std::vector<Item> metadataItems(ExifInfo &reader, const Box &iinf)
{
    ByteStream &in = *reader.Instream;
    in.setPosition(iinf.data);
    in.setLittleEndian(false);
    const int version = in.readByte();
    in.skip(3);
    const uint32_t count = version == 0 ? in.readUInt16() : in.readUInt32();
    std::vector<Item> items;
    int64_t next = in.position();
    for (uint32_t i = 0; i < count && next < iinf.end; ++i) {
        const std::optional<Box> infe = readBox(in, next, iinf.end);
        if (!infe) {
            cutShort(reader, "HEIF infe box", next);
            break;
        }
        next = infe->end;
        // infe of version 2 or 3: version and flags (4), item id (2, or 4
        // in version 3), protection index (2), item type (4), item name,
        // zero byte, and for the type "mime" the content type, zero byte
        in.setPosition(infe->data);
        const int infeVersion = in.readByte();
        if (infe->type != "infe" || infeVersion < 2 || infeVersion > 3)
            continue;
        in.skip(3);
        const uint32_t id = infeVersion == 2 ? in.readUInt16() : in.readUInt32();
        in.skip(2);
        const std::string type = in.read(4);
        bool xmp = false;
        if (type == "mime") {
            static const std::string xmpType("application/rdf+xml\0", 20);
            const std::string names = in.read(std::min<int64_t>(infe->end - in.position(), 1024));
            const size_t nameEnd = names.find('\0');
            xmp = nameEnd != std::string::npos && names.compare(nameEnd + 1, xmpType.size(), xmpType) == 0;
        }
        if (in.position() > infe->end || (type != "Exif" && !xmp))
            continue;
        if (items.size() == ReaderLimits::metadataItems) {
            reader.WriteDebug("---------- HEIF : more than " + decimal(int64_t{ReaderLimits::metadataItems})
                              + " Exif and XMP items : the others are not read");
            break;
        }
        items.push_back({id, !xmp});
    }
    return items;
}

uint64_t readSized(ByteStream &in, int size)
{
    return size == 4 ? in.readUInt32() : size == 8 ? in.readUInt64() : 0;
}

bool validSize(int size)
{
    return size == 0 || size == 4 || size == 8;
}

// The location of each item in `items`, from iloc: version and flags (4),
// offset and length sizes (4 bits each), base offset and index sizes (4 bits
// each; no index before version 1), item count (2, or 4 in version 2), then
// per item: id (2, or 4 in version 2), construction method (2, its low 4
// bits, from version 1), data reference (2), base offset, extent count (2),
// extents of index, offset and length.
std::vector<std::optional<Location>> itemLocations(ExifInfo &reader, const Box &iloc,
                                                   const std::vector<Item> &items)
{
    ByteStream &in = *reader.Instream;
    std::vector<std::optional<Location>> locations(items.size());
    in.setPosition(iloc.data);
    in.setLittleEndian(false);
    const int version = in.readByte();
    in.skip(3);
    const int sizes = in.readByte();
    const int moreSizes = in.readByte();
    const int offsetSize = sizes >> 4;
    const int lengthSize = sizes & 15;
    const int baseSize = moreSizes >> 4;
    const int indexSize = version > 0 ? moreSizes & 15 : 0;
    if (version < 0 || version > 2 || sizes < 0 || moreSizes < 0 || !validSize(offsetSize)
        || !validSize(lengthSize) || !validSize(baseSize) || !validSize(indexSize)) {
        reader.WriteDebug("---------- HEIF iloc box : version " + decimal(int64_t{version})
                          + " or its field sizes unknown : not read");
        return locations;
    }
    const uint32_t count = version < 2 ? in.readUInt16() : in.readUInt32();
    const int64_t extentSize = indexSize + offsetSize + lengthSize;
    for (uint32_t i = 0; i < count; ++i) {
        const int64_t entry = in.position();
        if (entry >= iloc.end) {
            cutShort(reader, "HEIF iloc entry", entry);
            break;
        }
        const uint32_t id = version < 2 ? in.readUInt16() : in.readUInt32();
        Location location{};
        location.method = version > 0 ? in.readUInt16() & 15 : 0;
        location.reference = in.readUInt16();
        location.base = readSized(in, baseSize);
        location.extents = in.readUInt16();
        if (location.extents > 0) {
            in.skip(indexSize);
            location.offset = readSized(in, offsetSize);
            location.length = readSized(in, lengthSize);
            in.skip((location.extents - 1) * extentSize);
        }
        if (in.position() > iloc.end) {
            cutShort(reader, "HEIF iloc entry", entry);
            break;
        }
        for (size_t k = 0; k < items.size(); ++k) {
            if (items[k].id == id && !locations[k])
                locations[k] = location;
        }
    }
    return locations;
}

// Where a location's bytes are in this file, or why they are not read.
std::string locate(const std::optional<Location> &location, int64_t fileLength, int64_t &start,
                   int64_t &length)
{
    if (!location)
        return "it has no location";
    if (location->method != 0)
        return "construction method " + decimal(int64_t{location->method});
    if (location->reference != 0)
        return "its data is in another file";
    if (location->extents != 1)
        return "it is in " + decimal(int64_t{location->extents}) + " extents";
    const auto size = static_cast<uint64_t>(fileLength);
    if (location->base > size || location->offset > size - location->base)
        return "it is not in the file";
    start = static_cast<int64_t>(location->base + location->offset);
    // A length of 0 runs to the end of the file.
    if (location->length > static_cast<uint64_t>(fileLength - start))
        return "it is not in the file";
    length = location->length == 0 ? fileLength - start : static_cast<int64_t>(location->length);
    return {};
}

// An Exif item: offset of the TIFF header from the end of this field (4,
// big-endian), then the EXIF block.
void processItem(ExifInfo &reader, const Item &item, const std::optional<Location> &location)
{
    ByteStream &in = *reader.Instream;
    const std::string kind = item.exif ? "Exif" : "XMP";
    reader.IncreaseDebugLevel("item=" + kind);
    const std::string what = "---------- " + kind + " : HEIF " + kind + " Item "
                             + decimal(int64_t{item.id});
    int64_t start = 0;
    int64_t length = 0;
    std::string problem = locate(location, in.length(), start, length);
    uint32_t header = 0;
    if (problem.empty() && item.exif) {
        in.setPosition(start);
        in.setLittleEndian(false);
        header = in.readUInt32();
        if (length < 4 || header > length - 4)
            problem = "its TIFF header is not in the item";
    }
    if (!problem.empty()) {
        reader.WriteDebug(what + " : not read : " + problem);
    } else {
        reader.WriteDebug(what + " : Starts at byte " + decimal(start));
        if (item.exif) {
            in.setPosition(start + 4 + header);
            reader.ProcessTIFF();
        } else {
            in.setPosition(start);
            reader.XMPMetadata = in.read(length);
        }
    }
    reader.DecreaseDebugLevel();
}

// meta: version and flags (4), then boxes, among them iinf and iloc.
void processMeta(ExifInfo &reader, const Box &meta)
{
    ByteStream &in = *reader.Instream;
    reader.WriteDebug("---------- HEIF meta Box : Starts at byte " + decimal(meta.data - 8));
    std::optional<Box> iinf;
    std::optional<Box> iloc;
    for (int64_t next = meta.data + 4; next < meta.end;) {
        const std::optional<Box> box = readBox(in, next, meta.end);
        if (!box) {
            cutShort(reader, "HEIF box", next);
            break;
        }
        if (box->type == "iinf" && !iinf)
            iinf = box;
        else if (box->type == "iloc" && !iloc)
            iloc = box;
        next = box->end;
    }
    if (!iinf || !iloc)
        return;
    const std::vector<Item> items = metadataItems(reader, *iinf);
    const std::vector<std::optional<Location>> locations = itemLocations(reader, *iloc, items);
    for (size_t k = 0; k < items.size(); ++k)
        processItem(reader, items[k], locations[k]);
}

void processHeif(ExifInfo &reader, const std::string &brand)
{
    ByteStream &in = *reader.Instream;
    reader.WriteDebug("---------- HEIF Signature ('ftyp' '" + brand + "') found");
    reader.IncreaseDebugLevel("HEIF");
    for (int64_t next = 0; next < in.length();) {
        const std::optional<Box> box = readBox(in, next, in.length());
        if (!box) {
            cutShort(reader, "HEIF box", next);
            return;
        }
        if (box->type == "meta") {
            processMeta(reader, *box);
            return;
        }
        next = box->end;
    }
}

} // namespace

bool processImageContainer(ExifInfo &reader)
{
    ByteStream &in = *reader.Instream;
    in.setPosition(0);
    const std::string head = in.read(12);
    if (head.starts_with(pngSignature)) {
        processPng(reader);
    } else if (head.size() == 12 && head.starts_with("RIFF") && head.ends_with("WEBP")) {
        processWebp(reader);
    } else if (const std::optional<std::string> brand = heifBrand(in)) {
        processHeif(reader, *brand);
    } else {
        return false;
    }
    return true;
}
