// Pictavo on Qt's Wayland platform under a compositor (under-weston.sh starts a
// headless Weston for it): its own windows start, add a folder, write a batch
// and quit, with the dialogs answered by the doubles since nobody can click.
// Under Wayland a client can neither place its windows nor learn where they
// are, so quitting keeps the stored window positions and stores the sizes.

#include "app/App.h"
#include "imagelist/ImageTypes.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"
#include "support/StoredPrefs.h"
#include "support/TestPictures.h"
#include "windows/FirstWin.h"
#include "windows/ProgressWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {
// QImageReader reads only the JPEG header for the size. A file it cannot read gives an invalid
// QSize, which fails the comparisons.
QSize jpegSize(const QString &path)
{
    QImageReader reader(path, "jpeg");
    return reader.size();
}
} // namespace

// Each test gets its own temporary root and scripted desktop, so the preferences file starts
// absent unless a test writes one.
class WaylandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    ScriptedDesktop desktop_{};
    std::unique_ptr<App> app_;

    // The preferences file inside the scripted desktop, which quitting writes.
    QString prefsPath() const { return desktop_.paths->preferences + QLatin1String("/Pictavo3.prefs"); }
    QString folder(const char *name) const { return root_->filePath(QLatin1String(name)); }

    // processEvents lets the windows created by start receive their queued events before the tests
    // wait for exposure.
    void startApp()
    {
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
    }

    // Quits the one way the program quits and checks that it finished.
    void quitApp()
    {
        // The spy is attached before quit, so a finished signal emitted during quit is counted.
        // Exactly one emission is required.
        QSignalSpy finished(app_.get(), &App::finished);
        app_->quit();
        QCOMPARE(finished.count(), 1);
        // After quitting, none of the three main windows may exist any more.
        QVERIFY(!ListWin::exists() && !MainWin::exists() && !OptionsWin::exists());
    }

