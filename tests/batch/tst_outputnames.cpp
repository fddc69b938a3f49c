// The naming rules and the folder listing that the window and pictavo-resize
// share, on names as bytes.

#include "batch/FolderListing.h"
#include "batch/OutputNames.h"
#include "imaging/OutputFormat.h"

#include <QtTest>

#include <fstream>

// Declared so that OutputFormat can be a QTest data column.
Q_DECLARE_METATYPE(OutputFormat)

class OutputNamesTest : public QObject {
    Q_OBJECT
private slots:
    // The rows show only a known image extension being removed, in any case and only the last one:
    // archive.tar.gz, IMG_1.xmp and a name ending in a dot keep their whole name, .png leaves an
    // empty name, and bytes outside UTF-8 pass through unchanged.
    void stripExtension_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("stripped");
        QTest::newRow("upper case JPG") << QByteArray("IMG_0012.JPG") << QByteArray("IMG_0012");
        QTest::newRow("jpeg") << QByteArray("photo.jpeg") << QByteArray("photo");
        QTest::newRow("mixed case Tiff") << QByteArray("scan.Tiff") << QByteArray("scan");
        QTest::newRow("only the last") << QByteArray("holiday.2013.png") << QByteArray("holiday.2013");
        QTest::newRow("png twice") << QByteArray("a.png.png") << QByteArray("a.png");
        QTest::newRow("unknown extension") << QByteArray("archive.tar.gz") << QByteArray("archive.tar.gz");
        QTest::newRow("sidecar stays") << QByteArray("IMG_1.xmp") << QByteArray("IMG_1.xmp");
        QTest::newRow("pict") << QByteArray("drawing.pict") << QByteArray("drawing");
        QTest::newRow("bmp") << QByteArray("logo.bmp") << QByteArray("logo");
        QTest::newRow("jpe") << QByteArray("old.jpe") << QByteArray("old");
        QTest::newRow("heic") << QByteArray("photo.heic") << QByteArray("photo");
        QTest::newRow("upper case HEIF") << QByteArray("photo.HEIF") << QByteArray("photo");
        QTest::newRow("avif") << QByteArray("photo.avif") << QByteArray("photo");
        QTest::newRow("webp") << QByteArray("photo.WebP") << QByteArray("photo");
        QTest::newRow("jxl") << QByteArray("photo.jxl") << QByteArray("photo");
        QTest::newRow("jp2") << QByteArray("scan.jp2") << QByteArray("scan");
        QTest::newRow("tga") << QByteArray("sprite.TGA") << QByteArray("sprite");
        QTest::newRow("svg") << QByteArray("logo.svg") << QByteArray("logo");
        QTest::newRow("no dot") << QByteArray("README") << QByteArray("README");
        QTest::newRow("only an extension") << QByteArray(".png") << QByteArray("");
        QTest::newRow("ends in a dot") << QByteArray("name.") << QByteArray("name.");
        QTest::newRow("gif") << QByteArray("a.gif") << QByteArray("a");
        QTest::newRow("psd") << QByteArray("layers.PSD") << QByteArray("layers");
        QTest::newRow("pct") << QByteArray("mac.pct") << QByteArray("mac");
        QTest::newRow("tif") << QByteArray("fax.tif") << QByteArray("fax");
        QTest::newRow("bytes that are not UTF-8 stay") << QByteArray("caf\xE9\xFF.jpg") << QByteArray("caf\xE9\xFF");
        // Here the text after the last dot is no known extension, so nothing is removed even
        // though it ends in png.
        QTest::newRow("a dot inside a non-UTF-8 name") << QByteArray("\xFF.\xFEpng") << QByteArray("\xFF.\xFEpng");
    }

    void stripExtension()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, stripped);
        // The name goes to std::string and back as bytes, so no text decoding touches it.
        QCOMPARE(QByteArray::fromStdString(::stripExtension(name.toStdString())), stripped);
    }

    void sequenceNumbers_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QByteArray>("number");
        // The rows show the index padded with zeros to the width and cut to its low digits: 7 with
        // 3 digits gives 007, while 100 with 2 digits gives 00 and 1000 with 3 gives 000.
        QTest::newRow("first row") << 0 << 2 << QByteArray("00");
        QTest::newRow("padded") << 7 << 3 << QByteArray("007");
        QTest::newRow("fills the digits") << 99 << 2 << QByteArray("99");
        QTest::newRow("row 100 with 2 digits") << 100 << 2 << QByteArray("00");
        QTest::newRow("row 1000 with 3 digits") << 1000 << 3 << QByteArray("000");
        QTest::newRow("4 digits") << 1234 << 4 << QByteArray("1234");
    }

    void sequenceNumbers()
    {
        QFETCH(int, index);
        QFETCH(int, digits);
        QFETCH(QByteArray, number);
        QCOMPARE(QByteArray::fromStdString(sequenceNumber(index, digits)), number);
    }

    void outputNamesAndRefusedNames_data()
    {
        QTest::addColumn<QByteArray>("rowName");
        QTest::addColumn<QByteArray>("suffix");
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<bool>("refused");
        // Each row's file name is the row name, then the suffix, then .jpg; renamedRowName("Trip",
        // "_", 12, 3) gives Trip_012, with 12 padded to 3 digits.
        QTest::newRow("plain") << QByteArray("IMG_01") << QByteArray() << QByteArray("IMG_01.jpg") << false;
        QTest::newRow("suffix") << QByteArray("IMG_01") << QByteArray("-small") << QByteArray("IMG_01-small.jpg") << false;
        QTest::newRow("renamed") << QByteArray::fromStdString(renamedRowName("Trip", "_", 12, 3)) << QByteArray()
                                 << QByteArray("Trip_012.jpg") << false;
        // Refused: an empty name, "." plus "." making "..", and a suffix that brings a slash; a
        // leading dot alone is not refused.
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray(".jpg") << true;
        QTest::newRow("dot dot") << QByteArray(".") << QByteArray(".") << QByteArray("...jpg") << true;
        QTest::newRow("slash in the suffix") << QByteArray("a") << QByteArray("/../b") << QByteArray("a/../b.jpg") << true;
        QTest::newRow("leading dot is a name") << QByteArray(".hidden") << QByteArray() << QByteArray(".hidden.jpg") << false;
    }

    void outputNamesAndRefusedNames()
    {
        QFETCH(QByteArray, rowName);
        QFETCH(QByteArray, suffix);
        QFETCH(QByteArray, fileName);
        QFETCH(bool, refused);
        QCOMPARE(QByteArray::fromStdString(outputFileName(rowName.toStdString(), suffix.toStdString())), fileName);
        // Refusal is judged on the row name joined to the suffix, before the extension is added.
        QCOMPARE(isRefusedName((rowName + suffix).toStdString()), refused);
    }

    // Each format's extension ends the name; a number goes before the suffix.
    void namesPerFormat_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("fileName");
        // numberedRowName puts -N right after the row name, so IMG_01 with 2, suffix -s and WebP
        // gives IMG_01-2-s.webp; the format's extension carries its own dot.
        QTest::newRow("JPEG") << OutputFormat::Jpeg << 0 << QByteArray("IMG_01-s.jpg");
        QTest::newRow("PNG") << OutputFormat::Png << 0 << QByteArray("IMG_01-s.png");
        QTest::newRow("WebP numbered") << OutputFormat::WebP << 2 << QByteArray("IMG_01-2-s.webp");
        QTest::newRow("AVIF numbered") << OutputFormat::Avif << 13 << QByteArray("IMG_01-13-s.avif");
    }

    void namesPerFormat()
    {
        QFETCH(OutputFormat, format);
        QFETCH(int, number);
        QFETCH(QByteArray, fileName);
        // A number of 0 stands for a row without one.
        const std::string rowName = number ? numberedRowName("IMG_01", number) : std::string("IMG_01");
        QCOMPARE(QByteArray::fromStdString(outputFileName(rowName, "-s", formatFacts(format).extension)), fileName);
    }

    // Files first in the order a file manager shows them, then each
    // subfolder's, depth first; hidden entries and links to folders left out.
    void folderFilesInOrder()
    {
        // The tree has top-level files whose order differs by case and by number length, a hidden
        // file, a hidden folder, two subfolders with one nested deeper, and a link to folder a.
        QTemporaryDir root;
        const std::filesystem::path top = root.path().toStdString();
        for (const char *name : {"IMG_10.jpg", "IMG_2.jpg", "img_3.jpg", ".hidden.jpg", "b/IMG_1.jpg", "a/z.jpg",
                                 "a/deeper/y.jpg", ".cache/x.jpg"}) {
            // Parents are made before each one-byte file is written; for a top-level name the
            // parent is the root, already there.
            std::filesystem::create_directories((top / name).parent_path());
            std::ofstream(top / name) << "x";
        }
        std::filesystem::create_directory_symlink(top / "a", top / "link-to-a");
        // Paths are taken relative to the root so the comparison does not depend on where the
        // temporary folder is.
        const auto names = [&top](bool recursive) {
            QStringList relative;
            for (const std::filesystem::path &file : folderFiles(top, recursive))
                relative << QString::fromStdString(file.lexically_relative(top).native());
            return relative;
        };
        // IMG_2, img_3, IMG_10: case is ignored and the digits compare as numbers, so 2 comes
        // before 10.
        QCOMPARE(names(false), QStringList({"IMG_2.jpg", "img_3.jpg", "IMG_10.jpg"}));
        // Recursive: the top files, then a's own file before a/deeper's, then b; .hidden.jpg,
        // .cache and link-to-a are left out.
        QCOMPARE(names(true), QStringList({"IMG_2.jpg", "img_3.jpg", "IMG_10.jpg", "a/z.jpg", "a/deeper/y.jpg",
                                           "b/IMG_1.jpg"}));
    }
};

// QTEST_APPLESS_MAIN runs the slots without making an application object.
QTEST_APPLESS_MAIN(OutputNamesTest)
#include "tst_outputnames.moc"
