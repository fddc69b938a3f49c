// Start-up, shut-down, the menu bar and the window presets, run headless
// against scripted dialogs and a temporary preferences folder.

#include "app/App.h"
#include "app/Menu.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "platform/QtDialogs.h"
#include "platform/QuitRequests.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"
#include "support/StoredPrefs.h"
#include "support/TemporaryHome.h"
#include "windows/AboutWin.h"
#include "windows/FirstWin.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
// Makes the parent folder first, because QFile does not create folders. A failed open is recorded
// as a test failure, but QVERIFY returns only from this helper, so the calling test carries on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The options window always has the fixed size 504 x 673. Only its corner changes between the
// first-run layout, the stored layout and the three window presets.
QRect optionsRect(int left, int top)
{
    return QRect(left, top, 504, 673);
}
} // namespace

// Each test gets a fresh temporary folder and scripted desktop from init, builds its own App
// through startApp, and is torn down by cleanup. Because of that, no window or preferences file
// carries over from one test to the next.
class StartUpTest : public QObject {
    Q_OBJECT

    TemporaryHome home_;
    // Replaced in every init, so each test's preferences folder starts empty unless the test
    // writes a file into it.
    std::unique_ptr<QTemporaryDir> root_;
    // Holds the folders and the dialog log installed for this test; tests read paths->preferences
    // and dialogs->messages from it, and may redirect the preferences folder before starting the
    // app.
    ScriptedDesktop desktop_{};
    std::unique_ptr<App> app_;
    // Created right after the App and before start, so it counts every finished emission from
    // start-up on, including a quit made by closing a window or by a signal.
    std::unique_ptr<QSignalSpy> finished_;

    // The one preferences file the app reads at start and writes at quit; tests seed it, compare
    // it with kStoredFile, or remove it.
    QString prefsPath() const { return desktop_.paths->preferences + QLatin1String("/Pictavo3.prefs"); }

    void startApp()
    {
        app_ = std::make_unique<App>();
        finished_ = std::make_unique<QSignalSpy>(app_.get(), &App::finished);
        app_->start();
        // Handles whatever start queued before the test inspects the windows, since a test has no
        // running event loop of its own.
        QCoreApplication::processEvents();
    }

    void quitApp()
    {
        app_->quit();
        // These checks run straight after quit with no event loop, so they rely on quit emitting
        // finished once and destroying all four windows before it returns.
        QCOMPARE(finished_->count(), 1);
        QVERIFY(!ListWin::exists() && !MainWin::exists() && !OptionsWin::exists() && !FirstWin::exists());
    }

