// The desktop seams' Qt side: the stop key, keeping windows on screen, the
// program's folders, one implicit instance per window, and line breaks.

#include "platform/ImplicitWindow.h"
#include "platform/QtDialogs.h"
#include "platform/ScreenFit.h"
#include "platform/StopKeyFilter.h"
#include "platform/XdgPaths.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

#include <memory>

namespace {
// A window that counts its handler calls.
class CountingWin : public ImplicitWindow<CountingWin, QWidget> {
public:
    // Set here; instance() shows the window it makes, while create() leaves it hidden, as
    // createWithoutOpen checks.
    static constexpr bool visibleAtCreation = true;

    // Counted once per opening, so a second instance() on a live window must not call it again.
    void Event_Open() { ++opens; }
    // Asked when the window is closing; returning true cancels the close and keeps the window, as
    // cancelledCloseKeepsTheWindow checks.
    bool Event_CancelClose()
    {
        ++cancelCloses;
        return keepOpen;
    }

    // Static because the window under test is made and destroyed through ImplicitWindow, not by
    // the test; init resets them for each test.
    static inline int opens = 0;
    static inline int cancelCloses = 0;
    static inline bool keepOpen = false;
};

void destroyClosedWindows()
{
    // Closed windows are deleted later; delivering the posted DeferredDelete events deletes them
    // now, without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with no opens or cancelled closes counted, and with closes allowed.
    void init()
    {
        CountingWin::opens = 0;
        CountingWin::cancelCloses = 0;
        CountingWin::keepOpen = false;
    }

    void cleanup()
    {
        // keepOpen goes back to false first, or a test that set it would cancel this close and
        // leave its window to the next test.
        CountingWin::keepOpen = false;
        if (CountingWin::exists())
            CountingWin::instance()->close();
        destroyClosedWindows();
    }

    // Stop key

    void stopKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("stops");
        // Ctrl or Meta with '.', with Shift or without, and a bare Escape stop; '.' alone, Ctrl
        // with another key and Alt with '.' do not.
        QTest::newRow("Ctrl+.") << int(Qt::Key_Period) << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Meta+.") << int(Qt::Key_Period) << Qt::KeyboardModifiers(Qt::MetaModifier) << true;
        QTest::newRow("Ctrl+Shift+.") << int(Qt::Key_Period)
                                      << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
        QTest::newRow(".") << int(Qt::Key_Period) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Ctrl+,") << int(Qt::Key_Comma) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("Alt+.") << int(Qt::Key_Period) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }

    void stopKey()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, stops);
        // Made with no widget, the filter still sees the key sent to the line edit below.
        StopKeyFilter filter;
        QLineEdit field;
        field.show();
        // userCancelled() reports a stop and clears it: true once, then false until the next stop
        // key.
        QVERIFY(!filter.userCancelled());

