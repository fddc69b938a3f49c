// The output size of a source under the size options.

#include "imaging/SizeRule.h"

#include <QtTest>

Q_DECLARE_METATYPE(PixelSize)

class SizeRuleTest : public QObject {
    Q_OBJECT
private slots:
    void outputSize_data()
    {
        QTest::addColumn<PixelSize>("source");
        QTest::addColumn<bool>("boundsWidth");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("doNotEnlarge");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<PixelSize>("output");
        QTest::newRow("landscape by width") << PixelSize{4000, 3000} << true << 640 << false << false << PixelSize{640, 480};
        QTest::newRow("landscape by height") << PixelSize{4000, 3000} << false << 640 << false << false << PixelSize{853, 640};
        QTest::newRow("portrait by width") << PixelSize{3000, 4000} << true << 640 << false << false << PixelSize{640, 853};
        QTest::newRow("other side limited") << PixelSize{10000, 1000} << false << 640 << false << false << PixelSize{2560, 256};
        QTest::newRow("small, enlarged") << PixelSize{320, 240} << true << 640 << false << false << PixelSize{640, 480};
        QTest::newRow("small, kept") << PixelSize{320, 240} << true << 640 << true << false << PixelSize{320, 240};
        QTest::newRow("large, not enlarging") << PixelSize{4000, 3000} << true << 640 << true << false << PixelSize{640, 480};
        QTest::newRow("exactly the limit, not enlarging") << PixelSize{640, 480} << true << 640 << true << false << PixelSize{640, 480};
        QTest::newRow("bound side exact") << PixelSize{154, 116} << true << 640 << false << false << PixelSize{640, 482};
        QTest::newRow("never 0 pixels") << PixelSize{1000, 3} << true << 16 << false << false << PixelSize{16, 1};
        QTest::newRow("never 0 pixels, by height") << PixelSize{3, 1000} << false << 16 << false << false << PixelSize{1, 16};
        QTest::newRow("placeholder ignores not enlarging") << PixelSize{640, 480} << true << 2560 << true << true << PixelSize{2560, 1920};
        QTest::newRow("square by height") << PixelSize{500, 500} << false << 2560 << false << false << PixelSize{2560, 2560};
        QTest::newRow("huge source") << PixelSize{60000, 60000} << true << 16 << false << false << PixelSize{16, 16};
    }

    void outputSize()
    {
        QFETCH(PixelSize, source);
        QFETCH(bool, boundsWidth);
        QFETCH(int, size);
        QFETCH(bool, doNotEnlarge);
        QFETCH(bool, placeholder);
        QFETCH(PixelSize, output);
        const PixelSize result = ::outputSize(source, {size, boundsWidth, doNotEnlarge}, placeholder);
        QCOMPARE(result.width, output.width);
        QCOMPARE(result.height, output.height);
    }
};

QTEST_APPLESS_MAIN(SizeRuleTest)
#include "tst_sizerule.moc"
