// One picture pixel on one device pixel: the viewer and the JPEG test window
// at the screen's device pixel ratio. CTest runs this at QT_SCALE_FACTOR 1,
// 1.5 and 2; the pixels are read back from the whole window drawn at device
// resolution.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/JpegTest.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "canvas/PictureCanvas.h"
#include "canvas/PictureImage.h"
#include "viewer/PictureView.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// The ratio this run was started with.
qreal expectedRatio()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// A PNG whose every pixel differs from its neighbours (a checkerboard, in a
// colour pair of its own in each quarter): any resampling shows.
QByteArray checkerboardPng(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool right = x >= size.width() / 2;
            const bool lower = y >= size.height() / 2;
            const int dark = (x + y) % 2 == 0 ? 0 : 255;
            image.setPixel(x, y, qRgb(right ? dark : 255 - dark, lower ? dark : 128, right == lower ? 255 - dark : dark));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// The device pixels the window shows at `control`'s top left corner, as many
// as `pixels`.
QImage devicePixelsAt(QWidget *control, const QSize &pixels)
{
    QWidget *window = control->window();
    const QImage all = window->grab().toImage();
    const QPoint corner = (QPointF(control->mapTo(window, QPoint(0, 0))) * window->devicePixelRatioF()).toPoint();
    QImage shown = all.copy(QRect(corner, pixels)).convertToFormat(QImage::Format_RGB888);
    shown.setDevicePixelRatio(1);
    return shown;
}

QImage pixelsOf(const Picture &picture)
{
    return toQImage(picture).convertToFormat(QImage::Format_RGB888);
}

QSize logicalSize(const QSize &pixels)
{
    const qreal ratio = expectedRatio();
    return {int(std::ceil(pixels.width() / ratio)), int(std::ceil(pixels.height() / ratio))};
}
} // namespace

class DevicePixelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    // Adds a checkerboard picture and renders it at its own size.
    void showCheckerboard(const QSize &size)
    {
        const QString file = writeFile(files_->filePath("checks.png"), checkerboardPng(size));
        optionsWin()->sizeFld->setText(QString::number(size.width()));
        listWin()->Event_DropObject(localPaths(QStringList{file}));
        QCOMPARE(QSize(mainWin()->pic.width(), mainWin()->pic.height()), size);
    }

