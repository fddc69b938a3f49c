// Fill's cut in the render: the part of the picture kept, centred or where
// the attention measure looks, at exactly the size asked for, on pictures
// turned by the user or by their EXIF orientation.

#include "support/PatternPicture.h"

#include "imaging/Imaging.h"
#include "imaging/Render.h"
#include "imaging/SizeRule.h"

#include <QtTest>

#include <filesystem>

namespace fs = std::filesystem;

Q_DECLARE_METATYPE(PixelSize)

namespace {

const std::vector<double> red{255, 0, 0};
const std::vector<double> green{0, 255, 0};
const std::vector<double> blue{0, 0, 255};

vips::VImage solid(int width, int height, const std::vector<double> &colour)
{
    return vips::VImage::black(width, height).new_from_image(colour).cast(VIPS_FORMAT_UCHAR).copy(
        vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// Red, green and blue thirds from left to right; the last takes what is
// left over.
vips::VImage thirds(int width, int height, int third)
{
    return solid(third, height, red)
        .join(solid(third, height, green), VIPS_DIRECTION_HORIZONTAL)
        .join(solid(width - 2 * third, height, blue), VIPS_DIRECTION_HORIZONTAL);
}

std::vector<double> pixel(const Picture &picture, int x, int y)
{
    return picture.source().pixels->getpoint(x, y);
}

bool near(const std::vector<double> &pixel, const std::vector<double> &colour, double tolerance)
{
    for (size_t i = 0; i < colour.size(); ++i)
        if (std::abs(pixel[i] - colour[i]) > tolerance)
            return false;
    return true;
}

OutputShape filled(const Picture &source, PixelSize box, CropFocus focus)
{
    SizeRule rule;
    rule.method = SizeMethod::Fill;
    rule.box = box;
    rule.focus = focus;
    return outputShape(source.size(), rule);
}

} // namespace

class FillCropTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    fs::path save(const QString &name, vips::VImage image, int orientation = 0)
    {
        const fs::path target(dir_.filePath(name).toStdString());
        if (orientation) {
            image = image.copy();
            image.set(VIPS_META_ORIENTATION, orientation);
        }
        image.write_to_file(target.c_str());
        return target;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startImaging());
    }

