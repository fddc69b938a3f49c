// The texts a row shows: the file size.

#include "imagelist/RowTexts.h"

#include <QtTest>

class RowTextsTest : public QObject {
    Q_OBJECT
private slots:
    void megabytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << qint64(0) << "0.00";
        // 4000 / 1048576 is about 0.0038, under half a hundredth, so it shows as 0.00; the rows
        // expect division by 1048576, not 1000000, and two decimals.
        QTest::newRow("4000 bytes") << qint64(4000) << "0.00";
        QTest::newRow("one MiB") << qint64(1048576) << "1.00";
        QTest::newRow("2.5 million bytes") << qint64(2500000) << "2.38";
        // 5243 / 1048576 is just over 0.005, so 1.0050001 has to round up to 1.01 rather than be
        // cut to 1.00.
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
