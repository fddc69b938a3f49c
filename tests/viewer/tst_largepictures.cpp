// Pictures larger than the viewer's room for them: shown 1:1 they scroll, by
// the scroll bars or by dragging with the hand; with Fit they are shown whole,
// scaled down, and the caption says at which scale. Pictures that fit look
// exactly as before.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "viewer/FitSize.h"
#include "viewer/MainWin.h"
#include "canvas/PictureCanvas.h"
#include "viewer/PictureView.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"
#include "windows/FirstWin.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include <memory>

namespace {
// The viewer size the layout is checked at. At this size the picture frame has 644 x 484 of room,
// and every pixel the window grows adds one to that room, as the room computed in
// theViewerShowsThePictureOrScrollsIt assumes.
constexpr QSize kDesignWindow(684, 570);

// The thickness is asked of the view's own style for its vertical bar, so the expected frame sizes
// follow whatever bar width the platform style gives.
int scrollBarExtent()
{
    const PictureView *view = mainWin()->box;
    return view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
}

// Builds the caption the viewer should show for the selected row, for example "big.jpg  (… MB,
// 1024 x 768 px.)". The MB text is read from the list's current row, so call it only after the
// picture has been added and selected. Callers append the scale text when Fit is on.
QString captionOf(const QString &name, const QSize &picture)
{
    const QString megabytes = listWin()->imageList->cell(listWin()->imageList->listIndex(), ListWin::MB);
    return QStringLiteral("%1.jpg  (%2 MB, %3 x %4 px.)")
        .arg(name, megabytes)
        .arg(picture.width())
        .arg(picture.height());
}

// A mouse event given to the picture, which the view under it takes.
void sendMouse(QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    // Coordinates are in the canvas's own pixels, so a point names the same picture position
    // however far the view has scrolled.
    QWidget *canvas = mainWin()->Canvas1;
    // The changed button is always the left one, and `buttons` gives the held state. A release
    // therefore passes Qt::NoButton, and a move with Qt::LeftButton counts as a drag.
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}
} // namespace

// Every test starts from a fresh temporary folder, a scripted desktop and a started App, and each
// is torn down again in cleanup.
class LargePicturesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files_;
    // Created and started in init, then quit and destroyed in cleanup.
    std::unique_ptr<App> app_;

    // Shows a picture of `size` at its own size in a viewer of `window`.
    void showPicture(const QSize &size, const QSize &window, const QString &name = QStringLiteral("big"))
    {
        // The window is resized before the drop, so the layout for the new picture is worked out
        // at the requested viewer size.
        mainWin()->resize(window);
        // The file is named after `name`, which is why callers pass the same name to captionOf.
        const QString file = writeFile(files_->filePath(name + QLatin1String(".jpg")),
                                       jpegBytes(size.width(), size.height()));
        // The options' size field is set to the picture's width before the drop. The comparison
        // after the drop confirms the viewer's picture has exactly `size`.
        optionsWin()->sizeFld->setText(QString::number(size.width()));
        listWin()->Event_DropObject(localPaths(QStringList{file}));
        QCOMPARE(QSize(mainWin()->pic.width(), mainWin()->pic.height()), size);
    }