        QTest::keyClick(&field, Qt::Key(key), modifiers);
        QCOMPARE(filter.userCancelled(), stops);
        QVERIFY(!filter.userCancelled());
    }

    // A shortcut that takes the keystroke leaves only the override event.
    void stopKeySeenAsShortcutOverride()
    {
        StopKeyFilter filter;
        QWidget widget;
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Period, Qt::ControlModifier, QStringLiteral("."));
        // Only the ShortcutOverride is sent, with no KeyPress after it, as happens when a shortcut
        // takes the keystroke; the filter must count it alone.
        QCoreApplication::sendEvent(&widget, &override);
        QVERIFY(filter.userCancelled());
        QVERIFY(!filter.userCancelled());
    }

    void twoPressesBeforeOneQueryStopOnce()
    {
        StopKeyFilter filter;
        QLineEdit field;
        field.show();
        // Two stop keys before one query give a single true answer: the stop is a flag, not a
        // count.
        QTest::keyClick(&field, Qt::Key_Period, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Escape);
        QVERIFY(filter.userCancelled());
        QVERIFY(!filter.userCancelled());

        // Once cleared, a new stop key sets the flag again.
        QTest::keyClick(&field, Qt::Key_Escape);
        QVERIFY(filter.userCancelled());
    }

    // Escape that answers a message box or closes a menu during a run is
    // theirs; closing the progress window asks for a stop without a key.
    void keysTakenByDialogsAndMenusDoNotStop()
    {
        StopKeyFilter filter;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Error"), QStringLiteral("Not written"), QMessageBox::Ok);
        box.show();
        // Escape goes to the box's focused button when it has one, else to the box itself.
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Escape);
        QVERIFY(!filter.userCancelled());

        QMenu menu;
        menu.addAction(QStringLiteral("90"));
        // Popped up so that Escape closes it, a key the menu takes for itself.
        menu.popup(QPoint(10, 10));
        QTest::keyClick(&menu, Qt::Key_Escape);
        QVERIFY(!filter.userCancelled());

        // press() sets the stop as a key would, without any key event.
        filter.press();
        QVERIFY(filter.userCancelled());
        QVERIFY(!filter.userCancelled());
    }

    // Keeping windows on screen

    // Title bar of 24 pixels; `smallest` is the window's minimum size, or its
    // size when it cannot be resized.
    void fitOnScreens_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");
        const QRect desk(0, 0, 1920, 1200);
        const QRect leftDesk(-1280, 0, 1280, 1024);
        const QRect panelled(0, 32, 1920, 1168);  // a panel along the top
        const QSize shrinks(320, 240);

        QTest::newRow("on screen") << QRect(100, 50, 684, 570) << shrinks << QList<QRect>{desk}
                                   << QRect(100, 50, 684, 570);
        QTest::newRow("title bar just fits") << QRect(0, 24, 1920, 1176) << shrinks << QList<QRect>{desk}
                                             << QRect(0, 24, 1920, 1176);
        // Worked for a 1920 x 1200 screen: the window ends at 1800 + 684 = 2484, past 1920, so x
        // becomes 1920 - 684 = 1236.
        QTest::newRow("partly off the right edge") << QRect(1800, 50, 684, 570) << shrinks << QList<QRect>{desk}
                                                   << QRect(1236, 50, 684, 570);
        // Both edges are past: x goes to 1236 and y to 1200 - 570 = 630.
        QTest::newRow("at the bottom-right corner") << QRect(1896, 1161, 684, 570) << shrinks << QList<QRect>{desk}
                                                    << QRect(1236, 630, 684, 570);
        // A top of 0 leaves no room for the 24-pixel title bar, so y moves to 24; under the panel
        // starting at 32, to 32 + 24 = 56.
        QTest::newRow("top 0") << QRect(5, 0, 330, 570) << shrinks << QList<QRect>{desk} << QRect(5, 24, 330, 570);
        QTest::newRow("top 0 under a panel") << QRect(5, 0, 330, 570) << shrinks << QList<QRect>{panelled}
                                             << QRect(5, 56, 330, 570);
        QTest::newRow("partly above the top") << QRect(100, -500, 684, 570) << shrinks << QList<QRect>{desk}
                                              << QRect(100, 24, 684, 570);
        QTest::newRow("far right") << QRect(5000, 50, 684, 570) << shrinks << QList<QRect>{desk}
                                   << QRect(1920 - 684, 50, 684, 570);
        QTest::newRow("far below and right") << QRect(4000, 3000, 330, 590) << shrinks << QList<QRect>{desk}
                                             << QRect(1920 - 330, 1200 - 590, 330, 590);
        QTest::newRow("far left, one screen") << QRect(-3000, 100, 330, 590) << shrinks << QList<QRect>{desk}
                                              << QRect(0, 100, 330, 590);
        QTest::newRow("on the left screen") << QRect(-1000, 100, 330, 590) << shrinks
                                            << QList<QRect>{desk, leftDesk} << QRect(-1000, 100, 330, 590);
        // With two screens the window goes to the one holding more of it: at x -300, 300 of its
        // 330 pixels are on the left screen, so it is pulled left to end at 0; at -30 only 30 are,
        // so it moves right to x 0.
        QTest::newRow("mostly on the left screen") << QRect(-300, 100, 330, 590) << shrinks
                                                   << QList<QRect>{desk, leftDesk} << QRect(-330, 100, 330, 590);
        QTest::newRow("mostly on the right screen") << QRect(-30, 100, 330, 590) << shrinks
                                                    << QList<QRect>{desk, leftDesk} << QRect(0, 100, 330, 590);
        // A window beyond every screen goes to the nearest one: at x -3000 it lands at -1280 on
        // the left screen, and below that screen at y 1024 - 590 = 434.
        QTest::newRow("left of the left screen") << QRect(-3000, 100, 330, 590) << shrinks
                                                 << QList<QRect>{desk, leftDesk} << QRect(-1280, 100, 330, 590);
        QTest::newRow("below the left screen") << QRect(-900, 1500, 330, 590) << shrinks
                                               << QList<QRect>{desk, leftDesk} << QRect(-900, 1024 - 590, 330, 590);
        // A resizable window larger than the screen shrinks to the area under the title bar, 1920
        // x (1200 - 24), at (0, 24).
        QTest::newRow("larger than the screen, resizable") << QRect(5000, 4000, 2500, 1500) << shrinks
                                                           << QList<QRect>{desk} << QRect(0, 24, 1920, 1176);
        QTest::newRow("taller than the screen, resizable") << QRect(300, -40, 700, 1400) << shrinks
                                                           << QList<QRect>{desk} << QRect(300, 24, 700, 1176);
        // A minimum size of 2000 keeps the width at 2000 while the height still shrinks to 1176.
        QTest::newRow("larger than the screen, minimum size") << QRect(0, 0, 2500, 1500) << QSize(2000, 1000)
                                                              << QList<QRect>{desk} << QRect(0, 24, 2000, 1176);
        // A fixed-size window keeps its size and goes to the top-left corner below the title bar.
        QTest::newRow("larger than the screen, fixed size") << QRect(600, 600, 2500, 1500) << QSize(2500, 1500)
                                                            << QList<QRect>{desk} << QRect(0, 24, 2500, 1500);
        // With no screens there is nothing to fit to, so the window stays where it was.
        QTest::newRow("no screens") << QRect(5000, 4000, 330, 590) << shrinks << QList<QRect>{}
                                    << QRect(5000, 4000, 330, 590);
    }

    void fitOnScreens()
    {
        QFETCH(QRect, window);
        QFETCH(QSize, smallest);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        // 24 is the title bar height the rows above assume.
        QCOMPARE(::fitOnScreens(window, smallest, 24, screens), expected);
    }

    void keepWindowOnTheDesktopScreen()
    {
        QWidget window;
        window.setGeometry(6000, 3000, 400, 300);
        ::keepOnScreens(window);
        // The expected rectangles are those fitOnScreens gives for one 1920 x 1200 screen and a
        // 24-pixel title bar, which this test therefore needs from the platform it runs on.
        QCOMPARE(window.geometry(), QRect(1920 - 400, 1200 - 300, 400, 300));

        window.setGeometry(-50, -50, 3000, 2000);
        ::keepOnScreens(window);
        QCOMPARE(window.geometry(), QRect(0, 24, 1920, 1176));
    }

    // Folders

    void preferencesFolderUnderXdgConfigHome()
    {
        TemporaryHome home;
        const QString config = home.path() + QLatin1String("/elsewhere");
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        // The preferences folder is the "pictavo" folder inside XDG_CONFIG_HOME when it is set,
        // and inside the home's .config when it is not.
        QCOMPARE(XdgPaths().preferencesFolder(), config + QLatin1String("/pictavo"));
    }

    void preferencesFolderDefaultsToDotConfig()
    {
        TemporaryHome home;
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(XdgPaths().preferencesFolder(), home.path() + QLatin1String("/.config/pictavo"));
    }

    void desktopFolder()
    {
        TemporaryHome home;
        // The desktop folder is the home itself until a Desktop folder exists in it.
        QCOMPARE(XdgPaths().desktopFolder(), home.path());
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Desktop")));
        QCOMPARE(XdgPaths().desktopFolder(), home.path() + QLatin1String("/Desktop"));
    }

    void resourcesBesideTheProgram()
    {
        const QString beside = QCoreApplication::applicationDirPath();
        // Resources and translations are looked for beside the program, so the checks on white.jpg
        // and pictavo_fr.qm need those files in the test binary's own folder.
        QCOMPARE(XdgPaths().resourceFolder(), beside + QLatin1String("/resources"));
        QVERIFY(QFileInfo::exists(XdgPaths().resourceFolder() + QLatin1String("/white.jpg")));
        QCOMPARE(XdgPaths().translationFolder(), beside + QLatin1String("/translations"));
        QVERIFY(QFileInfo::exists(XdgPaths().translationFolder() + QLatin1String("/pictavo_fr.qm")));
    }

    // One implicit instance per window

    void instanceCreatesAndOpensOnce()
    {
        QVERIFY(!CountingWin::exists());
        // The first instance() makes and shows the window and calls Event_Open once; later calls
        // return the same window without opening it again.
        CountingWin *window = CountingWin::instance();
        QVERIFY(window);
        QVERIFY(CountingWin::exists());
        QCOMPARE(CountingWin::opens, 1);
        QVERIFY(window->isVisible());

        QCOMPARE(CountingWin::instance(), window);
        QCOMPARE(CountingWin::opens, 1);
    }

    void closeDestroysAndNextReferenceMakesAFreshOne()
    {
        QPointer<CountingWin> first = CountingWin::instance();
        // close() asks Event_CancelClose once and, not cancelled, ends the instance at once:
        // exists() is false though the object lives until its deferred deletion.
        QVERIFY(first->close());
        QCOMPARE(CountingWin::cancelCloses, 1);
        QVERIFY(!CountingWin::exists());

        // The closed window still waits for its deletion: a fresh one all the same.
        QVERIFY(first);
        // A fresh window is made rather than handing back the one still waiting for deletion.
        CountingWin *second = CountingWin::instance();
        QVERIFY(second != first.data());
        QCOMPARE(CountingWin::opens, 2);

        // Only after the deferred deletion is the first window gone, and the second stays the
        // instance.
        destroyClosedWindows();
        QVERIFY(first.isNull());
        QVERIFY(CountingWin::exists());
        QCOMPARE(CountingWin::instance(), second);
    }

    void cancelledCloseKeepsTheWindow()
    {
        CountingWin *window = CountingWin::instance();
        CountingWin::keepOpen = true;
        // A cancelled close returns false, and the window stays the instance, visible and not
        // reopened.
        QVERIFY(!window->close());
        QCOMPARE(CountingWin::cancelCloses, 1);
        destroyClosedWindows();
        QVERIFY(CountingWin::exists());
        QCOMPARE(CountingWin::instance(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(CountingWin::opens, 1);
    }

    void createWithoutOpen()
    {
        // create() makes the instance hidden without Event_Open; further create() or instance()
        // calls return it still unopened, and open() then opens it.
        CountingWin *window = CountingWin::create();
        QVERIFY(CountingWin::exists());
        QCOMPARE(CountingWin::opens, 0);
        QVERIFY(!window->isVisible());
        QCOMPARE(CountingWin::create(), window);
        QCOMPARE(CountingWin::instance(), window);
        QCOMPARE(CountingWin::opens, 0);

        CountingWin::open();
        QCOMPARE(CountingWin::opens, 1);
        QVERIFY(window->isVisible());
    }

    void quittingSeesOpenWindowsOnly()
    {
        QPointer<CountingWin> first = CountingWin::instance();
        // The open window is listed; once it is closed and deleted, no null entry is left behind
        // in the list.
        QVERIFY(openImplicitWindows().contains(first));
        first->close();
        destroyClosedWindows();
        QVERIFY(!openImplicitWindows().contains(nullptr));
    }

    // Line breaks

    void displayText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Each CR becomes a LF, except that a CR followed by LF makes one break with it; so
        // "\r\r\n" and "\n\r" each give two breaks, and a LF alone is kept.
        QTest::newRow("CR") << "Resize stopped\r\rResize was stopped by the user."
                            << "Resize stopped\n\nResize was stopped by the user.";
        QTest::newRow("CR LF") << "one\r\ntwo" << "one\ntwo";
        QTest::newRow("CR then CR LF") << "one\r\r\ntwo" << "one\n\ntwo";
        QTest::newRow("LF CR") << "one\n\rtwo" << "one\n\ntwo";
        QTest::newRow("LF kept") << "one\ntwo" << "one\ntwo";
        QTest::newRow("trailing CR") << "and psd\r" << "and psd\n";
        QTest::newRow("no breaks") << "   Empty space" << "   Empty space";
        QTest::newRow("empty") << "" << "";
    }

    void displayText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(::displayText(text), shown);
    }
};

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
