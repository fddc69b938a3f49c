// Where the three main windows come back at start-up from the places stored in
// the preferences file, on the test's one 1920 x 1200 screen. The style's title
// bar is 24 pixels high, and it stays on the screen above each window.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"
#include "support/TemporaryHome.h"

#include <QStyle>
#include <QtTest>

#include <memory>

namespace {
// A preferences file with the given window places and the first-run options.
QByteArray storedFile(const QRect &viewer, const QRect &list, const QPoint &options)
{
    // Joins the numbers with commas and ends the line, so {420, 60, 700, 500} becomes
    // "420,60,700,500\n".
    const auto line = [](const QList<int> &values) {
        QStringList fields;
        for (int value : values)
            fields << QString::number(value);
        return fields.join(QLatin1Char(',')).toUtf8() + '\n';
    };
    // Headers and fixed option lines must match the saved file byte for byte, since the test
    // compares the file after quit with this function's output for the placed windows.
    return "# Pictavos version\n3.0\n# Main Win size and position (left, top, width, height)\n"
           + line({viewer.left(), viewer.top(), viewer.width(), viewer.height()})
           + "# List Win size and position (left, top, width, height)\n"
           + line({list.left(), list.top(), list.width(), list.height()}) + "# Options Win left and top\n"
           + line({options.x(), options.y()})
           + "# Last resize dimension, compression quality, image enlarge or not and resize direction and "
             "brightness value\n640,75,0,width,25\n# Rename text, extra text, numbering digits and separator\n"
             "Resized,-s,0,2\n# EOF\n";
}

QRect rect(int left, int top, int width, int height)
{
    return QRect(left, top, width, height);
}
} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

    TemporaryHome home_;
    // Made anew in init, so each row starts from an empty scripted desktop with no preferences
    // left by the row before.
    std::unique_ptr<QTemporaryDir> root_;
    ScriptedDesktop desktop_{};
    std::unique_ptr<App> app_;

    QString prefsPath() const { return desktop_.paths->preferences + QLatin1String("/Pictavo3.prefs"); }

private slots:
    void initTestCase()
    {
        // The numbers below are worked out for this screen and title bar.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), rect(0, 0, 1920, 1200));
        // Every expected rectangle below assumes this screen and this title bar, so a different
        // setup stops the run here instead of failing each row.
        QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 24);
    }

    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(root_->path());
    }

    void cleanup()
    {
        // The test quits after its own comparisons; this covers a row that failed before that, and
        // the quitting flag keeps quit from running twice.
        if (app_ && !app_->quitting)
            app_->quit();
        // Deletes objects queued with deleteLater while the App still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

    // The viewer and the list window can be resized (at least 320 x 240 and
    // 330 x 256; at most 2560 x 1450 and 1280 x 1400); the options window is
    // 504 x 673 always.
    void storedPlacesComeBackOnTheScreen_data()
    {
        QTest::addColumn<QRect>("viewer");
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QPoint>("options");
        QTest::addColumn<QRect>("placedViewer");
        QTest::addColumn<QRect>("placedList");
        QTest::addColumn<QRect>("placedOptions");

        // Already on the screen, so nothing moves; the options window ends exactly at 1416 + 504 =
        // 1920 and 527 + 673 = 1200.
        QTest::newRow("on the screen") << rect(420, 60, 700, 500) << rect(10, 24, 400, 600) << QPoint(1416, 527)
                                       << rect(420, 60, 700, 500) << rect(10, 24, 400, 600)
                                       << rect(1416, 527, 504, 673);
        // Windows are pulled back to end at the right and bottom edges: the viewer to 1920 − 684 =
        // 1236 and 1200 − 570 = 630, the list to 1920 − 330 = 1590.
        QTest::newRow("at the bottom-right corner")
            << rect(1896, 1161, 684, 570) << rect(1896, 1161, 330, 570) << QPoint(1896, 1161)
            << rect(1236, 630, 684, 570) << rect(1590, 630, 330, 570) << rect(1416, 527, 504, 673);
        // A top of 0 becomes 24 so the 24-pixel title bar fits above; left edges stay.
        QTest::newRow("at top 0") << rect(340, 0, 684, 570) << rect(5, 0, 330, 570) << QPoint(1025, 0)
                                  << rect(340, 24, 684, 570) << rect(5, 24, 330, 570) << rect(1025, 24, 504, 673);
        // Negative tops go to 24, the list's left −100 to 0, and the options window's left 1800 to
        // 1920 − 504 = 1416.
        QTest::newRow("title bars above the screen")
            << rect(340, -300, 684, 570) << rect(-100, -20, 330, 570) << QPoint(1800, -600)
            << rect(340, 24, 684, 570) << rect(0, 24, 330, 570) << rect(1416, 24, 504, 673);
        // Sizes shrink to the screen below the title bar, 1920 × (1200 − 24) = 1920 × 1176, and
        // the list's width further to its 1280 maximum.
        QTest::newRow("larger than the screen")
            << rect(0, 0, 3000, 2000) << rect(100, 100, 1500, 1500) << QPoint(0, 0)
            << rect(0, 24, 1920, 1176) << rect(100, 24, 1280, 1176) << rect(0, 24, 504, 673);
        // A height over 1176 is cut to 1176 at top 24; the options window's top 1000 becomes 1200
        // − 673 = 527.
        QTest::newRow("taller than the screen, low down")
            << rect(1000, 900, 800, 1300) << rect(50, 700, 330, 1250) << QPoint(50, 1000)
            << rect(1000, 24, 800, 1176) << rect(50, 24, 330, 1176) << rect(50, 527, 504, 673);
        // Each coordinate is clamped on its own: the list keeps its top 50 but moves left to 1590,
        // the options window to 0 and 527.
        QTest::newRow("off the screen")
            << rect(-3000, -3000, 684, 570) << rect(5000, 50, 330, 570) << QPoint(-500, 5000)
            << rect(0, 24, 684, 570) << rect(1590, 50, 330, 570) << rect(0, 527, 504, 673);
        // Zero sizes grow to each window's minimum.
        QTest::newRow("zero sizes at 0,0") << rect(0, 0, 0, 0) << rect(0, 0, 0, 0) << QPoint(0, 0)
                                           << rect(0, 24, 320, 240) << rect(0, 24, 330, 256)
                                           << rect(0, 24, 504, 673);
    }

    void storedPlacesComeBackOnTheScreen()
    {
        QFETCH(QRect, viewer);
        QFETCH(QRect, list);
        QFETCH(QPoint, options);
        QFETCH(QRect, placedViewer);
        QFETCH(QRect, placedList);
        QFETCH(QRect, placedOptions);
        // A fresh scripted desktop may lack the folder, and the file has to exist before the App
        // is made.
        QDir().mkpath(desktop_.paths->preferences);
        QFile file(prefsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(storedFile(viewer, list, options));
        // Closed before the App reads it; the same object is opened again to read what quit saved.
        file.close();

        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
        // geometry() excludes the frame, which is why a top of 24 leaves the title bar on the
        // screen.
        QCOMPARE(mainWin()->geometry(), placedViewer);
        QCOMPARE(listWin()->geometry(), placedList);
        QCOMPARE(optionsWin()->geometry(), placedOptions);

        // The places shown are the ones saved.
        app_->quit();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The options window is stored by its top-left only, as in the input file.
        QCOMPARE(file.readAll(), storedFile(placedViewer, placedList, placedOptions.topLeft()));
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
