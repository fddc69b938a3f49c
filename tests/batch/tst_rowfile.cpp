// What encodeRowFile makes of a rendered row under each output setting: at
// the defaults, the plain JPEG's bytes.

#include "batch/RowOutput.h"
#include "imaging/Gradient.h"

#include <vips/vips8>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

namespace {

// Binary mode keeps the encoded bytes exactly as given; if the file cannot be opened, nothing is
// written and nothing is reported here, so the exiftool and fromFile checks in initTestCase are
// what would notice.
void writeBytes(const QString &path, const std::string &bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Noise, which no encoder makes small.
Picture noisePicture(int width, int height)
{
    // Three bands from seeds 1 to 3, so each channel differs from the others; a sigma of 50
    // spreads the values widely, and the 1 KB rows below rely on that to stay over their limit.
    std::vector<vips::VImage> bands;
    for (int seed = 1; seed <= 3; ++seed)
        bands.push_back(vips::VImage::gaussnoise(width, height, vips::VImage::option()->set("sigma", 50)->set("seed", seed)));
    // The joined noise bands are cast to 8 bits and tagged sRGB, so Picture receives an ordinary
    // three-band colour image.
    return Picture::fromPixels(vips::VImage::bandjoin(bands).cast(VIPS_FORMAT_UCHAR).copy(
        vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
}

} // namespace

class RowFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    Picture source;   // a file with photo information
    Picture rendered; // its render

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("source.jpg");
        writeBytes(path, encodeJpeg(gradientPicture({200, 150}), 90, outputDotsPerInch).bytes);
        QProcess exiftool;
        // The tags give an EXIF maker, an XMP title and the latitude in both EXIF and XMP, so
        // removing the location has something to take from each block; -overwrite_original keeps
        // exiftool from leaving a backup copy in the folder.
        exiftool.start("exiftool", {"-q", "-overwrite_original", "-Make=Pictavo Test", "-XMP-dc:Title=Quay",
                                    "-GPSLatitude=48.38", "-GPSLatitudeRef=N", "-XMP-exif:GPSLatitude=48,22.8N", path});
        // exiftool must be on the path and must finish within a minute with exit code 0, or the
        // whole test case stops here.
        QVERIFY(exiftool.waitForFinished(60000) && exiftool.exitCode() == 0);
        source = Picture::fromFile(path.toStdString());
        QVERIFY(!source.isNull());
        rendered = noisePicture(320, 240);
    }

    void defaultsWriteEncodeRowsBytes()
    {
        const OutputSettings settings;
        const RowFile file = encodeRowFile(rendered, source, settings);
        QVERIFY(file.file.bytes == encodeJpeg(rendered, 75, outputDotsPerInch).bytes);
        QCOMPARE(file.quality, 75);
        QVERIFY(file.fits);
    }

    // Columns: the format, whether photo information is kept, whether the location is kept with
    // it, a size limit in kilobytes where 0 means none, and whether the file should fit. The last
    // row sets location without keep, so nothing is copied there.
    void settingsReachTheEncoding_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("location");
        QTest::addColumn<int>("maxKilobytes");
        QTest::addColumn<bool>("fits");
        QTest::newRow("WebP") << int(OutputFormat::WebP) << false << false << 0 << true;
        QTest::newRow("JPEG kept") << int(OutputFormat::Jpeg) << true << false << 0 << true;
        QTest::newRow("JPEG kept with the location") << int(OutputFormat::Jpeg) << true << true << 0 << true;
        QTest::newRow("AVIF kept") << int(OutputFormat::Avif) << true << false << 0 << true;
        QTest::newRow("PNG kept with the location") << int(OutputFormat::Png) << true << true << 0 << true;
        QTest::newRow("JPEG within 10 KB") << int(OutputFormat::Jpeg) << false << false << 10 << true;
        QTest::newRow("WebP kept within 20 KB") << int(OutputFormat::WebP) << true << false << 20 << true;
        QTest::newRow("PNG over 1 KB") << int(OutputFormat::Png) << false << false << 1 << false;
        QTest::newRow("JPEG over 1 KB") << int(OutputFormat::Jpeg) << false << true << 1 << false;
    }

    void settingsReachTheEncoding()
    {
        QFETCH(int, format);
        QFETCH(bool, keep);
        QFETCH(bool, location);
        QFETCH(int, maxKilobytes);
        QFETCH(bool, fits);
        OutputSettings settings;
        settings.quality = 90;
        settings.format = OutputFormat(format);
        settings.keepPhotoInformation = keep;
        settings.keepLocation = location;
        settings.maxKilobytes = maxKilobytes;
        const RowFile file = encodeRowFile(rendered, source, settings);
        QCOMPARE(file.fits, fits);

        // Checked on every row, whatever its settings: removing the location keeps the EXIF
        // block's length but changes its bytes, and takes the GPSLatitude text out of the XMP.
        const PhotoInformation whole = readPhotoInformation(source.source().path);
        const PhotoInformation withoutPlace = withoutLocation(whole);
        QVERIFY(withoutPlace.exif.size() == whole.exif.size() && withoutPlace.exif != whole.exif);
        QVERIFY(whole.xmp.find("GPSLatitude") != std::string::npos);
        QVERIFY(withoutPlace.xmp.find("GPSLatitude") == std::string::npos);
        const PhotoInformation &information = location ? whole : withoutPlace;
        // The expected file is rebuilt with the quality encodeRowFile reported, so a size search
        // is judged by its outcome and not run again; with keep false no information is passed.
        const FileEncoding encoding{settings.format, file.quality, outputDotsPerInch};
        QVERIFY(file.file.bytes == encodePicture(rendered, encoding, keep ? &information : nullptr).bytes);
        // Without a limit the asked quality 90 stands. A fitting file stays within the limit, e.g.
        // 10 KB is 10240 bytes, at a quality below 90. A file that cannot fit ends at quality 1
        // for formats that use quality, and at 90 for the rest, as the PNG row expects.
        if (maxKilobytes == 0)
            QCOMPARE(file.quality, 90);
        else if (fits)
            QVERIFY(file.file.bytes.size() <= size_t(maxKilobytes) * 1024 && file.quality < 90);
        else
            QCOMPARE(file.quality, formatFacts(settings.format).usesQuality ? 1 : 90);
    }

    // A render of pixels with no file behind them keeps nothing, and is
    // written all the same.
    void noSourceFileKeepsNothing()
    {
        OutputSettings settings;
        settings.keepPhotoInformation = true;
        // Passing the render as its own source gives a picture with no file behind it, so even
        // with keepPhotoInformation set the output is the plain quality-75 JPEG.
        const RowFile file = encodeRowFile(rendered, rendered, settings);
        QVERIFY(file.file.bytes == encodeJpeg(rendered, 75, outputDotsPerInch).bytes);
    }
};

QTEST_GUILESS_MAIN(RowFileTest)
#include "tst_rowfile.moc"