private slots:
    // processEvents lets the events queued during start run before a test touches the windows.
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        installScriptedDesktop(files_->filePath("desktop-root"));
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
    }

    // Pending deferred deletions are delivered after quitting, so widgets scheduled for deletion
    // are gone before the App is destroyed and the next test starts.
    void cleanup()
    {
        app_->quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

    // The scale is the smaller of the two side ratios, and both the shown size and the percent are
    // truncated. Landscape: 640/1024 = 0.625 gives 640 x 480 and 62.
    void fitSizeKeepsTheAspectAndNeverEnlarges_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<int>("percent");
        // The same size as the room keeps the picture as it is, at 100.
        QTest::newRow("fits") << QSize(640, 480) << QSize(640, 480) << QSize(640, 480) << 100;
        // A picture smaller than the room keeps its size: Fit never enlarges.
        QTest::newRow("smaller") << QSize(20, 10) << QSize(640, 480) << QSize(20, 10) << 100;
        // 640/641 of 480 is 479.25, which truncates to 479; 99.84 truncates to a percent of 99.
        QTest::newRow("one column too wide") << QSize(641, 480) << QSize(640, 480) << QSize(640, 479) << 99;
        QTest::newRow("landscape") << QSize(1024, 768) << QSize(640, 480) << QSize(640, 480) << 62;
        // 480/1024 = 0.46875 of 768 gives 360 across; 46.875 truncates to 46.
        QTest::newRow("portrait") << QSize(768, 1024) << QSize(640, 480) << QSize(360, 480) << 46;
        // Exactly half across; the rounded height would read 49.
        QTest::newRow("half") << QSize(2000, 1001) << QSize(1000, 1000) << QSize(1000, 500) << 50;
        // 276/20480 of 2560 is 34.5, which truncates to 34; the 1.35 percent reads 1.
        QTest::newRow("panorama") << QSize(20480, 2560) << QSize(276, 150) << QSize(276, 34) << 1;
        // 150/16000 of 16 is 0.15, yet the expected width is 1: a side never shrinks to zero.
        QTest::newRow("thread") << QSize(16, 16000) << QSize(276, 150) << QSize(1, 150) << 1;
    }

    void fitSizeKeepsTheAspectAndNeverEnlarges()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, room);
        QFETCH(QSize, shown);
        QFETCH(int, percent);
        // fitSize and fitPercent are pure functions of the two sizes, so they are checked without
        // any window.
        QCOMPARE(fitSize(picture, room), shown);
        QCOMPARE(fitPercent(picture, room), percent);
    }

    // Each row gives the picture, the window and the Fit state, then what should follow from them:
    // the canvas size, which scroll bars show, and the scale text the caption gains.
    void theViewerShowsThePictureOrScrollsIt_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QSize>("shown");  // the canvas's pixels
        QTest::addColumn<bool>("across");  // a horizontal scroll bar
        QTest::addColumn<bool>("down");    // a vertical scroll bar
        QTest::addColumn<QString>("scale"); // what the caption adds

        // 1000 x 800 gives room of 644 + 316 by 484 + 230, that is 960 x 714. Less the 2-pixel
        // border on each side, that leaves 956 x 710.
        const QSize wide(1000, 800); // room for a canvas of 956 x 710
        const QString none;
        // At the design size the canvas room is 640 x 480, so this picture fills it with no bars.
        QTest::newRow("fits exactly") << QSize(640, 480) << kDesignWindow << false << QSize(640, 480) << false
                                      << false << none;
        QTest::newRow("fits, Fit never enlarges")
            << QSize(201, 151) << kDesignWindow << true << QSize(201, 151) << false << false << none;
        // 1100 x 900 gives canvas room of 1056 x 810, so 1024 x 768 fits and Fit changes nothing.
        QTest::newRow("fits a larger window")
            << QSize(1024, 768) << QSize(1100, 900) << true << QSize(1024, 768) << false << false << none;
        // The horizontal bar takes a row from a picture exactly as tall as the room.
        QTest::newRow("one column too wide")
            << QSize(641, 480) << kDesignWindow << false << QSize(641, 480) << true << true << none;
        // Only the horizontal bar shows: 300 rows plus the bar still fit in the 480 rows of room.
        QTest::newRow("too wide") << QSize(1024, 300) << kDesignWindow << false << QSize(1024, 300) << true
                                  << false << none;
        QTest::newRow("too tall") << QSize(400, 1024) << kDesignWindow << false << QSize(400, 1024) << false
                                  << true << none;
        QTest::newRow("landscape") << QSize(1024, 768) << kDesignWindow << false << QSize(1024, 768) << true
                                   << true << none;
        // 710/768 of 1024 is 946.7, which gives 946 across; the percent is 92.
        QTest::newRow("landscape, fitted")
            << QSize(1024, 768) << wide << true << QSize(946, 710) << false << false << "  shown at 92 %";
        QTest::newRow("camera size, fitted")
            << QSize(2000, 1500) << wide << true << QSize(946, 710) << false << false << "  shown at 47 %";
        // Here the width limits: 956/2560 of 1024 is 382.4, which gives 382; the percent is 37.
        QTest::newRow("panorama, fitted")
            << QSize(2560, 1024) << wide << true << QSize(956, 382) << false << false << "  shown at 37 %";
        // 710/2048 of 768 is 266.25, which gives 266; the percent is 34.
        QTest::newRow("turned portrait, fitted")
            << QSize(768, 2048) << wide << true << QSize(266, 710) << false << false << "  shown at 34 %";
    }

    void theViewerShowsThePictureOrScrollsIt()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        QFETCH(bool, fit);
        QFETCH(QSize, shown);
        QFETCH(bool, across);
        QFETCH(bool, down);
        QFETCH(QString, scale);
        // Fit is set only after the picture is shown, so the change of the checkbox itself must
        // re-render the picture.
        showPicture(picture, window);
        MainWin *viewer = mainWin();
        viewer->fitCheck->setChecked(fit);

        // Both the canvas's image and the widget size must match: the canvas is sized to the
        // pixels it draws, not stretched.
        QCOMPARE(viewer->Canvas1->image().size(), shown);
        QCOMPARE(viewer->Canvas1->size(), shown);
        QCOMPARE(viewer->box->horizontalScrollBar()->isVisible(), across);
        QCOMPARE(viewer->box->verticalScrollBar()->isVisible(), down);
        const int bar = scrollBarExtent();
        // The room for the whole frame grows one for one with the window beyond the design size.
        const QSize room = QSize(644, 484) + window - kDesignWindow;
        // The frame is the canvas plus a 2-pixel border on each side, plus a bar where one shows,
        // capped at the room. For "too wide", 1028 is capped to 644, and the height is 304 plus
        // the bar.
        const QSize frame = (shown + QSize(4 + (down ? bar : 0), 4 + (across ? bar : 0))).boundedTo(room);
        QCOMPARE(viewer->box->geometry(), QRect(QPoint(20, 66), frame));
        // The canvas sits inside the frame's 2-pixel border while the view is not scrolled.
        QCOMPARE(viewer->Canvas1->mapTo(viewer->box, QPoint(0, 0)), QPoint(2, 2));
        // Fit is offered while the picture is larger than the room.
        const bool larger = picture.width() > room.width() - 4 || picture.height() > room.height() - 4;
        QCOMPARE(viewer->fitCheck->isVisible(), larger);
        // The hand cursor appears only when there is something to scroll.
        QCOMPARE(viewer->Canvas1->cursor().shape(), across || down ? Qt::OpenHandCursor : Qt::ArrowCursor);
        QCOMPARE(viewer->pictureName->text(), captionOf(QStringLiteral("big"), picture) + scale);

        // Back at its own size, the picture is shown 1:1 again.
        viewer->fitCheck->setChecked(false);
        // Unchecking renders the picture 1:1 again, and the caption loses its scale text.
        QCOMPARE(viewer->Canvas1->image().size(), picture);
        QCOMPARE(viewer->pictureName->text(), captionOf(QStringLiteral("big"), picture));
    }

    void picturesThatFitLookAsDrawn_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("640 x 480") << QSize(640, 480);
        QTest::newRow("300 x 200") << QSize(300, 200);
        QTest::newRow("16 x 16") << QSize(16, 16);
    }

    // The frame hugs the picture at its design place; the window holds what
    // it held before a picture could scroll.
    void picturesThatFitLookAsDrawn()
    {
        QFETCH(QSize, picture);
        showPicture(picture, kDesignWindow);
        MainWin *viewer = mainWin();
        // Showing a picture that fits must not change the window's size.
        QCOMPARE(viewer->size(), kDesignWindow);
        QCOMPARE(viewer->box->geometry(), QRect(QPoint(20, 66), picture + QSize(4, 4)));
        QCOMPARE(viewer->pictureName->text(), captionOf(QStringLiteral("big"), picture));
        // The caption keeps its fixed place and width while nothing scrolls.
        QCOMPARE(viewer->pictureName->geometry(), QRect(30, 24, 282, 20));
        QVERIFY(!viewer->box->horizontalScrollBar()->isVisible());
        QVERIFY(!viewer->box->verticalScrollBar()->isVisible());
        QVERIFY(!viewer->fitCheck->isVisible());
        // The class names of the visible direct children are collected in child order. The hidden
        // Fit checkbox is not among them.
        QStringList shownControls;
        for (const QWidget *control : viewer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible() && !control->isWindow())
                shownControls.append(control->metaObject()->className());
        }
        QCOMPARE(shownControls,
                 QStringList({"QFrame", "QLabel", "QLabel", "QComboBox", "QPushButton", "PictureView"}));
    }

    void aLongNameGivesWayToTheScale()
    {
        const QString name = QStringLiteral("a_rather_long_name_from_the_camera_2024");
        // At the design size the room is 640 x 480, and 2000 x 1500 fits it at 0.32 on both sides,
        // which is the 32 % below.
        showPicture(QSize(2000, 1500), kDesignWindow, name);
        MainWin *viewer = mainWin();
        const QString full = captionOf(name, QSize(2000, 1500));
        QCOMPARE(viewer->pictureName->text(), full);

        viewer->fitCheck->setChecked(true);
        const QString caption = viewer->pictureName->text();
        // The caption's start makes way for its end, the size and the scale.
        QVERIFY2(caption.startsWith(QChar(0x2026)), qPrintable(caption));
        // Everything after the elision mark is a tail of the full caption with its scale.
        QVERIFY2((full + QLatin1String("  shown at 32 %")).endsWith(caption.mid(1)), qPrintable(caption));
        // The tail always keeps the size, the pixel dimensions and the scale whole.
        QVERIFY2(caption.endsWith(QLatin1String("  (") + listWin()->imageList->cell(0, ListWin::MB)
                                  + QLatin1String(" MB, 2000 x 1500 px.)  shown at 32 %")),
                 qPrintable(caption));
        // The elided text must fit the label's width in the label's own font.
        QVERIFY(viewer->pictureName->fontMetrics().horizontalAdvance(caption) <= viewer->pictureName->width());

        // A wider window has room for the whole caption.
        viewer->resize(1200, 700);
        QCOMPARE(viewer->pictureName->text(), full + QLatin1String("  shown at 40 %"));
    }

    void draggingMovesThePicture()
    {
        showPicture(QSize(2000, 1500), kDesignWindow);
        PictureView *view = mainWin()->box;
        QCOMPARE(view->horizontalScrollBar()->value(), 0);
        QCOMPARE(view->verticalScrollBar()->value(), 0);

        // A press on a picture that scrolls changes the cursor to the closed hand.
        sendMouse(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
        QCOMPARE(mainWin()->Canvas1->cursor().shape(), Qt::ClosedHandCursor);
        sendMouse(QEvent::MouseMove, {200, 150}, Qt::LeftButton);
        // The move is 100 left and 50 up from the press, so the view scrolls 100 right and 50
        // down.
        QCOMPARE(view->horizontalScrollBar()->value(), 100);
        QCOMPARE(view->verticalScrollBar()->value(), 50);
        // The canvas moved under the hand: positions on it are further on now.
        sendMouse(QEvent::MouseMove, {340, 200}, Qt::LeftButton);
        // The canvas now sits 100 and 50 further off, so canvas point (340, 200) is view point
        // (242, 152). That is 60 left and 50 up of the press at view point (302, 202), so the view
        // scrolls to 60, 50.
        QCOMPARE(view->horizontalScrollBar()->value(), 60);
        QCOMPARE(view->verticalScrollBar()->value(), 50);
        sendMouse(QEvent::MouseButtonRelease, {340, 200}, Qt::NoButton);
        QCOMPARE(mainWin()->Canvas1->cursor().shape(), Qt::OpenHandCursor);
        // The canvas is offset by the border less the scroll values.
        QCOMPARE(mainWin()->Canvas1->mapTo(view, QPoint(0, 0)), QPoint(2 - 60, 2 - 50));

        // Moving without the button held scrolls nothing.
        sendMouse(QEvent::MouseMove, {100, 100}, Qt::NoButton);
        QCOMPARE(view->horizontalScrollBar()->value(), 60);
        QCOMPARE(view->verticalScrollBar()->value(), 50);
    }

    void aPictureThatFitsIsNotDragged()
    {
        showPicture(QSize(640, 480), kDesignWindow);
        // A picture that fits keeps the arrow cursor, and the drag below leaves it in place.
        sendMouse(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
        QCOMPARE(mainWin()->Canvas1->cursor().shape(), Qt::ArrowCursor);
        sendMouse(QEvent::MouseMove, {200, 150}, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, {200, 150}, Qt::NoButton);
        QCOMPARE(mainWin()->Canvas1->mapTo(mainWin()->box, QPoint(0, 0)), QPoint(2, 2));
    }

    void theFKeyFitsThePicture()
    {
        showPicture(QSize(1024, 768), kDesignWindow);
        // The first run's welcome sheet would hold the keys.
        firstWin()->close();
        MainWin *viewer = mainWin();
        // The viewer is activated and awaited, so the key clicks reach it and not another window.
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));

        QTest::keyClick(viewer, Qt::Key_F);
        // QTRY waits until the key's handling has checked Fit.
        QTRY_VERIFY(viewer->fitCheck->isChecked());
        QCOMPARE(viewer->Canvas1->image().size(), QSize(640, 480));
        QVERIFY(viewer->pictureName->text().endsWith(QLatin1String("  shown at 62 %")));
        QTest::keyClick(viewer, Qt::Key_F);
        QTRY_VERIFY(!viewer->fitCheck->isChecked());
        QCOMPARE(viewer->Canvas1->image().size(), QSize(1024, 768));

        // Without a picture to fit, the key does nothing.
        showPicture(QSize(640, 480), kDesignWindow, QStringLiteral("small"));
        QTest::keyClick(viewer, Qt::Key_F);
        // The wait gives any queued handling of the key time to act before Fit is checked as still
        // off.
        QTest::qWait(300);
        QVERIFY(!viewer->fitCheck->isChecked());
    }

    void fitFollowsTheWindowSize()
    {
        showPicture(QSize(1024, 768), kDesignWindow);
        MainWin *viewer = mainWin();
        viewer->fitCheck->setChecked(true);
        QCOMPARE(viewer->Canvas1->image().size(), QSize(640, 480));
        // The fitted size follows the resize: 946 x 710, as in the "landscape, fitted" row.
        viewer->resize(1000, 800);
        QCOMPARE(viewer->Canvas1->image().size(), QSize(946, 710));
        QCOMPARE(viewer->pictureName->text(),
                 captionOf(QStringLiteral("big"), QSize(1024, 768)) + QLatin1String("  shown at 92 %"));
        // Large enough for the whole picture: 1:1, and Fit is not offered.
        viewer->resize(1100, 900);
        // The picture fits at 1100 x 900, so it is shown 1:1 even though Fit is still checked.
        QCOMPARE(viewer->Canvas1->image().size(), QSize(1024, 768));
        QVERIFY(!viewer->fitCheck->isVisible());
        QCOMPARE(viewer->pictureName->text(), captionOf(QStringLiteral("big"), QSize(1024, 768)));
        // And smaller again: Fit stayed on.
        viewer->resize(kDesignWindow);
        // Fit stayed checked while hidden, so shrinking the window fits the picture again.
        QCOMPARE(viewer->Canvas1->image().size(), QSize(640, 480));
        QVERIFY(viewer->fitCheck->isVisible());
    }
};

QTEST_MAIN(LargePicturesTest)
#include "tst_largepictures.moc"