    // Looks an action up by its object name, such as EditCut or WindowsDonate, and triggers it as
    // a chosen menu item would.
    void triggerItem(const char *name) { app_->menu().item(QLatin1String(name))->trigger(); }

private slots:
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(root_->path());
    }

    void cleanup()
    {
        // Quits only an app the test left running, so tests that already quit are not quit a
        // second time.
        if (app_ && !app_->quitting)
            app_->quit();
        // Runs pending deleteLater calls now, because no event loop runs between tests. Windows
        // scheduled for deletion during the quit are then gone before the next test builds its own
        // App.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        finished_.reset();
        app_.reset();
    }

    void firstRunShowsTheWelcomeSheetOnTheViewer()
    {
        startApp();
        QVERIFY(ListWin::exists() && MainWin::exists() && OptionsWin::exists());
        QVERIFY(listWin()->isVisible() && mainWin()->isVisible() && optionsWin()->isVisible());
        QVERIFY(FirstWin::exists());
        QVERIFY(firstWin()->isVisible());
        QCOMPARE(firstWin()->parentWidget(), mainWin());
        QCOMPARE(firstWin()->windowModality(), Qt::WindowModal);
        QCOMPARE(firstWin()->titleDark->text(), QStringLiteral("Welcome to Pictavo"));
        QCOMPARE(firstWin()->titleLight->text(), QStringLiteral("Welcome to Pictavo"));

        // First-run layout with a five-pixel gap between windows: the list spans 5 to 335, the
        // viewer starts at 340 and ends at 340 + 684 = 1024, and the options window starts one
        // pixel further on, at 1025.
        QCOMPARE(listWin()->geometry(), QRect(5, 50, 330, 570));
        QCOMPARE(mainWin()->geometry(), QRect(340, 50, 684, 570));
        QCOMPARE(optionsWin()->geometry(), optionsRect(1025, 50));
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list"));
        QCOMPARE(mainWin()->windowTitle(), QStringLiteral("Pictavo - Image viewer"));
        QCOMPARE(optionsWin()->windowTitle(), QStringLiteral("Pictavo - Options"));
        QCOMPARE(optionsWin()->renameFld->text(), QStringLiteral("Resized"));
        QCOMPARE(optionsWin()->extraFld->text(), QStringLiteral("-s"));
        QCOMPARE(app_->brightnessMenu, 25);
        // The startUp flag is down once start has returned.
        QVERIFY(!app_->startUp);
        // Nothing is written before quitting.
        QVERIFY(!QFileInfo::exists(prefsPath()));
    }

    // Every setting the options window holds is changed, and all three windows are moved. The
    // saved file must then equal kStoredFile byte for byte, so a change here or in the save format
    // means changing that stored text as well.
    void quittingWritesWhatTheWindowsHold()
    {
        startApp();
        OptionsWin *options = optionsWin();
        options->Slider1->setValue(800);
        options->Quality->setValue(90);
        options->RadioButtonV->setChecked(true);
        options->CheckBoxEnlarge->setChecked(true);
        options->renameFld->setText(QStringLiteral("Trip, day 1"));
        options->extraFld->setText(QStringLiteral("-web"));
        options->sepMenu->setCurrentIndex(3);
        options->digitsMenu->setCurrentIndex(2);
        options->brightnessMenu->setCurrentIndex(15);
        listWin()->setGeometry(10, 60, 400, 600);
        mainWin()->setGeometry(420, 60, 700, 500);
        options->setGeometry(optionsRect(1200, 70));

        quitApp();
        QCOMPARE(readFile(prefsPath()), kStoredFile);
    }

    // The reverse of the test above: reading kStoredFile restores each value, and quitting at once
    // writes the same bytes back, which proves the load and save round trip.
    void nextStartReadsTheFileAndShowsNoSheet()
    {
        writeFile(prefsPath(), kStoredFile);
        startApp();
        QVERIFY(!FirstWin::exists());
        QVERIFY(MainWin::exists() && mainWin()->isVisible());
        QCOMPARE(listWin()->geometry(), QRect(10, 60, 400, 600));
        QCOMPARE(mainWin()->geometry(), QRect(420, 60, 700, 500));
        QCOMPARE(optionsWin()->geometry(), optionsRect(1200, 70));

        OptionsWin *options = optionsWin();
        QCOMPARE(options->Slider1->value(), 800);
        QCOMPARE(options->sizeFld->text(), QStringLiteral("800"));
        QCOMPARE(options->Quality->value(), 90);
        QCOMPARE(options->value->text(), QStringLiteral("90"));
        QVERIFY(options->RadioButtonV->isChecked());
        QVERIFY(options->CheckBoxEnlarge->isChecked());
        QVERIFY(!options->extraCheck->isChecked());
        QCOMPARE(options->renameFld->text(), QStringLiteral("Trip, day 1"));
        QCOMPARE(options->extraFld->text(), QStringLiteral("-web"));
        QCOMPARE(options->sepMenu->currentIndex(), 3);
        QCOMPARE(options->digitsMenu->currentIndex(), 2);
        // Menu index 15, set in quittingWritesWhatTheWindowsHold and saved, comes back as the text
        // -10, and App::brightness is -10 as well.
        QCOMPARE(options->brightnessMenu->currentText(), QStringLiteral("-10"));
        QCOMPARE(app_->brightness, -10);

        quitApp();
        QCOMPARE(readFile(prefsPath()), kStoredFile);
    }

    void anUnreadableFileGivesFirstRunValuesWithoutTheSheet()
    {
        // A folder stands where the file is expected, so reading fails. The app then runs with
        // first-run values but without the welcome sheet, because a file was present.
        QVERIFY(QDir().mkpath(prefsPath()));  // a folder where the file should be
        startApp();
        QVERIFY(!FirstWin::exists());
        QCOMPARE(listWin()->geometry(), QRect(5, 50, 330, 570));
        QCOMPARE(app_->resize, 640);
        QCOMPARE(app_->renameText, QStringLiteral("Resized"));
        quitApp();
        // Quitting leaves the folder in place instead of writing over it, and the only trace is
        // the one message shown at start.
        QVERIFY(QFileInfo(prefsPath()).isDir());
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{QStringLiteral("The settings file \"") + prefsPath()
                             + QStringLiteral("\" cannot be used.\rIt is not a regular file.\rPictavo runs with its "
                                              "first-run settings and leaves this file as it is.")});
    }

    void aPreferencesFolderThatCannotBeMadeEndsCleanly()
    {
        // A plain file named blocker sits where a parent folder is needed, so the preferences
        // folder cannot be made. Start and quit still complete, and the blocker keeps its bytes.
        writeFile(root_->path() + QLatin1String("/blocker"), "not a folder");
        desktop_.paths->preferences = root_->path() + QLatin1String("/blocker/pictavo");
        startApp();
        quitApp();
        QVERIFY(!QFileInfo::exists(desktop_.paths->preferences));
        QCOMPARE(readFile(root_->path() + QLatin1String("/blocker")), QByteArray("not a folder"));
    }

    void aFailedSaveKeepsTheOldFile()
    {
        // Permission bits do not stop the superuser, so under root the read-only folder below
        // would not make the save fail.
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders, so the save cannot be made to fail this way");
        writeFile(prefsPath(), kStoredFile);
        startApp();
        optionsWin()->Slider1->setValue(1500);
        // Read and search only, so the quit's save into this folder fails.
        QFile::setPermissions(desktop_.paths->preferences, QFile::ReadOwner | QFile::ExeOwner);
        quitApp();
        // Write permission is given back so that the temporary folder can be deleted after the
        // test.
        QFile::setPermissions(desktop_.paths->preferences, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readFile(prefsPath()), kStoredFile);
        // No temporary or partial file is left beside the old one after the failed save.
        QCOMPARE(QDir(desktop_.paths->preferences).entryList(QDir::Files), QStringList{"Pictavo3.prefs"});
    }

    void quittingTwiceSavesOnce()
    {
        startApp();
        quitApp();
        // The file is removed between the two quits, so any write by the second quit would show up
        // as a new file.
        QVERIFY(QFile::remove(prefsPath()));
        app_->quit();
        QCOMPARE(finished_->count(), 1);
        QVERIFY(!QFileInfo::exists(prefsPath()));
    }

    void closingWindowsDoesNotQuitAndKeepsTheirValues()
    {
        startApp();
        optionsWin()->Slider1->setValue(1024);
        // Closing the viewer and the options window neither ends the app nor loses the resize
        // value; App keeps 1024 after the options window is destroyed.
        QVERIFY(optionsWin()->close());
        QVERIFY(mainWin()->close());
        QCoreApplication::processEvents();
        QCOMPARE(finished_->count(), 0);
        QVERIFY(!OptionsWin::exists());
        QCOMPARE(app_->resize, 1024);

        quitApp();
        // The saved line starts with the resize value and then the quality: 1024 and the default
        // 75 here, and 640 and 33 in theSessionEndingQuitsTheSameWay.
        QVERIFY(readFile(prefsPath()).contains("\n1024,75,0,width,25\n"));
    }

    void closingTheListWindowQuits()
    {
        startApp();
        // close returns false because the list window refuses the close itself and quits the app
        // instead. That quit finishes later, so QTRY_COMPARE spins events until finished arrives.
        QVERIFY(!listWin()->close());
        QTRY_COMPARE(finished_->count(), 1);
        QVERIFY(!ListWin::exists());
        QVERIFY(QFileInfo::exists(prefsPath()));
    }

    void theSessionEndingQuitsTheSameWay_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void theSessionEndingQuitsTheSameWay()
    {
        QFETCH(int, signal);
        startApp();
        optionsWin()->Quality->setValue(33);
        // Routes the signal to App::quit. The quit is reached through events, which QTRY_COMPARE
        // processes while it waits.
        watchQuitRequests(app_.get(), [this] { app_->quit(); });
        ::raise(signal);
        QTRY_COMPARE(finished_->count(), 1);
        QVERIFY(!OptionsWin::exists());
        QVERIFY(readFile(prefsPath()).contains("\n640,33,0,width,25\n"));
    }

    void presetsPlaceTheThreeWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QRect>("viewer");
        QTest::addColumn<QPoint>("options");
        // Small preset: the list spans 2 to 332 and the viewer starts at 335 with a width of 620.
        // The options window sits at 792, 160, over the viewer rather than beside it.
        QTest::newRow("small") << "WinSmall" << QRect(2, 50, 330, 570) << QRect(335, 50, 620, 570) << QPoint(792, 160);
        QTest::newRow("medium") << "WinMedium" << QRect(5, 50, 330, 640) << QRect(340, 50, 684, 640) << QPoint(1030, 50);
        QTest::newRow("large") << "WinLarge" << QRect(5, 50, 350, 840) << QRect(360, 50, 1040, 840) << QPoint(1410, 50);
    }

    void presetsPlaceTheThreeWindows()
    {
        QFETCH(QString, item);
        QFETCH(QRect, list);
        QFETCH(QRect, viewer);
        QFETCH(QPoint, options);
        startApp();
        // A closed window is reopened at its preset place.
        mainWin()->close();
        optionsWin()->close();
        // Triggering a preset reopens the viewer closed above and places the options window as
        // well.
        app_->menu().item(item)->trigger();

        QCOMPARE(listWin()->geometry(), list);
        QCOMPARE(mainWin()->geometry(), viewer);
        QVERIFY(mainWin()->isVisible());
        QCOMPARE(optionsWin()->geometry(), QRect(options, QSize(504, 673)));
        // App's own geometry fields follow the preset, so the next save writes the preset layout
        // and not the one from before.
        QCOMPARE(QRect(app_->listWinLeft, app_->listWinTop, app_->listWinWidth, app_->listWinHeight), list);
        QCOMPARE(QRect(app_->mainWinLeft, app_->mainWinTop, app_->mainWinWidth, app_->mainWinHeight), viewer);
        QCOMPARE(QPoint(app_->optionsWinLeft, app_->optionsWinTop), options);
    }

    // Also run on a 1024 x 768 screen (tests/app/CMakeLists.txt), where the
    // small preset's top of 160 would leave the options window's bottom off it.
    void presetsKeepTheOptionsWindowOnTheScreen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("small") << "WinSmall";
        QTest::newRow("medium") << "WinMedium";
        QTest::newRow("large") << "WinLarge";
    }

    void presetsKeepTheOptionsWindowOnTheScreen()
    {
        QFETCH(QString, item);
        startApp();
        app_->menu().item(item)->trigger();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect options = optionsWin()->geometry();
        QCOMPARE(options.size(), QSize(504, 673));
        // QRect::bottom is top + height - 1, so a top of 160 gives a bottom of 832. That bottom
        // has to come no lower than the screen's available bottom.
        QVERIFY2(options.bottom() <= screen.bottom() && options.top() >= screen.top(),
                 qPrintable(QStringLiteral("%1 x %2 at %3, %4 on a screen of %5 x %6")
                                .arg(options.width()).arg(options.height()).arg(options.left()).arg(options.top())
                                .arg(screen.width()).arg(screen.height())));
    }

    void menuBarHoldsEveryItem()
    {
        startApp();
        QMenuBar *bar = listWin()->menuBar();
        QStringList menus;
        for (QAction *action : bar->actions())
            menus << action->menu()->objectName() + '=' + action->text();
        QCOMPARE(menus, (QStringList{"UntitledMenu2=File", "UntitledMenu0=Edit", "Windows=Window"}));

        const auto itemsOf = [this](const char *menuName) {
            QStringList items;
            for (QAction *action : app_->menu().menu(QLatin1String(menuName))->actions()) {
                // A submenu entry reports its submenu's object name. An item without a shortcut
                // ends in a bare "=", and a separator is listed as "-".
                const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
                items << (action->isSeparator() ? QStringLiteral("-")
                                                : name + '=' + action->text() + '=' + action->shortcut().toString());
            }
            return items;
        };
        QCOMPARE(itemsOf("UntitledMenu2"), (QStringList{"FileQuit=Quit=Ctrl+Q", "About=About Pictavo="}));
        QCOMPARE(itemsOf("UntitledMenu0"),
                 (QStringList{"EditUndo=Undo=Ctrl+Z", "-", "EditCut=Cut=Ctrl+X", "EditCopy=Copy=Ctrl+C",
                              "EditPaste=Paste=Ctrl+V", "EditClear=Clear="}));
        QCOMPARE(itemsOf("Windows"),
                 (QStringList{"WindowsListWin=Image list=Ctrl+1", "WindowsPictavo=Image viewer=Ctrl+2",
                              "WindowsOptions=Options=Ctrl+3", "-", "menuWinWindowspositions=Windows positions=",
                              "-", "WindowsDonate=Donate via PayPal="}));
        QCOMPARE(itemsOf("menuWinWindowspositions"),
                 (QStringList{"WinSmall=Small (1024 x 768)=", "WinMedium=Medium (1280 x 768)=",
                              "WinLarge=Large (1980 x 1040)="}));
    }

    void editCommandsWorkOnTheFocusedField()
    {
        startApp();
        QLineEdit *field = optionsWin()->renameFld;
        optionsWin()->activateWindow();
        field->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(optionsWin()));
        field->selectAll();
        // Emitting aboutToShow directly makes the Edit menu refresh its enabled states as it would
        // when opened: Cut is enabled for the selection, and Undo is off because nothing has been
        // edited.
        app_->menu().menu(QStringLiteral("UntitledMenu0"))->aboutToShow();
        QVERIFY(app_->menu().item(QStringLiteral("EditCut"))->isEnabled());
        QVERIFY(!app_->menu().item(QStringLiteral("EditUndo"))->isEnabled());
        triggerItem("EditCut");
        QCOMPARE(field->text(), QString());
        // Cut goes through the system clipboard, which Paste reads back below.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Resized"));
        // The menu is refreshed again so that Paste's state matches the emptied field.
        app_->menu().menu(QStringLiteral("UntitledMenu0"))->aboutToShow();
        triggerItem("EditPaste");
        QCOMPARE(field->text(), QStringLiteral("Resized"));
    }

    void windowShortcutsBringWindowsBack_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("Ctrl+2 viewer") << int(Qt::Key_2) << "viewer";
        QTest::newRow("Ctrl+3 options") << int(Qt::Key_3) << "options";
    }

    void windowShortcutsBringWindowsBack()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        startApp();
        mainWin()->close();
        optionsWin()->close();
        // Lets the two closes take effect before the list window is activated and sent the key.
        QCoreApplication::processEvents();
        listWin()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(listWin()));
        // Sent to the list window, which stays open. The viewer shortcut brings back only the
        // viewer, and the options shortcut brings back the options window.
        QTest::keyClick(listWin(), Qt::Key(key), Qt::ControlModifier);
        if (window == QLatin1String("viewer")) {
            QVERIFY(MainWin::exists() && mainWin()->isVisible());
            QVERIFY(!OptionsWin::exists());
        } else {
            QVERIFY(OptionsWin::exists() && optionsWin()->isVisible());
        }
    }

    void donateRetitlesTheWelcomeSheet()
    {
        // A stored file suppresses the welcome sheet, so any sheet seen afterwards comes from the
        // Donate item.
        writeFile(prefsPath(), kStoredFile);
        startApp();
        QVERIFY(!FirstWin::exists());
        triggerItem("WindowsDonate");
        QVERIFY(FirstWin::exists() && firstWin()->isVisible());
        QCOMPARE(firstWin()->parentWidget(), mainWin());
        QCOMPARE(firstWin()->titleDark->text(), QStringLiteral("Donate for Pictavo"));
        QCOMPARE(firstWin()->titleLight->text(), QStringLiteral("Donate for Pictavo"));

        // The title belongs to that window only: a fresh one reads the catalogue text.
        firstWin()->PushButton1->click();
        // Clicking the button destroys the sheet, so the next firstWin() call builds a new one.
        QVERIFY(!FirstWin::exists());
        QCOMPARE(firstWin()->titleDark->text(), QStringLiteral("Welcome to Pictavo"));
    }

    void aboutCommandShowsTheAboutWindow()
    {
        startApp();
        triggerItem("About");
        QVERIFY(AboutWin::exists() && aboutWin()->isVisible());
        // Unlike the welcome sheet, which is modal to the viewer only, the About window blocks
        // every window.
        QCOMPARE(aboutWin()->windowModality(), Qt::ApplicationModal);
    }

    // Last: the program's shut-down ends every event loop, as main does, which
    // leaves Qt's loops unusable for later tests in this process.
    void quittingDuringAModalDialogSavesOnce()
    {
        startApp();
        optionsWin()->Slider1->setValue(1111);
        watchQuitRequests(app_.get(), [this] { app_->quit(); });
        // As main ends its event loop; exit() because quit() ignores a program
        // that is not inside QApplication::exec, as a test is not.
        connect(app_.get(), &App::finished, qApp, [] { QCoreApplication::exit(0); });
        // SIGTERM arrives 100 ms later, while the dialog's own modal loop is running.
        QTimer::singleShot(100, [] { ::raise(SIGTERM); });

        MessageDialog question;
        question.message = QStringLiteral("Still there?");
        // The program's shut-down ends the dialog's loop, so it returns Cancel without any button
        // being pressed, after the save has already run once.
        QCOMPARE(QtDialogs().messageDialog(question), DialogButton::Cancel);
        QCOMPARE(finished_->count(), 1);
        QVERIFY(readFile(prefsPath()).contains("\n1111,75,0,width,25\n"));
    }
};

// QtTest runs the private slots in the order they are declared, with init and cleanup around each
// one, which keeps quittingDuringAModalDialogSavesOnce last.
QTEST_MAIN(StartUpTest)
#include "tst_startup.moc"
