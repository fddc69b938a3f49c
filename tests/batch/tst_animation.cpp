// Animated GIF and WebP sources: written as WebP they keep every frame,
// each reduced and turned the same way, with their delays and loop count;
// the other formats and the viewer take the first frame; all frames
// together are held to the bounds of one decode.

#include <vips/vips8>

#include "batch/RowPreparation.h"
#include "imaging/DecodeCancel.h"
#include "imaging/Imaging.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

namespace fs = std::filesystem;

// Lets OutputFormat be a QTest data column.
Q_DECLARE_METATYPE(OutputFormat)

namespace {

// Frame colours as RGB: red, green, blue.
const std::vector<std::vector<double>> kColours{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
// Frame delays in milliseconds, one per frame.
const std::vector<int> kDelays{100, 200, 300};

// Three frames of 120 × 80, red, green and blue, shown 100, 200 and 300 ms,
// played three times.
vips::VImage threeFrames()
{
    std::vector<vips::VImage> frames;
    // A black frame repainted with the constant colour, then cast to 8-bit.
    for (const std::vector<double> &colour : kColours)
        frames.push_back(vips::VImage::black(120, 80).new_from_image(colour).cast(VIPS_FORMAT_UCHAR));
    // across 1 stacks the frames vertically into one 120 × 240 strip, the form libvips uses for a
    // multi-page image.
    vips::VImage strip = vips::VImage::arrayjoin(frames, vips::VImage::option()->set("across", 1))
                             .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    // Marks every 80 rows as one page, so the writers see three frames.
    strip.set(VIPS_META_PAGE_HEIGHT, 80);
    strip.set("delay", kDelays);
    strip.set("loop", 3);
    return strip;
}

// Each band within 24 of the colour allows for lossy coding and resampling; only the first
// colour.size() bands are read.
bool near(const std::vector<double> &pixel, const std::vector<double> &colour)
{
    for (size_t band = 0; band < colour.size(); ++band)
        if (std::abs(pixel[band] - colour[band]) > 24)
            return false;
    return true;
}

} // namespace

class AnimationTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Longest side 60 makes a 120 × 80 frame 60 × 40, or 40 × 60 after a quarter turn.
    PreparedRow prepared(const char *name, OutputFormat format, int quarterTurns = 0)
    {
        OutputSettings settings;
        settings.sizeRule.method = SizeMethod::LongestSide;
        settings.sizeRule.size = 60;
        settings.format = format;
        DecodeCancel cancel;
        return prepareRow(fs::path(dir_.filePath(name).toStdString()), quarterTurns, settings,
                          RowPreparation::CheckAndRender, cancel);
    }

    vips::VImage written(const PreparedRow &row)
    {
        const std::string &bytes = row.file.file.bytes;
        // n = -1 loads every page, so the decoded image is all frames stacked, as in the source
        // strip.
        return vips::VImage::new_from_buffer(bytes.data(), bytes.size(), "", vips::VImage::option()->set("n", -1));
    }

private slots:
    void initTestCase()
    {
        // Must succeed before any libvips call.
        QVERIFY(startImaging());
        const vips::VImage frames = threeFrames();
        frames.write_to_file(dir_.filePath("moving.gif").toUtf8().constData());
        frames.write_to_file(dir_.filePath("moving.webp").toUtf8().constData());
    }

    void webpKeepsEveryFrame_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("quarterTurns");
        QTest::addColumn<QSize>("frame");
        QTest::newRow("GIF") << "moving.gif" << 0 << QSize(60, 40);
        QTest::newRow("WebP") << "moving.webp" << 0 << QSize(60, 40);
        QTest::newRow("GIF, turned") << "moving.gif" << 1 << QSize(40, 60);
    }

    void webpKeepsEveryFrame()
    {
        QFETCH(QString, source);
        QFETCH(int, quarterTurns);
        QFETCH(QSize, frame);
        const PreparedRow row = prepared(source.toUtf8().constData(), OutputFormat::WebP, quarterTurns);
        QVERIFY2(row.file.file.error.empty(), row.file.file.error.c_str());
        QVERIFY(!row.damaged);
        const vips::VImage file = written(row);
        QCOMPARE(vips_image_get_n_pages(file.get_image()), 3);
        QCOMPARE(file.width(), frame.width());
        QCOMPARE(vips_image_get_page_height(file.get_image()), frame.height());
        QCOMPARE(file.get_array_int("delay"), kDelays);
        QCOMPARE(file.get_int("loop"), 3);
        // Samples each frame's centre: with 60 × 40 frames, frame 1 is read at (30, 60).
        for (int i = 0; i < 3; ++i)
            QVERIFY2(near(file.getpoint(frame.width() / 2, i * frame.height() + frame.height() / 2), kColours[size_t(i)]),
                     qPrintable(QString("frame %1").arg(i)));
    }

    void otherFormatsTakeTheFirstFrame_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::newRow("JPEG") << OutputFormat::Jpeg;
        QTest::newRow("PNG") << OutputFormat::Png;
        QTest::newRow("AVIF") << OutputFormat::Avif;
    }

    void otherFormatsTakeTheFirstFrame()
    {
        QFETCH(OutputFormat, format);
        const PreparedRow row = prepared("moving.gif", format);
        QVERIFY2(row.file.file.error.empty(), row.file.file.error.c_str());
        const vips::VImage file = written(row);
        QCOMPARE(vips_image_get_n_pages(file.get_image()), 1);
        QCOMPARE(QSize(file.width(), file.height()), QSize(60, 40));
        // (30, 20) is the centre of the 60 × 40 result, and it must be red, the first frame.
        QVERIFY(near(file.getpoint(30, 20), kColours[0]));
        // What the viewer shows: the row's render without the frames.
        const Picture source = Picture::fromFile(fs::path(dir_.filePath("moving.gif").toStdString()));
        // The source still reports all three frames; the render below shows one at the row's
        // output size.
        QCOMPARE(source.source().frames, 3);
        const RenderResult shown = render(source, row.output, 0);
        QCOMPARE(QSize(shown.picture.width(), shown.picture.height()), QSize(60, 40));
    }

    // Frames × frame size within one decode's pixels and memory.
    void allFramesAreBounded()
    {
        PictureSource source;
        source.stored = {1000, 1000};
        source.frames = 150;
        // The pairs bracket a limit on frames times pixels: 150 and 200 million pass, 250 and 300
        // million fail.
        QVERIFY(framesAllowed(source));
        source.frames = 250;
        QVERIFY(!framesAllowed(source));
        source.stored = {10000, 10000};
        source.frames = 2;
        QVERIFY(framesAllowed(source));
        source.frames = 3;
        QVERIFY(!framesAllowed(source));
    }
};

// No widgets are used, so no GUI application is needed.
QTEST_GUILESS_MAIN(AnimationTest)
#include "tst_animation.moc"