    // A centred cut of a picture in thirds keeps the green one, wherever the
    // thirds stand once the picture is upright and turned. `inset` keeps
    // the looked-at pixels off the edges a reduction blurs, and `tolerance`
    // allows for JPEG.
    void aCentredCutKeepsTheMiddle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("turns");
        QTest::addColumn<PixelSize>("box");
        QTest::addColumn<PixelSize>("scaled");
        QTest::addColumn<int>("inset");
        QTest::addColumn<double>("tolerance");
        save("thirds.png", thirds(900, 300, 300));
        save("odd.png", thirds(901, 300, 300));
        save("large.png", thirds(1800, 600, 600));
        save("portrait.png", thirds(900, 300, 300).rot(VIPS_ANGLE_D90));
        save("sideways.jpg", thirds(900, 300, 300), 6);
        QTest::newRow("at its own size") << "thirds.png" << 0 << PixelSize{300, 300} << PixelSize{900, 300} << 0 << 0.0;
        // The odd pixel goes from the right: one more to the left would be blue.
        QTest::newRow("an odd pixel over") << "odd.png" << 0 << PixelSize{300, 300} << PixelSize{901, 300} << 0 << 0.0;
        QTest::newRow("reduced") << "large.png" << 0 << PixelSize{300, 300} << PixelSize{900, 300} << 4 << 2.0;
        QTest::newRow("portrait") << "portrait.png" << 0 << PixelSize{300, 300} << PixelSize{300, 900} << 0 << 0.0;
        QTest::newRow("turned by the user") << "thirds.png" << 1 << PixelSize{300, 100} << PixelSize{300, 900} << 0 << 0.0;
        QTest::newRow("turned twice, reduced") << "large.png" << 2 << PixelSize{150, 150} << PixelSize{450, 150} << 4 << 2.0;
        QTest::newRow("EXIF orientation") << "sideways.jpg" << 0 << PixelSize{150, 150} << PixelSize{150, 450} << 8 << 12.0;
    }

    void aCentredCutKeepsTheMiddle()
    {
        QFETCH(QString, name);
        QFETCH(int, turns);
        QFETCH(PixelSize, box);
        QFETCH(PixelSize, scaled);
        QFETCH(int, inset);
        QFETCH(double, tolerance);
        Picture source = Picture::fromFile(fs::path(dir_.filePath(name).toStdString()));
        QVERIFY(!source.isNull());
        for (int turn = 0; turn < turns; ++turn)
            source = source.quarterTurned();
        const OutputShape shape = filled(source, box, CropFocus::Centre);
        QCOMPARE(shape.scaled.width, scaled.width);
        QCOMPARE(shape.scaled.height, scaled.height);

        const RenderResult result = render(source, shape, 0);
        QVERIFY2(result.error.empty(), result.error.c_str());
        QCOMPARE(result.picture.width(), box.width);
        QCOMPARE(result.picture.height(), box.height);
        const int right = box.width - 1 - inset;
        const int bottom = box.height - 1 - inset;
        for (const auto &[x, y] : {std::pair{inset, inset}, {right, inset}, {inset, bottom}, {right, bottom},
                                   {box.width / 2, box.height / 2}})
            QVERIFY2(near(pixel(result.picture, x, y), green, tolerance), qPrintable(QString("%1, %2").arg(x).arg(y)));
    }

    // The attention cut is always exactly the size asked for, turned or not,
    // with alpha or without.
    void anAttentionCutHasTheExactSize_data()
    {
        QTest::addColumn<PixelSize>("box");
        QTest::addColumn<int>("turns");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("wide") << PixelSize{200, 100} << 0 << false;
        QTest::newRow("tall") << PixelSize{100, 300} << 0 << false;
        QTest::newRow("odd sizes") << PixelSize{333, 77} << 0 << false;
        QTest::newRow("turned") << PixelSize{333, 77} << 1 << false;
        QTest::newRow("enlarged") << PixelSize{1200, 500} << 0 << false;
        QTest::newRow("with alpha") << PixelSize{160, 160} << 0 << true;
    }

    void anAttentionCutHasTheExactSize()
    {
        QFETCH(PixelSize, box);
        QFETCH(int, turns);
        QFETCH(bool, alpha);
        Picture source = Picture::fromFile(save(alpha ? "alpha.png" : "pattern.png", srgbPatternPicture(640, 480, alpha)));
        for (int turn = 0; turn < turns; ++turn)
            source = source.quarterTurned();
        const OutputShape shape = filled(source, box, CropFocus::Attention);
        QCOMPARE(shape.focus, CropFocus::Attention);
        const RenderResult result = render(source, shape, 0, alpha);
        QVERIFY2(result.error.empty(), result.error.c_str());
        QCOMPARE(result.picture.width(), box.width);
        QCOMPARE(result.picture.height(), box.height);
        QCOMPARE(result.picture.source().pixels->bands(), alpha ? 4 : 3);
    }

    // Beside a flat grey, the detail is what draws the eye: the attention
    // cut keeps it where the centred cut keeps only grey.
    void theAttentionCutFindsTheDetail()
    {
        const vips::VImage grey = solid(600, 300, {128, 128, 128});
        const vips::VImage detail = srgbPatternPicture(300, 300);
        const Picture source = Picture::fromFile(save("detail.png", grey.join(detail, VIPS_DIRECTION_HORIZONTAL)));
        const RenderResult centred = render(source, filled(source, {300, 300}, CropFocus::Centre), 0);
        const RenderResult attention = render(source, filled(source, {300, 300}, CropFocus::Attention), 0);
        QCOMPARE(centred.picture.source().pixels->deviate(), 0.0);
        QVERIFY(attention.picture.source().pixels->deviate() > 20);
    }
};

QTEST_GUILESS_MAIN(FillCropTest)
#include "tst_fillcrop.moc"