private slots:
    // The whole run fails at once unless Qt chose the Wayland platform, since every test relies on
    // it.
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        imageTypes::_Initialize();
    }

    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(root_->path());
    }

    // The app is quit only if it is not already quitting, because quitApp may have quit it.
    // Deferred deletions are then delivered, so no widget outlives the test.
    void cleanup()
    {
        if (app_ && !app_->quitting)
            app_->quit();
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startsAddsAFolderWritesABatchAndQuits()
    {
        startApp();
        // The first run: the three windows and the welcome sheet on the viewer.
        QVERIFY(QTest::qWaitForWindowExposed(listWin()));
        QVERIFY(QTest::qWaitForWindowExposed(mainWin()));
        QVERIFY(QTest::qWaitForWindowExposed(optionsWin()));
        QVERIFY(FirstWin::exists());
        QVERIFY(QTest::qWaitForWindowExposed(firstWin()));
        QCOMPARE(firstWin()->parentWidget(), mainWin());
        QCOMPARE(firstWin()->titleDark->text(), QStringLiteral("Welcome to Pictavo"));
        firstWin()->PushButton1->click();
        // The welcome sheet may either be destroyed or merely hidden after its button is clicked.
        QVERIFY(!FirstWin::exists() || !firstWin()->isVisible());

        const QString sources = folder("sources");
        // The names are chosen so that the list's order (1, 2, 10) differs from plain text order.
        // The text file is not a picture and is not listed.
        writeFile(sources + QLatin1String("/IMG_10.jpg"), jpegBytes(300, 100));
        writeFile(sources + QLatin1String("/IMG_2.jpg"), jpegBytes(160, 240));
        writeFile(sources + QLatin1String("/IMG_1.jpg"), jpegBytes(240, 160));
        writeFile(sources + QLatin1String("/notes.txt"), "not a picture");
        listWin()->LoadFolder(localPath(sources));
        ListBoxPopup *list = listWin()->imageList;
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(list->cell(0, ListWin::Name), QStringLiteral("IMG_1"));
        QCOMPARE(list->cell(1, ListWin::Name), QStringLiteral("IMG_2"));
        QCOMPARE(list->cell(2, ListWin::Name), QStringLiteral("IMG_10"));

        OptionsWin *options = optionsWin();
        // The width is chosen at 120: 240 x 160 becomes 120 x 80, 160 x 240 becomes 120 x 180, and
        // 300 x 100 becomes 120 x 40.
        options->RadioButtonH->setChecked(true);
        options->Slider1->setValue(120);
        options->Quality->setValue(60);
        options->brightnessMenu->setCurrentIndex(30);
        options->extraFld->setText(QStringLiteral("-web"));
        options->extraCheck->setChecked(true);

        // The progress window is up, and the compositor shows it, while the
        // batch runs (the wait stands for a slow row).
        bool progressShown = false;
        // The check runs at the next yield of the batch, while the progress window should be up.
        desktop_.yield->at(desktop_.yield->count() + 1, [&progressShown] {
            progressShown = progressWin()->isVisible() && QTest::qWaitForWindowExposed(progressWin());
        });
        const QString output = folder("output");
        QDir().mkpath(output);
        desktop_.dialogs->chosenFolders.enqueue(output);
        mainWin()->saveButton_Action();
        QVERIFY(progressShown);
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{QStringLiteral("Resize completed\r\rResized, compressed and saved  3 images as JPEG.")});
        // Sorted by name, so IMG_10 comes before IMG_2 here, unlike in the list.
        QCOMPARE(QDir(output).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("IMG_1-web.jpg"), QStringLiteral("IMG_10-web.jpg"),
                              QStringLiteral("IMG_2-web.jpg")}));
        QCOMPARE(jpegSize(output + QLatin1String("/IMG_1-web.jpg")), QSize(120, 80));
        QCOMPARE(jpegSize(output + QLatin1String("/IMG_2-web.jpg")), QSize(120, 180));
        QCOMPARE(jpegSize(output + QLatin1String("/IMG_10-web.jpg")), QSize(120, 40));

        quitApp();
        // The first-run positions, the sizes the windows have, the values set.
        const QByteArray expected = "# Pictavos version\n"
                                    "3.0\n"
                                    "# Main Win size and position (left, top, width, height)\n"
                                    "340,50,684,570\n"
                                    "# List Win size and position (left, top, width, height)\n"
                                    "5,50,330,570\n"
                                    "# Options Win left and top\n"
                                    "1025,50\n"
                                    "# Last resize dimension, compression quality, image enlarge or not and resize "
                                    "direction and brightness value\n"
                                    "120,60,0,width,30\n"
                                    "# Rename text, extra text, numbering digits and separator\n"
                                    "Resized,-web,0,2\n"
                                    "# EOF\n";
        const QByteArray written = readFile(prefsPath());
        // The file must have exactly 13 lines, one per comment or value line.
        QCOMPARE(written.count('\n'), 13);
        QCOMPARE(written, expected);
    }

    void quittingKeepsTheStoredPositionsAndStoresTheSizes()
    {
        // A stored preferences file is written before start, so there is no first run and no
        // welcome sheet.
        writeFile(prefsPath(), kStoredFile);
        startApp();
        QVERIFY(QTest::qWaitForWindowExposed(listWin()));
        QVERIFY(QTest::qWaitForWindowExposed(mainWin()));
        QVERIFY(QTest::qWaitForWindowExposed(optionsWin()));
        QVERIFY(!FirstWin::exists());
        // The stored sizes are applied at start.
        QCOMPARE(mainWin()->size(), QSize(700, 500));
        QCOMPARE(listWin()->size(), QSize(400, 600));

        mainWin()->resize(760, 540);
        QCOMPARE(mainWin()->size(), QSize(760, 540));
        quitApp();

        QByteArray expected = kStoredFile;
        // Only the viewer's size changes in the stored file: its stored position, 420,60, is
        // written back as it was.
        expected.replace("420,60,700,500", "420,60,760,540");
        QCOMPARE(readFile(prefsPath()), expected);
    }
};

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
