// The texts a row is made of: the output name and the file size.

#include "imagelist/RowTexts.h"

#include <QtTest>

class RowTextsTest : public QObject {
    Q_OBJECT
private slots:
    void stripExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("upper case JPG") << "IMG_0012.JPG" << "IMG_0012";
        QTest::newRow("jpeg") << "photo.jpeg" << "photo";
        QTest::newRow("mixed case Tiff") << "scan.Tiff" << "scan";
        QTest::newRow("only the last") << "holiday.2013.png" << "holiday.2013";
        QTest::newRow("png twice") << "a.png.png" << "a.png";
        QTest::newRow("unknown extension") << "archive.tar.gz" << "archive.tar.gz";
        QTest::newRow("pict stays") << "drawing.pict" << "drawing.pict";
        QTest::newRow("bmp stays") << "logo.bmp" << "logo.bmp";
        QTest::newRow("jpe stays") << "old.jpe" << "old.jpe";
        QTest::newRow("no dot") << "README" << "README";
        QTest::newRow("only an extension") << ".png" << "";
        QTest::newRow("ends in a dot") << "name." << "name.";
        QTest::newRow("all eight") << "a.gif" << "a";
        QTest::newRow("psd") << "layers.PSD" << "layers";
        QTest::newRow("pct") << "mac.pct" << "mac";
        QTest::newRow("tif") << "fax.tif" << "fax";
    }

    void stripExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, stripped);
        QCOMPARE(::stripExtension(name), stripped);
    }

    void megabytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << qint64(0) << "0.00";
        QTest::newRow("4000 bytes") << qint64(4000) << "0.00";
        QTest::newRow("one MiB") << qint64(1048576) << "1.00";
        QTest::newRow("2.5 million bytes") << qint64(2500000) << "2.38";
        QTest::newRow("rounded up") << qint64(1048576 + 5243) << "1.01";
    }

    void megabytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(megabytesText(bytes), text);
    }
};

QTEST_APPLESS_MAIN(RowTextsTest)
#include "tst_rowtexts.moc"