private slots:
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(files_->filePath("desktop-root"));
        QDir().mkpath(desktop_.paths->desktop);
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
    }

    void theWindowsRunAtTheExpectedRatio()
    {
        QCOMPARE(mainWin()->devicePixelRatioF(), expectedRatio());
        QCOMPARE(mainWin()->grab().toImage().size(), mainWin()->size() * expectedRatio());
    }

    void pictureSizes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("caption");
        QTest::newRow("640 x 480") << QSize(640, 480) << QStringLiteral("checks.jpg  (0.00 MB, 640 x 480 px.)");
        QTest::newRow("201 x 151, odd") << QSize(201, 151) << QStringLiteral("checks.jpg  (0.00 MB, 201 x 151 px.)");
    }

    void theViewerShowsEveryPicturePixelOnOneDevicePixel_data() { pictureSizes_data(); }
    void theViewerShowsEveryPicturePixelOnOneDevicePixel()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, caption);
        showCheckerboard(picture);
        MainWin *viewer = mainWin();

        QCOMPARE(viewer->Canvas1->size(), logicalSize(picture));
        QCOMPARE(viewer->box->geometry(), QRect(QPoint(20, 66), viewer->Canvas1->size() + QSize(4, 4)));
        QCOMPARE(viewer->Canvas1->mapTo(viewer->box, QPoint(0, 0)), QPoint(2, 2));
        QCOMPARE(devicePixelsAt(viewer->Canvas1, picture), pixelsOf(viewer->pic));
        // The caption states the picture's own pixels, whatever the ratio.
        QCOMPARE(viewer->pictureName->text(), caption);
    }

    // Fit scales a large picture to the room in device pixels, and the
    // scaled pixels are shown one on one device pixel too.
    void theViewerFitsALargePictureToItsDevicePixels()
    {
        showCheckerboard(QSize(2000, 1500));
        MainWin *viewer = mainWin();
        viewer->fitCheck->setChecked(true);

        const QSize shown = (QSizeF(640, 480) * expectedRatio()).toSize();
        QCOMPARE(viewer->Canvas1->image().size(), shown);
        QCOMPARE(viewer->Canvas1->size(), QSize(640, 480));
        QCOMPARE(viewer->box->geometry(), QRect(20, 66, 644, 484));
        const QString scale = QStringLiteral("  shown at %1 %").arg(int(32 * expectedRatio()));
        QVERIFY2(viewer->pictureName->text().endsWith(scale), qPrintable(viewer->pictureName->text()));
        QImage scaled = viewer->Canvas1->image().convertToFormat(QImage::Format_RGB888);
        scaled.setDevicePixelRatio(1);
        QCOMPARE(devicePixelsAt(viewer->Canvas1, shown), scaled);
    }

    void theJpegTestShowsTheResultOnDevicePixels_data() { pictureSizes_data(); }
    // Where the written file is transparent, the viewer shows squares of 8
    // device pixels, grey and white; JPEG is flattened onto white and shows
    // it. The opaque half is the picture's own colour either way.
    void transparencyShowsAsACheckerboard_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("checkered");
        QTest::newRow("JPEG") << int(OutputFormat::Jpeg) << false;
        QTest::newRow("PNG") << int(OutputFormat::Png) << true;
        QTest::newRow("WebP") << int(OutputFormat::WebP) << true;
    }

    void transparencyShowsAsACheckerboard()
    {
        QFETCH(int, format);
        QFETCH(bool, checkered);
        const QByteArray bytes = halfClearPngBytes();
        app_->outputPrefs.format = OutputFormat(format);
        optionsWin()->sizeFld->setText(QStringLiteral("64"));
        listWin()->Event_DropObject(localPaths(QStringList{writeFile(files_->filePath("half.png"), bytes)}));

        QCOMPARE(mainWin()->pic.hasAlpha(), checkered);
        const QImage shown = devicePixelsAt(mainWin()->Canvas1, QSize(64, 32));
        QCOMPARE(shown.pixelColor(4, 4), QColor(250, 120, 0));
        const QColor grey(204, 204, 204), white(255, 255, 255);
        // Device pixels 32 to 39 of the first row are the fifth square, 40 to 47 the sixth.
        QCOMPARE(shown.pixelColor(36, 2), checkered ? grey : white);
        QCOMPARE(shown.pixelColor(44, 2), white);
        QCOMPARE(shown.pixelColor(44, 12), checkered ? grey : white);
    }

    void theJpegTestShowsTheResultOnDevicePixels()
    {
        QFETCH(QSize, picture);
        showCheckerboard(picture);
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();

        const QSize preview = logicalSize(picture);
        QCOMPARE(test->preview->size(), preview);
        const QSize window = preview.width() > 319 ? preview + QSize(40, 120) : QSize(380, preview.height() + 140);
        QCOMPARE(test->QWidget::size(), window);
        QCOMPARE(QSize(test->current.width(), test->current.height()), picture);
        QCOMPARE(devicePixelsAt(test->preview, picture), pixelsOf(test->current));
    }

    void theGradientFillsThePreviewAtItsDesignSize()
    {
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();
        QCOMPARE(test->QWidget::size(), QSize(680, 600));
        QCOMPARE(test->preview->size(), QSize(640, 480));
        const QSize pixels(int(640 * expectedRatio()), int(480 * expectedRatio()));
        QCOMPARE(QSize(test->original.width(), test->original.height()), pixels);
        QCOMPARE(devicePixelsAt(test->preview, pixels), pixelsOf(test->current));
    }
};

QTEST_MAIN(DevicePixelsTest)
#include "tst_devicepixels.moc"
