// The four output formats, the photo information a written file carries, and
// the size limit, on pictures and a source photo made here.

#include "imaging/Encoding.h"
#include "imaging/ExifThumbnail.h"
#include "imaging/Gradient.h"
#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "imaging/WebpChunks.h"

#include <vips/vips8>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

// Registering OutputFormat as a metatype lets the data functions put it in a column with addColumn
// and lets the tests read it back with QFETCH.
Q_DECLARE_METATYPE(OutputFormat)

namespace {

// Written into the source photo's XMP title, then searched for in every file made from it, so one
// string can show whether the XMP was carried over.
const char kTitle[] = "Harbour at dawn";

// A picture that compresses like a photo: a gradient with noise on top.
Picture photoLikePicture(int width, int height)
{
    // Three noise images, one per seed. The fixed seeds make every call give the same pixels, so
    // two encodes of the same size can be compared byte for byte.
    std::vector<vips::VImage> noise;
    for (int seed = 1; seed <= 3; ++seed)
        noise.push_back(vips::VImage::gaussnoise(width, height, vips::VImage::option()->set("sigma", 40)->set("seed", seed)));
    const vips::VImage gradient = *gradientPicture({width, height}).source().pixels;
    // The libvips noise is centred on a mean of 128, so subtracting 128 adds noise around the
    // gradient's own values. The cast brings the sum back to 8-bit samples.
    const vips::VImage mixed = (gradient + vips::VImage::bandjoin(noise) - 128).cast(VIPS_FORMAT_UCHAR);
    // The copy tags the bands as sRGB, so the encoders treat them as colour and not as three
    // unrelated channels.
    return Picture::fromPixels(mixed.copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
}

void writeBytes(const QString &path, const std::string &bytes)
{
    // Binary mode keeps the bytes as they are. The temporary stream is flushed and closed at the
    // end of the statement, before any caller reads the file.
    std::ofstream(path.toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout, a program that cannot start or a nonzero exit all give text starting with
    // "failed: ". Callers test for that prefix, as initTestCase does.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "failed: " + process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// exiftool's "[Group] Name : value" lines, numbers as numbers.
QStringList exiftoolLines(const QString &file)
{
    QStringList lines;
    // -a keeps duplicate tags, -G1 names each tag's specific group, -s prints short tag names and
    // -n prints numbers. The groups skipped here describe the file on disk or exiftool itself, not
    // what was embedded in the file.
    for (const QString &line : run("exiftool", {"-a", "-G1", "-s", "-n", file}).split('\n')) {
        if (!line.startsWith("[System]") && !line.startsWith("[ExifTool]") && !line.startsWith("[File]")
            && !line.startsWith("[Composite]") && !line.isEmpty())
            lines << line.simplified();
    }
    return lines;
}

// The result follows the order of the lines, not the order of the groups, so a comparison with a
// fixed list depends on the order in which exiftool prints.
QStringList linesOfGroups(const QStringList &lines, const QStringList &groups)
{
    QStringList found;
    for (const QString &line : lines) {
        for (const QString &group : groups) {
            if (line.startsWith("[" + group + "]"))
                found << line;
        }
    }
    return found;
}

// The decoded file: its loader's name and its size.
struct Decoded {
    // A default Decoded, as returned on failure, has an empty loader and a size of 0 by 0, so
    // every comparison against a real size fails.
    QString loader;
    int width = 0;
    int height = 0;
    vips::VImage image;
};

Decoded decode(const std::string &bytes)
{
    try {
        // With an empty option string, libvips picks the loader from the bytes themselves, so the
        // loader's name shows which format the encoder really wrote.
        vips::VImage image = vips::VImage::new_from_buffer(bytes.data(), bytes.size(), "");
        const char *loader = nullptr;
        // If the metadata item is missing, loader stays null and the QString built from it below
        // is empty.
        vips_image_get_string(image.get_image(), VIPS_META_LOADER, &loader);
        // The orientation tag must not turn the pixels of an upright file.
        image = image.autorot();
        return {QString::fromLatin1(loader), image.width(), image.height(), image};
    } catch (const vips::VError &) {
        // Clears the text libvips kept for the failed load, so it does not build up and show in
        // later errors.
        vips_error_clear();
        return {};
    }
}

} // namespace

// The slots run in the order they are declared. initTestCase fills folder, sourcePath and
// information, which every later slot reads.
class EncodingTest : public QObject {
    Q_OBJECT

private:
    // Every file a test writes lives here, and the folder is removed when the test object is
    // destroyed.
    QTemporaryDir folder;
    QString sourcePath;
    // Read once from the source photo in initTestCase. Later tests pass it to encodePicture as the
    // information to keep.
    PhotoInformation information;

    QString written(const std::string &bytes, OutputFormat format)
    {
        // The counter is shared by every call across all tests and data rows, so each written file
        // gets a new name (out1, out2, ...) and nothing a later check reads is overwritten.
        static int count = 0;
        // The format's own extension is appended, so exiftool and the loaders see a name that
        // matches the content.
        const QString path = folder.filePath(QString("out%1%2").arg(++count).arg(formatFacts(format).extension.data()));
        writeBytes(path, bytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        // The imaging library must be started before any libvips call in the tests below.
        QVERIFY(startImaging());
        QVERIFY(folder.isValid());
        // The source photo, as a camera would write it: on its side
        // (orientation 6), with a thumbnail, XMP and IPTC.
        const QString thumbnail = folder.filePath("thumbnail.jpg");
        // A small JPEG that exiftool embeds below as the EXIF thumbnail, which goes in IFD1.
        writeBytes(thumbnail, encodeJpeg(gradientPicture({40, 30}), 60, 72).bytes);
        sourcePath = folder.filePath("source.jpg");
        // Encoded with no metadata; exiftool then adds everything in one pass.
        writeBytes(sourcePath, encodeJpeg(photoLikePicture(320, 240), 85, 72).bytes);
        // -n makes Orientation=6 a number rather than a text name. ExifImageWidth and
        // ExifImageHeight are set to 320×240, so later tests can see them rewritten to the
        // render's size.
        const QString made =
            run("exiftool", {"-q", "-overwrite_original", "-n", "-Orientation=6", "-Make=Pictavo Test", "-Model=Camera 1",
                             "-ExifImageWidth=320", "-ExifImageHeight=240", "-ThumbnailImage<=" + thumbnail,
                             QString("-XMP-dc:Title=") + kTitle, "-IPTC:Keywords=boats", "-IPTC:City=Brest", sourcePath});
        QVERIFY2(!made.startsWith("failed"), qPrintable(made));
        const QStringList source = exiftoolLines(sourcePath);
        // These checks confirm that the orientation and the thumbnail are really in the source, so
        // the tests that find them changed or removed in the output mean something.
        QVERIFY(source.contains("[IFD0] Orientation : 6"));
        QVERIFY(!linesOfGroups(source, {"IFD1"}).isEmpty());
        information = readPhotoInformation(sourcePath.toStdString());
        // All three blocks must be found, because the carrying and read-back tests depend on each
        // of them.
        QVERIFY(!information.exif.empty() && !information.xmp.empty() && !information.iptc.empty());
    }

    // A little-endian ("II*\0") and a big-endian ("MM\0*") byte-order mark are both accepted,
    // whichever the camera used.
    void readsTheTiffStructure()
    {
        // Without the "Exif\0\0" lead that JPEG puts before it.
        QVERIFY(information.exif.starts_with(std::string_view("II*\0", 4))
                || information.exif.starts_with(std::string_view("MM\0*", 4)));
        QVERIFY(information.xmp.find(kTitle) != std::string::npos);
        QVERIFY(information.iptc.find("Brest") != std::string::npos);
    }

    // A photo without any of the three blocks, a file that does not exist and an empty path all
    // give an empty result rather than an error.
    void readsNothingFromAFileWithout()
    {
        const QString plain = folder.filePath("plain.jpg");
        writeBytes(plain, encodeJpeg(gradientPicture({32, 32}), 75, 72).bytes);
        QVERIFY(readPhotoInformation(plain.toStdString()).empty());
        QVERIFY(readPhotoInformation(folder.filePath("missing.jpg").toStdString()).empty());
        QVERIFY(readPhotoInformation({}).empty());
    }

    void decodesAsItsFormat_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<QString>("loader");
        // Each format must decode with its own loader. AVIF goes through the HEIF loader, since
        // AVIF is stored in the HEIF container.
        QTest::newRow("JPEG") << OutputFormat::Jpeg << "jpegload_buffer";
        QTest::newRow("PNG") << OutputFormat::Png << "pngload_buffer";
        QTest::newRow("WebP") << OutputFormat::WebP << "webpload_buffer";
        QTest::newRow("AVIF") << OutputFormat::Avif << "heifload_buffer";
    }

    void decodesAsItsFormat()
    {
        QFETCH(OutputFormat, format);
        QFETCH(QString, loader);
        // The odd sizes (97 by 61) would show any rounding of the dimensions by a format that
        // works in blocks or in subsampled chroma.
        const Picture picture = photoLikePicture(97, 61);
        // The quality is 80, and the third field, 72, is the resolution that shows up as 72 in the
        // JFIF header and as 2835 in PNG's pHYs chunk further down.
        const EncodedFile file = encodePicture(picture, {format, 80, 72});
        QCOMPARE(QString::fromStdString(file.error), QString());
        const Decoded decoded = decode(file.bytes);
        QCOMPARE(decoded.loader, loader);
        QCOMPARE(decoded.width, 97);
        QCOMPARE(decoded.height, 61);
        // A HEIF container can hold other codecs, so this checks that the compression really is
        // AV1.
        if (format == OutputFormat::Avif)
            QCOMPARE(QString(decoded.image.get_string("heif-compression")), QString("av1"));
        if (format == OutputFormat::Png) {
            // Lossless: the very pixels.
            size_t size = 0;
            void *pixels = decoded.image.write_to_memory(&size);
            // 97 × 61 × 3 = 17751 bytes: three 8-bit bands and no alpha, the same layout as the
            // source picture, so memcmp can compare them directly.
            QCOMPARE(size, size_t(97 * 61 * 3));
            QVERIFY(std::memcmp(pixels, picture.pixelData(), size) == 0);
            // The buffer from write_to_memory belongs to the caller and is freed with g_free.
            g_free(pixels);
        }
    }

    void qualityChangesLossyFiles_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::newRow("JPEG") << OutputFormat::Jpeg;
        QTest::newRow("WebP") << OutputFormat::WebP;
        QTest::newRow("AVIF") << OutputFormat::Avif;
    }

    void qualityChangesLossyFiles()
    {
        QFETCH(OutputFormat, format);
        const Picture picture = photoLikePicture(120, 90);
        // Quality 10 must give a strictly smaller file than quality 95 for each lossy format. The
        // noise keeps the picture from compressing to the same size at both settings.
        const size_t low = encodePicture(picture, {format, 10, 72}).bytes.size();
        const size_t high = encodePicture(picture, {format, 95, 72}).bytes.size();
        QVERIFY2(low < high, qPrintable(QString("%1 >= %2").arg(low).arg(high)));
    }

    void jpegWithoutInformationIsEncodeJpegs_data()
    {
        QTest::addColumn<int>("quality");
        QTest::newRow("1") << 1;
        QTest::newRow("75") << 75;
        QTest::newRow("100") << 100;
    }

    void jpegWithoutInformationIsEncodeJpegs()
    {
        QFETCH(int, quality);
        const Picture picture = photoLikePicture(64, 48);
        // The reference is the plain JPEG encoder. Both a missing PhotoInformation and an empty
        // one must give the very same bytes, at the lowest, a middle and the highest quality.
        const std::string expected = encodeJpeg(picture, quality, 72).bytes;
        const PhotoInformation none;
        QVERIFY(encodePicture(picture, {OutputFormat::Jpeg, quality, 72}).bytes == expected);
        QVERIFY(encodePicture(picture, {OutputFormat::Jpeg, quality, 72}, &none).bytes == expected);
    }

    void carriesNothingWithoutInformation_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<QStringList>("onlyLines");
        // Even without information, a JPEG still has its JFIF header, carrying resolution unit 1
        // and 72 per axis.
        QTest::newRow("JPEG") << OutputFormat::Jpeg
                              << QStringList{"[JFIF] JFIFVersion : 1 1", "[JFIF] ResolutionUnit : 1",
                                             "[JFIF] XResolution : 72", "[JFIF] YResolution : 72"};
        // PNG stores its resolution per metre (unit 1): 72 dpi ÷ 0.0254 m ≈ 2834.6, rounded to
        // 2835. WebP and AVIF carry nothing in any of these groups.
        QTest::newRow("PNG") << OutputFormat::Png
                             << QStringList{"[PNG-pHYs] PixelsPerUnitX : 2835", "[PNG-pHYs] PixelsPerUnitY : 2835",
                                            "[PNG-pHYs] PixelUnits : 1"};
        QTest::newRow("WebP") << OutputFormat::WebP << QStringList{};
        QTest::newRow("AVIF") << OutputFormat::Avif << QStringList{};
    }

    void carriesNothingWithoutInformation()
    {
        QFETCH(OutputFormat, format);
        QFETCH(QStringList, onlyLines);
        const EncodedFile file = encodePicture(photoLikePicture(80, 60), {format, 75, 72});
        const QStringList lines = exiftoolLines(written(file.bytes, format));
        // Every group that could hold photo information is listed, so any extra block written by
        // the encoder shows up as an unexpected line.
        QCOMPARE(linesOfGroups(lines, {"IFD0", "ExifIFD", "IFD1", "GPS", "XMP-x", "XMP-dc", "IPTC", "ICC_Profile",
                                       "JFIF", "PNG-pHYs", "Photoshop"}),
                 onlyLines);
    }

    void carriesTheSourcesInformation_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<bool>("holdsIptc");
        QTest::newRow("JPEG") << OutputFormat::Jpeg << true;
        QTest::newRow("PNG") << OutputFormat::Png << false;
        QTest::newRow("WebP") << OutputFormat::WebP << false;
        QTest::newRow("AVIF") << OutputFormat::Avif << false;
    }

