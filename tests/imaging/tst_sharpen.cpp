// Sharpening after a reduction: asked for by the size rule, made only where
// the picture is reduced, seen as steeper edges with flat areas and alpha
// left as they were.

// Before any Qt header: the image library's headers use "signals", which Qt defines.
#include <vips/vips8>

#include "imaging/Imaging.h"
#include "imaging/Render.h"
#include "imaging/SizeRule.h"

#include <QtTest>

#include <filesystem>

namespace fs = std::filesystem;

Q_DECLARE_METATYPE(PixelSize)
Q_DECLARE_METATYPE(SizeMethod)

namespace {

// A dark left half and a light right half: one edge down the middle,
// flat everywhere else.
vips::VImage step(int width, int height, int bands)
{
    const vips::VImage x = vips::VImage::xyz(width, height)[0];
    vips::VImage grey = (x < width / 2).ifthenelse(60, 190);
    vips::VImage picture = grey.bandjoin(grey).bandjoin(grey);
    if (bands == 4)
        picture = picture.bandjoin(vips::VImage::xyz(width, height)[1] % 256);
    return picture.cast(VIPS_FORMAT_UCHAR).copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The largest step between neighbours along the middle row.
double steepestEdge(const Picture &picture)
{
    const vips::VImage &pixels = *picture.source().pixels;
    double steepest = 0;
    for (int x = 1; x < pixels.width(); ++x)
        steepest = std::max(steepest, std::abs(pixels.getpoint(x, pixels.height() / 2)[0]
                                               - pixels.getpoint(x - 1, pixels.height() / 2)[0]));
    return steepest;
}

} // namespace

class SharpenTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    Picture saved(const char *name, const vips::VImage &image)
    {
        const fs::path target(dir_.filePath(name).toStdString());
        image.write_to_file(target.c_str());
        return Picture::fromFile(target);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startImaging());
    }

    void onlyAReductionIsSharpened_data()
    {
        QTest::addColumn<SizeMethod>("method");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("doNotEnlarge");
        QTest::addColumn<bool>("sharpened");
        // A source of 800 × 600.
        QTest::newRow("width, reduced") << SizeMethod::WidthOrHeight << 400 << false << true;
        QTest::newRow("width, same size") << SizeMethod::WidthOrHeight << 800 << false << false;
        QTest::newRow("width, enlarged") << SizeMethod::WidthOrHeight << 1600 << false << false;
        QTest::newRow("longest side, not enlarged") << SizeMethod::LongestSide << 1600 << true << false;
        QTest::newRow("percentage, reduced") << SizeMethod::Percentage << 50 << false << true;
        QTest::newRow("fill, reduced then cut") << SizeMethod::Fill << 300 << false << true;
        // Cut from the picture at its own size: nothing was reduced.
        QTest::newRow("fill, cut at its own size") << SizeMethod::Fill << 1000 << true << false;
    }

    void onlyAReductionIsSharpened()
    {
        QFETCH(SizeMethod, method);
        QFETCH(int, size);
        QFETCH(bool, doNotEnlarge);
        QFETCH(bool, sharpened);
        SizeRule rule;
        rule.method = method;
        rule.size = size;
        rule.percent = size;
        rule.box = {size, size};
        rule.doNotEnlarge = doNotEnlarge;
        rule.sharpen = true;
        QCOMPARE(outputShape({800, 600}, rule).sharpened, sharpened);
        rule.sharpen = false;
        QVERIFY(!outputShape({800, 600}, rule).sharpened);
    }

    // The same reduction, sharpened or not: the edge gets steeper, the flat
    // parts and the alpha stay as they are.
    void sharpeningSteepensEdgesAlone_data()
    {
        QTest::addColumn<int>("bands");
        QTest::newRow("opaque") << 3;
        QTest::newRow("with alpha") << 4;
    }

    void sharpeningSteepensEdgesAlone()
    {
        QFETCH(int, bands);
        const Picture source = saved(bands == 4 ? "step-alpha.png" : "step.png", step(800, 600, bands));
        QVERIFY(!source.isNull());
        SizeRule rule;
        rule.size = 301; // an odd size, so that the edge falls between pixels and is blurred
        OutputShape plainShape = outputShape(source.size(), rule);
        rule.sharpen = true;
        const OutputShape sharpShape = outputShape(source.size(), rule);
        QVERIFY(sharpShape.sharpened);
        const bool keepAlpha = bands == 4;
        const RenderResult plain = render(source, plainShape, 0, keepAlpha);
        const RenderResult sharp = render(source, sharpShape, 0, keepAlpha);
        QVERIFY2(plain.error.empty() && sharp.error.empty(), (plain.error + sharp.error).c_str());
        QCOMPARE(sharp.picture.width(), plain.picture.width());
        QCOMPARE(sharp.picture.source().pixels->bands(), bands);
        QVERIFY2(steepestEdge(sharp.picture) > steepestEdge(plain.picture) + 5,
                 qPrintable(QString("%1 against %2").arg(steepestEdge(sharp.picture)).arg(steepestEdge(plain.picture))));
        const vips::VImage &sharpPixels = *sharp.picture.source().pixels;
        const vips::VImage &plainPixels = *plain.picture.source().pixels;
        for (const int x : {10, 60, 240, 290})
            QCOMPARE(sharpPixels.getpoint(x, 100), plainPixels.getpoint(x, 100));
        if (bands == 4)
            QCOMPARE(sharpPixels.extract_band(3).avg(), plainPixels.extract_band(3).avg());
    }
};

QTEST_GUILESS_MAIN(SharpenTest)
#include "tst_sharpen.moc"
