// The place a photo was taken, taken out of its information: the GPS
// directory of the EXIF block and the GPS properties of the XMP packet,
// byte for byte, and on a photo tagged by exiftool.

#include "imaging/ExifLocation.h"
#include "imaging/Gradient.h"
#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "imaging/PhotoInformation.h"
#include "imaging/XmpLocation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

namespace {

// A TIFF block written field by field in one byte order.
class Tiff {
public:
    // A true little writes the low byte first; false writes the high byte first.
    explicit Tiff(bool little) : little_(little) {}

    Tiff &u16(quint16 value)
    {
        // For example, u16(42) writes 2A 00 in little-endian order and 00 2A in big-endian order;
        // char() keeps the low eight bits of each shift.
        for (int i = 0; i < 2; ++i)
            bytes_ += char(value >> (little_ ? 8 * i : 8 * (1 - i)));
        return *this;
    }
    Tiff &u32(quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes_ += char(value >> (little_ ? 8 * i : 8 * (3 - i)));
        return *this;
    }
    // Each entry is 12 bytes: tag, type, count, and a four-byte value field. Type 3 is SHORT, 4 is
    // LONG and 5 is RATIONAL in the TIFF numbering.
    Tiff &entry(quint16 tag, quint16 type, quint32 count, quint32 value)
    {
        u16(tag).u16(type).u32(count);
        // A SHORT value stands in the entry's first two bytes.
        return type == 3 && count == 1 ? u16(quint16(value)).u16(0) : u32(value);
    }
    Tiff &zeros(int count)
    {
        bytes_ += QByteArray(count, '\0');
        return *this;
    }
    // The 8-byte header holds the byte-order mark, then 42, then the offset of the first
    // directory.
    Tiff &header(quint32 firstDirectory)
    {
        bytes_ += little_ ? "II" : "MM";
        return u16(42).u32(firstDirectory);
    }
    QByteArray bytes() const { return bytes_; }

private:
    bool little_;
    QByteArray bytes_;
};

constexpr quint16 kOrientation = 0x0112;
constexpr quint16 kGps = 0x8825;
constexpr quint16 kLatitude = 0x0002;

// A first directory at 8 with the orientation and a GPS link (in the order
// asked), the GPS directory at 38 with a latitude whose three rationals lie
// at 56, and 4 more bytes to end the block.
QByteArray blockWithGps(bool little, bool gpsFirst, quint32 gpsAt = 38, quint32 latitudeAt = 56)
{
    Tiff tiff(little);
    // The header fills 0–7, the entry count is at 8, the two entries are at 10 and 22, and the
    // next-directory link is at 34, so the GPS directory starts at 38.
    tiff.header(8).u16(2);
    if (gpsFirst)
        tiff.entry(kGps, 4, 1, gpsAt).entry(kOrientation, 3, 1, 6);
    else
        tiff.entry(kOrientation, 3, 1, 6).entry(kGps, 4, 1, gpsAt);
    tiff.u32(0);
    // The GPS directory has its count at 38, the latitude entry at 40–51 with its count at 44, and
    // a zero link at 52, so the rationals follow at 56–79.
    tiff.u16(1).entry(kLatitude, 5, 3, latitudeAt).u32(0);
    // These are three rationals, each written as a numerator and then a denominator of one.
    tiff.u32(48).u32(1).u32(22).u32(1).u32(48).u32(1);
    // A trailing word at 80 brings the block to 84 bytes, and it must survive the removal
    // unchanged.
    return tiff.u32(0xABCDEF01).bytes();
}

// The same block without the link, the GPS directory and the latitude: the
// first directory keeps its size, its freed entry zeros.
QByteArray blockWithoutGps(bool little)
{
    Tiff tiff(little);
    // With the link gone, the one remaining entry sits at 10, the next-directory link moves to 22,
    // and the freed 12 bytes up to 38 are zero. In the link-first order, this means the
    // orientation entry moves up from 22.
    tiff.header(8).u16(1).entry(kOrientation, 3, 1, 6).u32(0).zeros(12);
    // The GPS directory's 18 bytes (38–55) and the rationals' 24 bytes (56–79) become zeros, so
    // every other offset and the 84-byte total stay as before.
    tiff.zeros(18).zeros(24);
    return tiff.u32(0xABCDEF01).bytes();
}

QByteArray bytesOf(const std::string &text)
{
    // The copy takes an explicit length, so embedded zero bytes survive.
    return QByteArray(text.data(), qsizetype(text.size()));
}

void writeBytes(const QString &path, const std::string &bytes)
{
    // The temporary stream closes when the statement ends, so the file is complete before exiftool
    // opens it.
    std::ofstream(path.toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

const char kExif[] = "http://ns.adobe.com/exif/1.0/";

// A packet around `description`, as XMP writers put it.
QByteArray packet(const QByteArray &description)
{
    // The wrapper does not declare the EXIF namespace; each row declares it where it needs it.
    return "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           + description + "\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
}

} // namespace

class LocationTest : public QObject {
    Q_OBJECT

private slots:
    void exifWithoutLocation_data()
    {
        QTest::addColumn<QByteArray>("tiff");
        QTest::addColumn<QByteArray>("expected");
        for (const bool little : {true, false}) {
            const QString order = little ? "little-endian" : "big-endian";
            // Both entry orders must give the same compacted block.
            QTest::newRow(qPrintable(order + ", link last")) << blockWithGps(little, false) << blockWithoutGps(little);
            QTest::newRow(qPrintable(order + ", link first")) << blockWithGps(little, true) << blockWithoutGps(little);
        }
        // A directory with no GPS link, followed by two trailing bytes, must come back unchanged.
        const QByteArray noGps = Tiff(true).header(8).u16(1).entry(kOrientation, 3, 1, 6).u32(0).u16(7).bytes();
        QTest::newRow("no GPS directory") << noGps << noGps;
        // The link goes; what lies outside the block is not looked for.
        QByteArray linkOnly = blockWithoutGps(true);
        // The link at 5000 points outside the 84 bytes. Only the link entry is removed, and bytes
        // 38–79, copied from the source, stay because nothing inside the block is known to be a
        // GPS directory.
        linkOnly.replace(38, 42, blockWithGps(true, false, 5000).mid(38, 42));
        QTest::newRow("GPS directory past the end") << blockWithGps(true, false, 5000) << linkOnly;
        QByteArray valuesKept = blockWithoutGps(true);
        // The GPS directory at 38 is still found and zeroed. Its latitude offset reaches no bytes
        // inside the block, however, so the rationals at 56–79 stay in place.
        valuesKept.replace(56, 24, blockWithGps(true, false).mid(56, 24));
        QTest::newRow("latitude past the end") << blockWithGps(true, false, 38, 0xFFFFFFF0) << valuesKept;
        QByteArray countPastTheEnd = blockWithGps(true, false);
        // Bytes 44–47 are the latitude entry's count. A count this large puts the values past the
        // block, which gives the same result as the bad offset above.
        countPastTheEnd.replace(44, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
        QTest::newRow("latitude count past the end") << countPastTheEnd << valuesKept;
        // An "Exif" prefix ahead of the byte-order mark is not a TIFF header, and a
        // first-directory offset beyond the 10 bytes leaves nothing to read; both give an empty
        // result.
        QTest::newRow("not TIFF") << QByteArray("Exif\0\0II*\0\x08\0\0\0", 14) << QByteArray();
        QTest::newRow("directory past the end") << QByteArray("II*\0\xFF\xFF\xFF\xFF\x01\0", 10) << QByteArray();
    }

    void exifWithoutLocation()
    {
        QFETCH(QByteArray, tiff);
        QFETCH(QByteArray, expected);
        // The global-scope qualifier picks the library function rather than this slot of the same
        // name.
        QCOMPARE(bytesOf(::exifWithoutLocation(std::string_view(tiff.constData(), size_t(tiff.size())))), expected);
    }

    void xmpWithoutLocation_data()
    {
        QTest::addColumn<QByteArray>("xmp");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray exif = QByteArray(" xmlns:exif='") + kExif + "'";
        // Both GPS attributes go, together with the whitespace before them, whether single or
        // double quoted; the date stays.
        QTest::newRow("attributes") << packet("<rdf:Description rdf:about=''" + exif
                                              + " exif:GPSLatitude='48,22.8N'\n   exif:GPSLongitude=\"4,29.4W\""
                                                " exif:DateTimeOriginal='2024-05-01T10:20:30'/>")
                                    << packet("<rdf:Description rdf:about=''" + exif
                                              + " exif:DateTimeOriginal='2024-05-01T10:20:30'/>");
        // GPS elements go with everything they hold, whether nested or self-closed, but the
        // whitespace between them stays, hence the blank lines expected. exif:Flash is not a GPS
        // property and stays.
        QTest::newRow("elements, with all they hold")
            << packet("<rdf:Description rdf:about=''" + exif
                      + ">\n <exif:GPSLatitude>48,22.8N</exif:GPSLatitude>\n"
                        " <exif:GPSAltitude><rdf:Alt><rdf:li xml:lang='x-default'>12/1</rdf:li></rdf:Alt></exif:GPSAltitude>\n"
                        " <exif:GPSVersionID/>\n <exif:Flash rdf:parseType='Resource'><exif:Fired>False</exif:Fired>"
                        "</exif:Flash>\n</rdf:Description>")
            << packet("<rdf:Description rdf:about=''" + exif
                      + ">\n \n \n \n <exif:Flash rdf:parseType='Resource'><exif:Fired>False</exif:Fired>"
                        "</exif:Flash>\n</rdf:Description>");
        // The prefix e is matched through its binding rather than by its text, and a closing tag
        // with a space before '>' is still recognised.
        QTest::newRow("any prefix bound to the EXIF namespace")
            << packet(QByteArray("<rdf:Description xmlns:e='") + kExif + "' e:GPSAltitude='12/1'><e:GPSSpeed>0</e:GPSSpeed >"
                      + "</rdf:Description>")
            << packet(QByteArray("<rdf:Description xmlns:e='") + kExif + "'></rdf:Description>");
        // A default namespace declared on the element itself puts GPSTrack in the EXIF namespace,
        // while Rating stays.
        QTest::newRow("the default namespace")
            << packet(QByteArray("<rdf:Description><GPSTrack xmlns='") + kExif + "'>90</GPSTrack><Rating>3</Rating>"
                      + "</rdf:Description>")
            << packet("<rdf:Description><Rating>3</Rating></rdf:Description>");
        // An attribute without a prefix is in no namespace.
        const QByteArray others = QByteArray("<rdf:Description xmlns='") + kExif
                                  + "' GPSLatitude='1' xmlns:my='http://example.org/my/' my:GPSLatitude='2'>"
                                    "<my:GPSLatitude>3</my:GPSLatitude><!-- exif:GPSLatitude -->"
                                    "<![CDATA[<exif:GPSLatitude>]]><?note GPS?></rdf:Description>";
        // Nothing here is a GPS property in the EXIF namespace, so the packet must come back byte
        // for byte.
        QTest::newRow("other namespaces, comments, CDATA") << packet(others) << packet(others);
        // Quotes must be tracked, so that a '>' inside a value does not end the tag.
        QTest::newRow("a '>' in a value")
            << packet("<rdf:Description" + exif + " exif:GPSMapDatum='a>b' exif:UserComment='GPS > none'/>")
            << packet("<rdf:Description" + exif + " exif:UserComment='GPS > none'/>");
        const QByteArray noLocation = "<a><b></a>";
        // Text without GPS comes back as it is, even though its tags do not pair up.
        QTest::newRow("no GPS in it at all") << noLocation << noLocation;
        // From here on the text cannot be followed, and no result is given at all.
        QTest::newRow("not closed") << packet("<rdf:Description" + exif + "><exif:GPSLatitude>1") << QByteArray();
        QTest::newRow("closed by another name")
            << packet("<rdf:Description" + exif + "><exif:GPSLatitude>1</exif:GPSLongitude></rdf:Description>")
            << QByteArray();
        QTest::newRow("a value without quotes") << packet("<rdf:Description exif:GPSLatitude=1/>") << QByteArray();
        QTest::newRow("a document type") << "<!DOCTYPE x>" + packet("<exif:GPSLatitude/>") << QByteArray();
        // UTF-16 text, with a zero byte after each character, is refused.
        QTest::newRow("UTF-16") << QByteArray("<\0G\0P\0S\0/\0>\0", 12) << QByteArray();
        QTest::newRow("cut in a comment") << packet("<!-- GPS") << QByteArray();
    }

    void xmpWithoutLocation()
    {
        QFETCH(QByteArray, xmp);
        QFETCH(QByteArray, expected);
        const std::optional<std::string> kept = ::xmpWithoutLocation(std::string_view(xmp.constData(), size_t(xmp.size())));
        // An empty expected value stands for no result, so no row can ask for an empty string as
        // the result.
        QCOMPARE(kept.has_value(), !expected.isEmpty());
        if (kept)
            QCOMPARE(bytesOf(*kept), expected);
    }

    // exiftool's GPS directory goes, bytes and all; the camera, the date,
    // the copyright and the description stay, and an XMP packet that cannot
    // be followed goes whole.
    void aPhotoTaggedByExiftool()
    {
        QVERIFY(startImaging());
        QTemporaryDir folder;
        const QString path = folder.filePath("photo.jpg");
        // A small gradient JPEG without location is the start; exiftool then adds EXIF, XMP and
        // IPTC fields to it in place.
        writeBytes(path, encodeJpeg(gradientPicture({64, 48}), 80, 72).bytes);
        QProcess exiftool;
        exiftool.start("exiftool", {"-q", "-overwrite_original", "-Make=Pictavo Test", "-Copyright=Quay Studio",
                                    "-ImageDescription=Boats", "-DateTimeOriginal=2024:05:01 10:20:30",
                                    "-GPSLatitude=48.38", "-GPSLatitudeRef=N", "-GPSAreaInformation=Old harbour",
                                    "-XMP-exif:GPSLongitude=4,29.4W", "-XMP-dc:Title=Quay", "-IPTC:City=Brest", path});
        // This waits up to 60 seconds; if exiftool cannot be started, the check fails here.
        QVERIFY(exiftool.waitForFinished(60000) && exiftool.exitCode() == 0);
        const PhotoInformation whole = readPhotoInformation(path.toStdString());
        QVERIFY(whole.exif.find("Old harbour") != std::string::npos);
        QVERIFY(whole.xmp.find("GPSLongitude") != std::string::npos);
        QVERIFY(whole.iptc.find("Brest") != std::string::npos);

        const PhotoInformation kept = withoutLocation(whole);
        // The EXIF block keeps its size because the GPS bytes are cleared in place, so offsets
        // elsewhere in it still hold.
        QCOMPARE(kept.exif.size(), whole.exif.size());
        QVERIFY(kept.exif.find("Old harbour") == std::string::npos);
        for (const char *text : {"Pictavo Test", "Quay Studio", "Boats", "2024:05:01 10:20:30"})
            QVERIFY2(kept.exif.find(text) != std::string::npos, text);
        QVERIFY(kept.xmp.find("GPSLongitude") == std::string::npos);
        QVERIFY(kept.xmp.find("Quay") != std::string::npos);
        // The IPTC block is passed through byte for byte.
        QVERIFY(kept.iptc == whole.iptc);

        PhotoInformation cut = whole;
        // The cut falls right after the 12-character name "GPSLongitude", which leaves the element
        // open, so the whole XMP packet is dropped.
        cut.xmp.resize(cut.xmp.find("GPSLongitude") + 12);
        QCOMPARE(bytesOf(withoutLocation(cut).xmp), QByteArray());
    }
};

QTEST_GUILESS_MAIN(LocationTest)
#include "tst_location.moc"