    void carriesTheSourcesInformation()
    {
        QFETCH(OutputFormat, format);
        QFETCH(bool, holdsIptc);
        // The render of the source: upright and smaller.
        const Picture rendered = photoLikePicture(90, 120);
        const EncodedFile file = encodePicture(rendered, {format, 75, 72}, &information);
        QCOMPARE(QString::fromStdString(file.error), QString());
        const Decoded decoded = decode(file.bytes);
        QCOMPARE(decoded.width, 90);
        QCOMPARE(decoded.height, 120);

        const QStringList lines = exiftoolLines(written(file.bytes, format));
        // Make and Model are carried over. Orientation is reset to 1 because the pixels are
        // already upright, and the EXIF image size is rewritten to match the new file.
        for (const char *line : {"[IFD0] Make : Pictavo Test", "[IFD0] Model : Camera 1", "[IFD0] Orientation : 1",
                                 "[ExifIFD] ExifImageWidth : 90", "[ExifIFD] ExifImageHeight : 120"})
            QVERIFY2(lines.contains(line), line);
        // The source's thumbnail (IFD1) is not carried over, since it would show the old picture.
        QCOMPARE(linesOfGroups(lines, {"IFD1"}), QStringList());
        QCOMPARE(linesOfGroups(lines, {"XMP-dc"}), QStringList{QString("[XMP-dc] Title : ") + kTitle});
        // Only JPEG is expected to carry IPTC, together with a record-version line. In the other
        // three formats the IPTC group must be empty.
        const QStringList iptc = holdsIptc ? QStringList{"[IPTC] Keywords : boats", "[IPTC] City : Brest",
                                                         "[IPTC] ApplicationRecordVersion : 4"}
                                           : QStringList{};
        QCOMPARE(linesOfGroups(lines, {"IPTC"}), iptc);
    }

    // A written file is a source too: its EXIF comes back as the TIFF
    // structure whatever its container puts before it.
    void readsWhatItWrote_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<bool>("xmpReadBack"); // the library's HEIF loader reads no XMP
        QTest::newRow("JPEG") << OutputFormat::Jpeg << true;
        QTest::newRow("PNG") << OutputFormat::Png << true;
        QTest::newRow("WebP") << OutputFormat::WebP << true;
        QTest::newRow("AVIF") << OutputFormat::Avif << false;
    }

    void readsWhatItWrote()
    {
        QFETCH(OutputFormat, format);
        QFETCH(bool, xmpReadBack);
        const QString path = written(encodePicture(photoLikePicture(60, 40), {format, 75, 72}, &information).bytes, format);
        const PhotoInformation back = readPhotoInformation(path.toStdString());
        // The first four bytes are the byte-order mark, so the EXIF read back must be the bare
        // TIFF structure in the source's byte order, whatever the container wrapped around it.
        QVERIFY(back.exif.starts_with(information.exif.substr(0, 4)));
        QVERIFY(back.exif.find("Pictavo Test") != std::string::npos);
        // A comparison, not a one-way check: for AVIF the title must not be found, which pins down
        // what the HEIF loader does not read.
        QCOMPARE(back.xmp.find(kTitle) != std::string::npos, xmpReadBack);
    }

    // Our own reader reads JPEG files (not the other three).
    void pictavoExifReadsItBack()
    {
        const Picture rendered = photoLikePicture(90, 120);
        const QString path = written(encodePicture(rendered, {OutputFormat::Jpeg, 75, 72}, &information).bytes,
                                     OutputFormat::Jpeg);
        // The program named by the build macro prints name-and-value lines separated by a tab. The
        // orientation comes out as text ("Normal (0 deg)"), not as the number 1.
        const QStringList lines = run(PICTAVO_EXIF, {"--iptc", "--xmp", path}).split('\n');
        for (const char *line : {"Maker\tPictavo Test", "Orientation\tNormal (0 deg)", "ExifImageWidth\t90",
                                 "ExifImageHeight\t120", "Keywords\tboats", "City\tBrest"})
            QVERIFY2(lines.contains(line), line);
        // The title must appear on exactly one line, so the XMP was written once and not twice.
        QVERIFY(lines.filter(kTitle).size() == 1);
    }

    void withoutThumbnailCutsTheLink_data()
    {
        QTest::addColumn<QByteArray>("tiff");
        QTest::addColumn<QByteArray>("expected");
        // Header, then a directory at 8 with one entry and a link to 26.
        const QByteArray entry("\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00", 12);
        // The same entry as above, with its fields in big-endian order.
        const QByteArray entryBig("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12);
        // Bytes after the link, which the edit must keep unchanged.
        const QByteArray tail("\x00\x00", 2);
        // The expected result differs from the input only in the four link bytes, now zero.
        // Everything else is kept byte for byte, in both byte orders.
        QTest::newRow("little-endian") << QByteArray("II*\0\x08\0\0\0\x01\0", 10) + entry + QByteArray("\x1A\0\0\0", 4) + tail
                                       << QByteArray("II*\0\x08\0\0\0\x01\0", 10) + entry + QByteArray(4, '\0') + tail;
        QTest::newRow("big-endian") << QByteArray("MM\0*\0\0\0\x08\0\x01", 10) + entryBig + QByteArray("\0\0\0\x1A", 4) + tail
                                    << QByteArray("MM\0*\0\0\0\x08\0\x01", 10) + entryBig + QByteArray(4, '\0') + tail;
        // In this row and those after it, the input is broken or not TIFF. An empty result means
        // the input was rejected, not that it was edited into nothing.
        QTest::newRow("link past the end") << QByteArray("II*\0\x08\0\0\0\x01\0", 10) + entry + QByteArray("\x1A\0", 2)
                                           << QByteArray();
        // The directory offset points past the end of the data.
        QTest::newRow("directory past the end") << QByteArray("II*\0\xFF\xFF\xFF\xFF\x01\0", 10) << QByteArray();
        // The entry count is far larger than the number of entries actually present.
        QTest::newRow("count past the end") << QByteArray("II*\0\x08\0\0\0\xFF\xFF", 10) + entry << QByteArray();
        // A directory offset inside the 8-byte header itself is rejected.
        QTest::newRow("directory in the header") << QByteArray("II*\0\x02\0\0\0\0\0\0\0\0\0", 14) << QByteArray();
        // The input must begin at the TIFF header. The "Exif\0\0" lead that JPEG uses is not
        // skipped.
        QTest::newRow("not TIFF") << QByteArray("Exif\0\0II*\0\x08\0\0\0", 14) << QByteArray();
        QTest::newRow("wrong magic") << QByteArray("II+\0\x08\0\0\0\0\0\0\0\0\0", 14) << QByteArray();
        QTest::newRow("short") << QByteArray("II*\0", 4) << QByteArray();
    }

    void withoutThumbnailCutsTheLink()
    {
        QFETCH(QByteArray, tiff);
        QFETCH(QByteArray, expected);
        // Any input that cannot be walked gives an empty string, which the rows express as an
        // empty QByteArray.
        const std::string edited = exifWithoutThumbnail(std::string_view(tiff.constData(), size_t(tiff.size())));
        QCOMPARE(QByteArray(edited.data(), qsizetype(edited.size())), expected);
    }

    void webpWithoutExif_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("expected");
        // The RIFF size counts the "WEBP" code plus the chunks, in little-endian. For example, the
        // 12-byte vp8 chunk alone gives a size of 16.
        const auto riff = [](const QByteArray &chunks) {
            QByteArray size(4, '\0');
            qToLittleEndian<quint32>(quint32(chunks.size() + 4), size.data());
            return "RIFF" + size + "WEBP" + chunks;
        };
        // 8 header bytes, a 3-byte payload and one pad byte, since RIFF chunks are padded to an
        // even length: 12 in all.
        const QByteArray vp8("VP8 \x03\0\0\0abc\0", 12);
        const QByteArray exif("EXIF\x04\0\0\0II*\0", 12);
        const QByteArray xmp("XMP \x02\0\0\0<x", 10);
        // A VP8X chunk with a 10-byte payload: the flags byte given, then nine bytes of 0x01.
        const auto extended = [](char flags) { return QByteArray("VP8X\x0A\0\0\0", 8) + flags + QByteArray(9, '\x01'); };
        QTest::newRow("plain") << riff(vp8) << riff(vp8);
        // With only EXIF to drop, the extended header goes too, leaving exactly the plain file.
        QTest::newRow("EXIF only") << riff(extended('\x08') + vp8 + exif) << riff(vp8);
        // With XMP left, the extended header stays but its flags byte changes from 0x0C to 0x04.
        QTest::newRow("EXIF and XMP") << riff(extended('\x0C') + vp8 + exif + xmp) << riff(extended('\x04') + vp8 + xmp);
        // A chunk that runs past the data, a RIFF size that does not match the file, a VP8X
        // shorter than its 10-byte payload, and a RIFF file that is not WebP all give no result.
        QTest::newRow("chunk past the end") << riff(vp8).chopped(2) << QByteArray();
        QTest::newRow("RIFF size wrong") << riff(vp8) + "x" << QByteArray();
        QTest::newRow("short extended header") << riff(QByteArray("VP8X\x02\0\0\0\x08\0", 10) + vp8) << QByteArray();
        QTest::newRow("not WebP") << QByteArray("RIFF\x04\0\0\0WAVE", 12) << QByteArray();
    }

    void webpWithoutExif()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        const std::optional<std::string> edited = ::webpWithoutExif(std::string_view(file.constData(), size_t(file.size())));
        // Every valid row has a non-empty expected file, so an empty one means the edit must
        // return nullopt.
        QCOMPARE(edited.has_value(), !expected.isEmpty());
        if (edited)
            QCOMPARE(QByteArray(edited->data(), qsizetype(edited->size())), expected);
    }

    void sizeLimitIsMet_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<int>("limitQuality"); // the limit is this quality's size
        QTest::addColumn<bool>("withInformation");
        // 3 formats × 3 qualities × 2 = 18 rows. Quality 8 also tests a limit near the bottom of
        // the range.
        for (const OutputFormat format : {OutputFormat::Jpeg, OutputFormat::WebP, OutputFormat::Avif}) {
            for (const int quality : {8, 40, 77}) {
                for (const bool with : {false, true}) {
                    const QString name = QString("%1 at %2%3").arg(formatFacts(format).name.data()).arg(quality).arg(
                        with ? " with information" : "");
                    QTest::newRow(qPrintable(name)) << format << quality << with;
                }
            }
        }
    }

    void sizeLimitIsMet()
    {
        QFETCH(OutputFormat, format);
        QFETCH(int, limitQuality);
        QFETCH(bool, withInformation);
        // Without information, the size limit covers the picture alone. With it, the kept metadata
        // counts toward the file's size too.
        const PhotoInformation *kept = withInformation ? &information : nullptr;
        const Picture picture = photoLikePicture(160, 120);
        const int slider = 80;
        // The limit is the exact size of the file at limitQuality, which is below the slider's 80.
        // So at least that quality fits, and fits must be true.
        const int64_t limit = int64_t(encodePicture(picture, {format, limitQuality, 72}, kept).bytes.size());
        const LimitedFile result = encodeWithinSize(picture, {format, slider, 72}, limit, kept);
        QVERIFY(result.fits);
        QVERIFY(int64_t(result.file.bytes.size()) <= limit);
        QVERIFY(result.quality >= 1 && result.quality <= slider);
        // The file returned must be identical to a fresh encode at the quality found, so the
        // search hands back the real file and not an estimate of it.
        QVERIFY(result.file.bytes == encodePicture(picture, {format, result.quality, 72}, kept).bytes);
        // The next quality up would not fit.
        if (result.quality < slider)
            QVERIFY(int64_t(encodePicture(picture, {format, result.quality + 1, 72}, kept).bytes.size()) > limit);
    }

    void sizeLimitAboveTheSlidersFile_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::newRow("JPEG") << OutputFormat::Jpeg;
        QTest::newRow("WebP") << OutputFormat::WebP;
        QTest::newRow("AVIF") << OutputFormat::Avif;
    }

    void sizeLimitAboveTheSlidersFile()
    {
        QFETCH(OutputFormat, format);
        const Picture picture = photoLikePicture(160, 120);
        // The limit is the slider's own file size, so the slider's quality fits and nothing lower
        // may be chosen.
        const EncodedFile atSlider = encodePicture(picture, {format, 60, 72});
        const LimitedFile result = encodeWithinSize(picture, {format, 60, 72}, int64_t(atSlider.bytes.size()));
        QVERIFY(result.fits);
        QCOMPARE(result.quality, 60);
        QVERIFY(result.file.bytes == atSlider.bytes);
    }

    void impossibleLimitGivesQualityOne_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::newRow("JPEG") << OutputFormat::Jpeg;
        QTest::newRow("WebP") << OutputFormat::WebP;
        QTest::newRow("AVIF") << OutputFormat::Avif;
    }

    void impossibleLimitGivesQualityOne()
    {
        QFETCH(OutputFormat, format);
        const Picture picture = photoLikePicture(160, 120);
        // No 160×120 file fits in 100 bytes. The result reports that it does not fit but still
        // gives the quality 1 file.
        const LimitedFile result = encodeWithinSize(picture, {format, 75, 72}, 100);
        QVERIFY(!result.fits);
        QCOMPARE(result.quality, 1);
        QVERIFY(result.file.bytes == encodePicture(picture, {format, 1, 72}).bytes);
    }

    void pngIsEncodedAsItIs_data()
    {
        QTest::addColumn<int>("extraBytes");
        QTest::addColumn<bool>("fits");
        // A limit equal to the PNG's size fits, and one byte less does not. Either way the quality
        // stays at 75 and the file is the plain encode: PNG is not searched for a smaller quality.
        QTest::newRow("at the limit") << 0 << true;
        QTest::newRow("one byte over") << -1 << false;
    }

    void pngIsEncodedAsItIs()
    {
        QFETCH(int, extraBytes);
        QFETCH(bool, fits);
        const Picture picture = photoLikePicture(64, 48);
        const EncodedFile png = encodePicture(picture, {OutputFormat::Png, 75, 72});
        const LimitedFile result =
            encodeWithinSize(picture, {OutputFormat::Png, 75, 72}, int64_t(png.bytes.size()) + extraBytes);
        QCOMPARE(result.fits, fits);
        QCOMPARE(result.quality, 75);
        QVERIFY(result.file.bytes == png.bytes);
    }
};

QTEST_GUILESS_MAIN(EncodingTest)
#include "tst_encoding.moc"
