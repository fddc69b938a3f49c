// The batch run through the dialog doubles: the files it writes, its progress
// and messages, the replace question, the stop key, failed and refused writes,
// rows that cannot be rendered, folders that take no more files, the output
// formats and size limit, and the numbered names that keep a run from
// replacing its own files and sources.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "imaging/Jpeg.h"
#include "imaging/Picture.h"
#include "imaging/Render.h"
#include "options/OptionsWin.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "support/FullDisk.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"
#include "windows/ProgressWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <memory>

namespace {
// Expected completion text, filled with the count and its noun as the tests pass them: "1 image"
// for one, "N images" otherwise. Each numbered, kept or failed note below is appended after it and
// opens with two \r separators.
const QString kCompleted = QStringLiteral("Resize completed\r\rResized, compressed and saved  %1 as JPEG.");
// The singular and plural notes differ in wording, not only in the count. kSomeNumbered takes its
// count through arg(), and the tests append the numbered names after the colon.
const QString kOneNumbered = QStringLiteral("\r\r1 file was numbered because another image had the same name: ");
const QString kSomeNumbered = QStringLiteral("\r\r%1 files were numbered because other images had the same names: ");
const QString kOneKept = QStringLiteral("\r\r1 file that was there was left as it was.");
const QString kSomeKept = QStringLiteral("\r\r%1 files that were there were left as they were.");
const QString kOneFailed = QStringLiteral("\r\r1 image could not be saved.");

// Returns the file's bytes, or an empty array when the file cannot be opened, so a missing file
// reads as empty instead of stopping the test here.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists files, folders and hidden entries without . and .., sorted by name. A comparison with a
// sorted list therefore also catches any stray folder or dot file that a run leaves behind.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// init() gives each test function, and each of its data rows, a fresh temporary folder, scripted
// desktop and App, and cleanup() quits and drops the App. The tests drive the app through its
// windows' slots and then read back what the scripted desktop recorded.
class BatchRunTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Held by pointer so that init() can replace it. Assigning a new QTemporaryDir destroys the
    // previous one and removes its tree, so files from one test never reach the next.
    std::unique_ptr<QTemporaryDir> files_;
    // Created in init() and destroyed in cleanup(); the restart in
    // theOutputFolderIsOfferedAndRemembered also replaces it mid-test.
    std::unique_ptr<App> app_;
    // Replaced in init() by installScriptedDesktop. Before a run, tests enqueue answers on its
    // dialogs (chosen folders, buttons, extra-button presses); afterwards they read its recorded
    // messages, dialogs and folder choosers.
    ScriptedDesktop desktop_{};

    ListBoxPopup *list() { return listWin()->imageList; }
    // sources/ and output/ sit side by side in the per-test folder. expectedFile writes
    // expected.jpg beside them, outside both.
    QString sources() { return files_->filePath(QStringLiteral("sources")); }
    QString output() { return files_->filePath(QStringLiteral("output")); }
    QString source(const QString &name) { return sources() + QLatin1Char('/') + name; }
    QString output(const QString &name) { return output() + QLatin1Char('/') + name; }

    // IMG_1 to IMG_5, each of another size, added in that order.
    void addFiveImages()
    {
        // Each size differs, so every row's output can be told apart. The expected sizes show the
        // run scales to 100 pixels wide: 120x90 gives 100x75, 200x100 gives 100x50, and 150x150
        // gives 100x100.
        const QSize sizes[] = {{120, 90}, {90, 120}, {200, 100}, {64, 48}, {150, 150}};
        QStringList paths;
        for (int i = 0; i < 5; ++i)
            paths << writeFile(source(QStringLiteral("IMG_%1.jpg").arg(i + 1)),
                               jpegBytes(sizes[i].width(), sizes[i].height()));
        // Dropped as local paths. The rowCount check guards every later test that addresses rows 0
        // to 4 by index.
        listWin()->Event_DropObject(localPaths(paths));
        QCOMPARE(list()->rowCount(), 5);
    }

    // The images of `folder` and of its subfolders, with the menu's command.
    void addWithSubfolders(const QString &folder)
    {
        // The folder is queued before the menu action, so the folder chooser that the action opens
        // takes it at once. The action itself is picked by its index in the button's menu.
        desktop_.dialogs->chosenFolders.enqueue(folder);
        listWin()->actionButton_Action(
            listWin()->actionButton->menu()->actions().at(ListWin::AddFolderAndSubfolders));
    }

    // Same as addWithSubfolders, but using the menu's AddOneFolder command.
    void addOneFolder(const QString &folder)
    {
        desktop_.dialogs->chosenFolders.enqueue(folder);
        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(ListWin::AddOneFolder));
    }

    // Queues one reply for each question the run is expected to ask, in the order it will ask
    // them.
    void answer(std::initializer_list<DialogButton> buttons)
    {
        for (DialogButton button : buttons)
            desktop_.dialogs->buttons.enqueue(button);
    }

    // Answers the folder chooser with the output folder and runs the batch.
    void runInto(const QString &folder)
    {
        // The folder must be queued first, because saveButton_Action asks for it. When nothing is
        // queued, the chooser counts as cancelled, which the tests that call saveButton_Action
        // directly rely on.
        desktop_.dialogs->chosenFolders.enqueue(folder);
        mainWin()->saveButton_Action();
    }

    // The bytes the batch must write for a row: its render at the options'
    // size and brightness, at the options' quality.
    QByteArray expectedFile(int row)
    {
        // Renders the row's source the way the batch should: at the list's output size for it and
        // at the app's brightness. Files can then be compared byte for byte, not only by size.
        const Picture source = listWin()->rowSource(row);
        const RenderResult rendered = render(source, listWin()->outputSizeOf(source), app_->brightness);
        const QString file = files_->filePath(QStringLiteral("expected.jpg"));
        // A non-empty result from writeJpeg is taken as an error, and an empty array is returned.
        // The file goes to expected.jpg in the per-test folder, outside output/ and sources/, so
        // it never shows in their listings.
        if (!writeJpeg(rendered.picture, localPath(file), optionsWin()->Quality->value(), 72).empty())
            return {};
        return contents(file);
    }

    // Records the progress counter at each of the run's next `rows` yields.
    QStringList &recordCounters(int rows)
    {
        // Schedules one hook per yield, starting with the next one. With a count of 7 and rows of
        // 5, the hooks sit at yields 8 to 12. The returned reference is counters_, which fills
        // during the run, so callers read it after runInto.
        counters_.clear();
        for (int i = 1; i <= rows; ++i)
            desktop_.yield->at(desktop_.yield->count() + i,
                               [this] { counters_ << progressWin()->StaticCounter->text(); });
        return counters_;
    }
    // A member rather than a local, so the hooks that capture this still have somewhere to write
    // after recordCounters returns.
    QStringList counters_;

private slots:
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        QDir().mkpath(sources());
        QDir().mkpath(output());
        // The scripted desktop keeps its paths under the per-test folder. Its desktop folder is
        // made next, so the first chooser, which starts there, opens in a real folder.
        desktop_ = installScriptedDesktop(files_->filePath(QStringLiteral("desktop-root")));
        QDir().mkpath(desktop_.paths->desktop);
        app_ = std::make_unique<App>();
        app_->start();
        // Lets the events queued during start() run before the test touches any window.
        QCoreApplication::processEvents();
        // Every test starts from these option values; the 100 here gives the 100-pixel-wide
        // outputs that the expectations use.
        optionsWin()->sizeFld->setText(QStringLiteral("100"));
        optionsWin()->value->setText(QStringLiteral("60"));
    }

    void cleanup()
    {
        // Quits before destroying, so the App shuts down through its own path. files_ is left for
        // the next init() to replace.
        app_->quit();
        app_.reset();
    }

    void writesEveryRowAsTheViewerShowsIt()
    {
        addFiveImages();
        // One row turned, a brightness and a suffix: the files follow all of them.
        list()->setCell(1, ListWin::Rotation, QStringLiteral("90"));
        // Row 1 is IMG_2 (90x120). Turned by 90 it renders as 120x90 and comes out at 100x75, the
        // same as IMG_1. expectedFile reads app_->brightness, so the test does not depend on what
        // menu index 30 means.
        optionsWin()->brightnessMenu->setCurrentIndex(30);
        optionsWin()->extraFld->setText(QStringLiteral("-small"));
        optionsWin()->extraCheck->setChecked(true);
        // One hook for each row's yield. At the k-th yield the counter reads k-1 of 5, and the
        // final "5 / 5" is read after the run.
        QStringList &counters = recordCounters(5);

        runInto(output());

        // The first chooser's texts, and its start in the desktop folder, since no run has chosen
        // a folder yet.
        const FolderChooser &chooser = desktop_.dialogs->folderChoosers.value(0);
        QCOMPARE(chooser.title, QStringLiteral("Save the resized image(s)"));
        QCOMPARE(chooser.prompt, QStringLiteral("Please select a folder to save the resized images"));
        QCOMPARE(chooser.actionCaption, QStringLiteral("Resize all here"));
        QCOMPARE(chooser.initialFolder, desktop_.paths->desktop);
        QCOMPARE(progressWin()->StaticTitle->text(), QStringLiteral("Resizing..."));
        QCOMPARE(progressWin()->StaticText1->text(), QStringLiteral("Resizing, compressing and saving 5 images as JPEG."));
        QCOMPARE(counters, QStringList({"0 / 5", "1 / 5", "2 / 5", "3 / 5", "4 / 5"}));
        QCOMPARE(progressWin()->StaticCounter->text(), QStringLiteral("5 / 5"));
        QVERIFY(!progressWin()->isVisible());
        QCOMPARE(desktop_.dialogs->messages, QStringList{kCompleted.arg("5 images")});

        // The suffix goes between the name and the extension.
        QCOMPARE(filesIn(output()), QStringList({"IMG_1-small.jpg", "IMG_2-small.jpg", "IMG_3-small.jpg",
                                                 "IMG_4-small.jpg", "IMG_5-small.jpg"}));
        const QSize expectedSizes[] = {{100, 75}, {100, 75}, {100, 50}, {100, 75}, {100, 100}};
        for (int row = 0; row < 5; ++row) {
            const QString file = output(QStringLiteral("IMG_%1-small.jpg").arg(row + 1));
            QCOMPARE(QImage(file).size(), expectedSizes[row]);
            // Bytes are compared, not only sizes, so quality, brightness and rotation must all
            // match the reference render.
            QVERIFY2(contents(file) == expectedFile(row), qPrintable(file));
        }
        // The last row stays selected and shown.
        QCOMPARE(list()->listIndex(), 4);
        // The last row stays selected at index 4, and the viewer shows IMG_5 at its output size of
        // 100x100.
        QCOMPARE(mainWin()->pic.size(), (PixelSize{100, 100}));
    }

    void oneImageAndNoImageHaveTheirWords()
    {
        // A single row makes the message use "1 image".
        listWin()->Event_DropObject(localPaths(QStringList{writeFile(source("IMG_01.jpg"), jpegBytes(40, 30))}));
        runInto(output());
        QCOMPARE(desktop_.dialogs->messages.value(0), kCompleted.arg("1 image"));
        QCOMPARE(filesIn(output()), QStringList{"IMG_01.jpg"});

        // Every target exists and is kept: nothing written, "0 images", and
        // the file left is counted.
        desktop_.dialogs->buttons.enqueue(DialogButton::Action);
        // Action is the question's "Don't replace", so IMG_01.jpg is kept and this run writes
        // nothing.
        runInto(output());
        QCOMPARE(desktop_.dialogs->messages.value(1), kCompleted.arg("0 images") + kOneKept);
    }

    // The completion offers the output folder, opened through the desktop's
    // opener by its very bytes; the stop message does not. The folder
    // chooser starts in the last output folder, also after a restart, as
    // long as Qt's chooser can spell its name.
    void theOutputFolderIsOfferedAndRemembered()
    {
        addFiveImages();
        // false: the "Open Folder" extra button is not pressed, so the browser opens nothing.
        desktop_.dialogs->extraPressed.enqueue(false);
        runInto(output());
        QCOMPARE(desktop_.dialogs->extraButtons, QStringList{"Open Folder"});
        QVERIFY(desktop_.browser->opened.isEmpty());

        QVERIFY(QDir().mkpath(output(QStringLiteral("stopped"))));
        // A hook at the second yield presses the stop key. The stop message offers no extra
        // button, so the count stays at 1.
        desktop_.yield->at(desktop_.yield->count() + 2, [this] { desktop_.stopKey->press(); });
        runInto(output(QStringLiteral("stopped")));
        QCOMPARE(desktop_.dialogs->extraButtons.size(), 1);

        // Built as bytes and made with mkdir, because the name holds the lone byte 0xE9, which is
        // not valid UTF-8.
        const QByteArray odd = QFile::encodeName(output()) + "/caf\xe9 out";
        QCOMPARE(::mkdir(odd.constData(), 0700), 0);
        // true: the extra button is pressed, so the browser is handed the folder's URL.
        desktop_.dialogs->extraPressed.enqueue(true);
        runInto(QFile::decodeName(odd));
        QCOMPARE(desktop_.dialogs->extraButtons.size(), 2);
        QCOMPARE(desktop_.browser->opened.size(), 1);
        // The URL carries the folder's raw bytes percent-encoded: 0xE9 as %E9 and the space as
        // %20, with "/" left as it is.
        QCOMPARE(desktop_.browser->opened.value(0).toEncoded(),
                 "file://" + QFile::encodeName(output()).toPercentEncoding("/") + "/caf%E9%20out");
        // Qt cannot remove a name that is not UTF-8.
        std::filesystem::remove_all(odd.toStdString());

        const QList<FolderChooser> &choosers = desktop_.dialogs->folderChoosers;
        // Each chooser starts in the previous run's folder, including a stopped run's. The second
        // starts at output, the third at output/stopped.
        QCOMPARE(choosers.value(0).initialFolder, desktop_.paths->desktop);
        QCOMPARE(choosers.value(1).initialFolder, output());
        QCOMPARE(choosers.value(2).initialFolder, output(QStringLiteral("stopped")));
        // Restarts the App, lists the images again, and asks for a folder with nothing queued. It
        // returns the folder that this cancelled chooser started in.
        const auto restartAndAsk = [this] {
            app_->quit();
            app_.reset();
            app_ = std::make_unique<App>();
            app_->start();
            QCoreApplication::processEvents();
            addFiveImages();
            mainWin()->saveButton_Action(); // the chooser is cancelled
            return desktop_.dialogs->folderChoosers.last().initialFolder;
        };
        // The last run went into the folder with the non-UTF-8 name, so after the restart the
        // chooser falls back to the desktop.
        QCOMPARE(restartAndAsk(), desktop_.paths->desktop);

        QVERIFY(QDir().mkpath(output(QStringLiteral("again"))));
        runInto(output(QStringLiteral("again")));
        // A plain folder name is still remembered after a restart.
        QCOMPARE(restartAndAsk(), output(QStringLiteral("again")));
    }

    void emptyListAndCancelledChooserWriteNothing()
    {
        // With no rows, only this message appears; no chooser opens.
        mainWin()->saveButton_Action();
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{"Resize All...\r\rNothing to resize...\rPlease add some images before resizing..."});
        QVERIFY(desktop_.dialogs->folderChoosers.isEmpty());

        addFiveImages();
        desktop_.dialogs->messages.clear();
        // The folders queued by earlier tests are gone with the old desktop, so this chooser gets
        // no folder.
        mainWin()->saveButton_Action();  // the chooser is cancelled
        QCOMPARE(desktop_.dialogs->folderChoosers.size(), 1);
        QVERIFY(desktop_.dialogs->messages.isEmpty());
        // The progress window may never have been made, so its visibility is only checked when it
        // exists.
        QVERIFY(!ProgressWin::exists() || !progressWin()->isVisible());
        QVERIFY(filesIn(output()).isEmpty());
    }

    void replaceQuestion_data()
    {
        // Each button stands for one of the question's captions: Action "Don't replace", Alternate
        // "Replace all", Cancel "Stop", Other "Don't replace any".
        QTest::addColumn<QList<DialogButton>>("answers");
        QTest::addColumn<QStringList>("replaced");  // of IMG_2 and IMG_4, which exist
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("messages");
        // Asked at IMG_2 and again at IMG_4. Both are kept and three files are written.
        QTest::newRow("don't replace, twice")
            << QList<DialogButton>{DialogButton::Action, DialogButton::Action} << QStringList()
            << QStringList{"IMG_1.jpg", "IMG_3.jpg", "IMG_5.jpg"}
            << QStringList{kCompleted.arg("3 images") + kSomeKept.arg(2)};
        // One answer at IMG_2 also covers IMG_4, so the question comes only once.
        QTest::newRow("replace all, asked once")
            << QList<DialogButton>{DialogButton::Alternate} << QStringList{"IMG_2.jpg", "IMG_4.jpg"}
            << QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_4.jpg", "IMG_5.jpg"}
            << QStringList{kCompleted.arg("5 images")};
        // Stop at IMG_2 ends the run after IMG_1, and no completion message appears.
        QTest::newRow("stop") << QList<DialogButton>{DialogButton::Cancel} << QStringList()
                              << QStringList{"IMG_1.jpg"} << QStringList();
        // One answer at IMG_2 keeps IMG_4 as well, without asking.
        QTest::newRow("don't replace any, asked once")
            << QList<DialogButton>{DialogButton::Other} << QStringList()
            << QStringList{"IMG_1.jpg", "IMG_3.jpg", "IMG_5.jpg"}
            << QStringList{kCompleted.arg("3 images") + kSomeKept.arg(2)};
    }

    void replaceQuestion()
    {
        QFETCH(QList<DialogButton>, answers);
        QFETCH(QStringList, replaced);
        QFETCH(QStringList, written);
        QFETCH(QStringList, messages);
        addFiveImages();
        // Placeholder bytes that no render can match, so a kept file can be told apart from a
        // replaced one.
        writeFile(output("IMG_2.jpg"), "old two");
        writeFile(output("IMG_4.jpg"), "old four");
        for (DialogButton answer : answers)
            desktop_.dialogs->buttons.enqueue(answer);

        runInto(output());

        // One question for each queued answer shows which answers end the asking.
        QCOMPARE(desktop_.dialogs->dialogs.size(), answers.size());
        const MessageDialog &question = desktop_.dialogs->dialogs.value(0);
        QCOMPARE(question.icon, MessageDialog::Icon::Caution);
        QCOMPARE(question.message, QStringLiteral("Image exists"));
        QCOMPARE(question.explanation, QStringLiteral("Do you want to replace the image:\rIMG_2.jpg?\r\r"
                                                      "Please, check twice before replacing an image!"));
        QCOMPARE(question.actionCaption, QStringLiteral("Don't replace"));
        QVERIFY(question.alternateVisible);
        QCOMPARE(question.alternateCaption, QStringLiteral("Replace all"));
        QVERIFY(question.cancelVisible);
        QCOMPARE(question.cancelCaption, QStringLiteral("Stop"));
        QVERIFY(question.otherVisible);
        QCOMPARE(question.otherCaption, QStringLiteral("Don't replace any"));
        // Only the row that answers twice reaches the question about IMG_4.
        if (answers.size() == 2)
            QVERIFY(desktop_.dialogs->dialogs.value(1).explanation.contains(QLatin1String("\rIMG_4.jpg?\r")));

        QCOMPARE(desktop_.dialogs->messages, messages);
        QVERIFY(!progressWin()->isVisible());
        // The expected listing is the written files plus the two names that existed before, which
        // remain whether they were kept or replaced.
        QStringList existing = written;
        for (const QString &kept : {QStringLiteral("IMG_2.jpg"), QStringLiteral("IMG_4.jpg")})
            if (!existing.contains(kept))
                existing << kept;
        existing.sort();
        QCOMPARE(filesIn(output()), existing);
        // A kept file still has its old bytes; a replaced one does not.
        QCOMPARE(contents(output("IMG_2.jpg")) == "old two", !replaced.contains("IMG_2.jpg"));
        QCOMPARE(contents(output("IMG_4.jpg")) == "old four", !replaced.contains("IMG_4.jpg"));
    }

    void replaceAllLastsForOneRun()
    {
        addFiveImages();
        runInto(output());
        // The first run goes into an empty folder, so no question is asked.
        QCOMPARE(desktop_.dialogs->dialogs.size(), 0);  // nothing existed yet

        answer({DialogButton::Alternate});
        // All five now exist. "Replace all" at IMG_1 covers the other four.
        runInto(output());
        QCOMPARE(desktop_.dialogs->dialogs.size(), 1);  // asked at IMG_1, then never again
        QCOMPARE(desktop_.dialogs->messages.last(), kCompleted.arg("5 images"));

        // Five "Don't replace" replies, because the third run asks again at every file.
        answer({DialogButton::Action, DialogButton::Action, DialogButton::Action, DialogButton::Action,
                DialogButton::Action});
        // Nothing is written before the first yield: the counter is the one
        // the window showed with, not the last run's.
        const QStringList &counters = recordCounters(1);
        runInto(output());
        QCOMPARE(counters, QStringList{"0 / 5"});
        // One question from the second run plus five from the third.
        QCOMPARE(desktop_.dialogs->dialogs.size(), 6);  // the next run asks again, at every file
        QCOMPARE(desktop_.dialogs->messages.last(), kCompleted.arg("0 images") + kSomeKept.arg(5));
    }

    void theStopKeyEndsTheRunAtTheNextRow()
    {
        addFiveImages();
        // Pressed before saveButton_Action and ignored by the run, so IMG_1 is still written.
        desktop_.stopKey->press();  // a press before the run does not count
        // A press at the second yield leaves IMG_1 and IMG_2 written, and the run stops before
        // IMG_3.
        desktop_.yield->at(desktop_.yield->count() + 2, [this] { desktop_.stopKey->press(); });
        runInto(output());
        QCOMPARE(filesIn(output()), QStringList({"IMG_1.jpg", "IMG_2.jpg"}));
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{"Resize stopped\r\rResize was stopped by the user.\r"
                             "Resized, compressed and saved  2 images as JPEG."});
        QVERIFY(!progressWin()->isVisible());
        // The selection stays on the last written row, IMG_2 at index 1.
        QCOMPARE(list()->listIndex(), 1);
    }

    void quittingEndsTheRunQuietly()
    {
        addFiveImages();
        // Quitting the App at the second yield ends the run after two files, without any message
        // box.
        desktop_.yield->at(desktop_.yield->count() + 2, [this] { app_->quit(); });
        runInto(output());
        QCOMPARE(filesIn(output()), QStringList({"IMG_1.jpg", "IMG_2.jpg"}));
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    void aFailedWriteIsReportedAndTheRunGoesOn()
    {
        addFiveImages();
        // A folder with files in it cannot be replaced by a file.
        writeFile(output("IMG_2.jpg/inside.txt"), "x");
        // A non-empty folder named IMG_2.jpg counts as an existing target, so the question is
        // asked. After "Replace all", writing over the folder fails with "Is a directory" and the
        // run goes on to IMG_3.
        desktop_.dialogs->buttons.enqueue(DialogButton::Alternate);
        runInto(output());
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList({"Error\r\rAn error occurred saving the image: \rIMG_2.jpg\rIs a directory",
                              kCompleted.arg("4 images") + kOneFailed}));
        QCOMPARE(filesIn(output()), QStringList({"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_4.jpg", "IMG_5.jpg"}));
        // The folder and the file inside it are left as they were.
        QVERIFY(QFileInfo(output("IMG_2.jpg")).isDir());
        QCOMPARE(filesIn(output("IMG_2.jpg")), QStringList{"inside.txt"});
    }

    // A folder that takes no more files (gone, full, read-only) ends the run
    // after the first failed row, with the system's reason, instead of one box
    // for every row left.
    void aFolderThatTakesNoFileEndsTheRun_data()
    {
        // fault picks how output/ stops taking files. savedBefore is how many rows are written
        // first, and reason is the system's text expected in the error box.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("savedBefore");
        QTest::addColumn<QString>("reason");
        QTest::newRow("removed") << "removed" << 2 << "No such file or directory";
        QTest::newRow("full") << "full" << 2 << "No space left on device";
        // Permission bits do not stop root from writing, so as root the read-only row needs a
        // read-only mount, which gives EROFS's text. Other users get EACCES's text from a folder
        // without write permission.
        if (::geteuid() == 0)
            QTest::newRow("read-only") << "read-only" << 0 << "Read-only file system";
        else
            QTest::newRow("read-only") << "read-only" << 0 << "Permission denied";
    }

    void aFolderThatTakesNoFileEndsTheRun()
    {
        QFETCH(QString, fault);
        QFETCH(int, savedBefore);
        QFETCH(QString, reason);
        const QByteArray folder = QFile::encodeName(output());
        // Mounting needs root and is never used for the removed folder. A full folder can only be
        // produced with a small mounted tmpfs, so that row is skipped without root.
        const bool mounts = fault != QLatin1String("removed") && ::geteuid() == 0;
        if (fault == QLatin1String("full") && !mounts)
            QSKIP("filling a small file system needs root to mount it");
        // A 64 KiB tmpfs is mounted over output/, read-only for that row. If mounting fails, the
        // test is skipped with the system's reason.
        if (mounts && ::mount("tmpfs", folder.constData(), "tmpfs",
                              fault == QLatin1String("read-only") ? MS_RDONLY : 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("tmpfs cannot be mounted here: %1").arg(strerror(errno))));
        addFiveImages();
        // Without root, the read-only row removes the write permission instead, keeping read and
        // search so the folder can still be listed.
        if (fault == QLatin1String("read-only") && !mounts)
            QFile::setPermissions(output(), QFile::ReadOwner | QFile::ExeOwner);
        // With savedBefore 2, the hook runs at the second yield, after IMG_1 and IMG_2 are
        // written. The read-only row uses 0 and its hook does nothing, because that folder refuses
        // from the first row.
        desktop_.yield->at(desktop_.yield->count() + savedBefore, [&] {
            if (fault == QLatin1String("removed"))
                QDir(output()).removeRecursively();
            else if (fault == QLatin1String("full"))
                fillUp(output("filler"));
        });

        runInto(output());

        // Listed before unmounting, since after the unmount the path shows the folder's own
        // contents rather than the tmpfs.
        const QStringList left = filesIn(output());
        // MNT_DETACH unmounts even while something still holds the mount.
        if (mounts)
            ::umount2(folder.constData(), MNT_DETACH);
        // Write permission is restored so the temporary folder can be removed.
        QFile::setPermissions(output(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The failing row is the one after those saved: savedBefore 2 gives IMG_3.jpg, and 0 gives
        // IMG_1.jpg.
        const QString failed = QStringLiteral("IMG_%1.jpg").arg(savedBefore + 1);
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList({"Error\r\rAn error occurred saving the image: \r" + failed + "\r" + reason,
                              "Resize stopped\r\rResize was stopped: no more images can be saved in this folder.\r"
                              "Resized, compressed and saved  "
                                  + QString::number(savedBefore) + " images as JPEG." + kOneFailed}));
        QVERIFY(!progressWin()->isVisible());
        // A removed folder must stay gone. Otherwise exactly savedBefore IMG_ files are there, not
        // counting the filler.
        if (fault == QLatin1String("removed"))
            QVERIFY(!QFileInfo::exists(output())); // not made again
        else
            QCOMPARE(left.filter(QStringLiteral("IMG_")).size(), savedBefore);
    }

    void namesThatWouldLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // Each name would point outside output/ or to no file name at all. With the empty name,
        // the message names ".jpg".
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("slash") << QStringLiteral("sub/IMG");
        QTest::newRow("up and out") << QStringLiteral("../IMG");
        // Built by concatenation so the NUL stays inside the QString.
        QTest::newRow("zero byte") << QStringLiteral("IMG") + QChar(0) + QStringLiteral("x");
    }

    void namesThatWouldLeaveTheFolderAreRefused()
    {
        QFETCH(QString, name);
        addFiveImages();
        // sub exists, so "sub/IMG" would succeed if the name were used as a path; the check below
        // requires sub to stay empty.
        QDir().mkpath(output("sub"));
        // Row 2 is IMG_3, which is why that file is absent from the listing.
        list()->setCell(2, ListWin::Name, name);
        runInto(output());
        // The refusal names the file without a system reason, no question is asked, and the other
        // four rows are written.
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList({"Error\r\rAn error occurred saving the image: \r" + name + ".jpg",
                              kCompleted.arg("4 images") + kOneFailed}));
        QCOMPARE(filesIn(output()), QStringList({"IMG_1.jpg", "IMG_2.jpg", "IMG_4.jpg", "IMG_5.jpg", "sub"}));
        QVERIFY(filesIn(output("sub")).isEmpty());
        // Nothing escaped through ".." into the per-test folder, which holds only its three
        // folders. This check relies on the test never calling expectedFile, which would add
        // expected.jpg there.
        QCOMPARE(filesIn(files_->path()), QStringList({"desktop-root", "output", "sources"}));
        QVERIFY(desktop_.dialogs->dialogs.isEmpty());
    }

    // Each box names its row's file and why it failed.
    void rowsThatCannotBeRenderedAreSkipped()
    {
        addFiveImages();
        // One source gone, one damaged after it was listed.
        QFile::remove(source("IMG_2.jpg"));
        // IMG_2's source is removed after listing, so its row exists without a source. IMG_4's
        // listed file is overwritten with only the first 200 bytes of a valid JPEG.
        writeFile(source("IMG_4.jpg"), jpegBytes(64, 48).left(200));
        runInto(output());
        QCOMPARE(filesIn(output()), QStringList({"IMG_1.jpg", "IMG_3.jpg", "IMG_5.jpg"}));
        const QString error = QStringLiteral("Resizing error\r\rAn error occured resizing the picture.\r"
                                             "To clean the memory please quit and reopen the application.\r\r");
        // One box for each row that failed, plus the completion.
        QCOMPARE(desktop_.dialogs->messages.size(), 3);
        QCOMPARE(desktop_.dialogs->messages.value(0), error + "IMG_2.jpg\rNo such file or directory");
        // Damaged: the system has no reason to give.
        QCOMPARE(desktop_.dialogs->messages.value(1), error + "IMG_4.jpg");
        QCOMPARE(desktop_.dialogs->messages.value(2),
                 kCompleted.arg("3 images") + QStringLiteral("\r\r2 images could not be saved."));
        // The later rows are unaffected: IMG_5 still matches its reference render.
        QCOMPARE(contents(output("IMG_5.jpg")), expectedFile(4));
    }

    // Resizing in place replaces a row's own source only after the question
    // has said so.
    void overwritingASourceNeedsReplaceAll()
    {
        addFiveImages();
        const QByteArray original = contents(source("IMG_1.jpg"));
        // Five "Don't replace" replies, because every row's target is its own source.
        answer({DialogButton::Action, DialogButton::Action, DialogButton::Action,
                                     DialogButton::Action, DialogButton::Action});
        runInto(sources());
        QCOMPARE(desktop_.dialogs->dialogs.size(), 5);
        QCOMPARE(desktop_.dialogs->dialogs.first().explanation,
                 QStringLiteral("Do you want to replace the image:\rIMG_1.jpg?\r\r"
                                "IMG_1.jpg is the original of this image.\r\r"
                                "Please, check twice before replacing an image!"));
        // The original bytes are unchanged.
        QCOMPARE(contents(source("IMG_1.jpg")), original);

        // "Replace all" overwrites every source in place. IMG_1 becomes 100x75, and no new names
        // appear.
        answer({DialogButton::Alternate});
        runInto(sources());
        QCOMPARE(QImage(source("IMG_1.jpg")).size(), QSize(100, 75));
        QCOMPARE(filesIn(sources()), QStringList({"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_4.jpg", "IMG_5.jpg"}));
    }

    // In place, a.jpg and a.png both want a.jpg: a.jpg replaces its own
    // original after the question, and a.png never replaces that file, nor
    // the resized copy written a row before; it is numbered.
    void aRunNeverReplacesItsOwnFilesOrOtherRowsSources_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("original"); // the row whose source meets the question
        QTest::newRow("a.jpg first") << QStringList{"a.jpg", "a.png"} << "a.jpg";
        QTest::newRow("a.png first") << QStringList{"a.png", "a.jpg"} << "a.jpg";
    }

    void aRunNeverReplacesItsOwnFilesOrOtherRowsSources()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, original);
        writeFile(source("a.jpg"), jpegBytes(120, 90));
        writeFile(source("a.png"), jpegBytes(90, 120));
        // a.png holds JPEG bytes. Its bytes are kept here to show the source is never touched.
        const QByteArray png = contents(source("a.png"));
        for (const QString &row : rows)
            listWin()->Event_DropObject(localPaths(QStringList{source(row)}));
        QCOMPARE(list()->rowCount(), 2);
        // Row order depends on the data row, and the other row is 1 - pngRow.
        const int pngRow = rows.indexOf(QStringLiteral("a.png"));
        // The reference renders are taken before the run, while both sources are still as listed.
        const QByteArray pngFile = expectedFile(pngRow);
        const QByteArray jpgFile = expectedFile(1 - pngRow);
        const QString explanation = QStringLiteral("Do you want to replace the image:\ra.jpg?\r\r"
                                                   "a.jpg is the original of this image.\r\r"
                                                   "Please, check twice before replacing an image!");
        // One "Replace all" for the single question, the one about a.jpg.
        answer({DialogButton::Alternate});

        runInto(sources());

        QCOMPARE(desktop_.dialogs->dialogs.size(), 1);
        QCOMPARE(desktop_.dialogs->dialogs.first().explanation, explanation);
        // a.png's output cannot take a.jpg, which is another row's source and this run's own file,
        // so it takes a-2.jpg without a question.
        QCOMPARE(desktop_.dialogs->messages, QStringList{kCompleted.arg("2 images") + kOneNumbered + "a-2.jpg"});
        QCOMPARE(filesIn(sources()), QStringList({"a-2.jpg", "a.jpg", "a.png"}));
        QCOMPARE(contents(source("a.jpg")), jpgFile);
        QCOMPARE(contents(source("a-2.jpg")), pngFile);
        QCOMPARE(contents(source("a.png")), png);

        // Again: the original is asked about again, and kept; a-2.jpg is
        // now a file of an earlier run, with the usual question.
        const int first = pngRow == 0 ? 1 : 2; // the question about a-2.jpg comes in row order
        // The second run's two questions follow the first run's at index 0, so they land at 1 and
        // 2. The a-2.jpg question gets "Replace all" and the original's gets "Don't replace", in
        // row order.
        if (pngRow == 0)
            answer({DialogButton::Alternate, DialogButton::Action});
        else
            answer({DialogButton::Action, DialogButton::Alternate});
        runInto(sources());
        QCOMPARE(desktop_.dialogs->dialogs.size(), 3);
        QVERIFY(desktop_.dialogs->dialogs.value(first).explanation.startsWith(
            QLatin1String("Do you want to replace the image:\ra-2.jpg?\r\rPlease")));
        // 3 - first picks the other of indices 1 and 2.
        QCOMPARE(desktop_.dialogs->dialogs.value(3 - first).explanation, explanation);
        QCOMPARE(filesIn(sources()), QStringList({"a-2.jpg", "a.jpg", "a.png"}));
        QCOMPARE(contents(source("a.png")), png);
        QCOMPARE(contents(source("a.jpg")), jpgFile);
        QCOMPARE(contents(source("a-2.jpg")), pngFile);
        // One image is written (a-2.jpg, replaced and still numbered), and a.jpg is kept.
        QCOMPARE(desktop_.dialogs->messages.last(), kCompleted.arg("1 image") + kOneNumbered + "a-2.jpg" + kOneKept);
    }

    // "Replace all" given about another file does not reach an original.
    void replaceAllAboutAnotherFileStillAsksAboutAnOriginal()
    {
        writeFile(source("x.png"), jpegBytes(90, 120));
        // x.jpg exists but belongs to no row, so x.png's output meets the ordinary question.
        writeFile(source("x.jpg"), "not an output of this run, nor a row");
        writeFile(source("b.jpg"), jpegBytes(120, 90));
        const QByteArray b = contents(source("b.jpg"));
        listWin()->Event_DropObject(localPaths(QStringList{source("x.png"), source("b.jpg")}));
        QCOMPARE(list()->rowCount(), 2);
        // "Replace all" for x.jpg. b.jpg's target is its own source, so it is still asked about
        // and kept.
        answer({DialogButton::Alternate, DialogButton::Action});

        runInto(sources());

        QCOMPARE(desktop_.dialogs->dialogs.size(), 2);
        QVERIFY(desktop_.dialogs->dialogs.value(1).explanation.contains(
            QLatin1String("b.jpg is the original of this image.")));
        QCOMPARE(contents(source("b.jpg")), b);
        // 90x120 at 100 wide gives 100x133, which shows that x.jpg was replaced.
        QCOMPARE(QImage(source("x.jpg")).size(), QSize(100, 133));
        QCOMPARE(desktop_.dialogs->messages, QStringList{kCompleted.arg("1 image") + kOneKept});
    }

    // "Don't replace any" keeps this file and every later one that exists,
    // without asking, and writes the others; the next run asks again.
    void dontReplaceAnyLastsForOneRun()
    {
        addFiveImages();
        // IMG_2, IMG_3 and IMG_5 exist beforehand, with marker bytes.
        for (const char *name : {"IMG_2.jpg", "IMG_3.jpg", "IMG_5.jpg"})
            writeFile(output(QLatin1String(name)), QByteArray("old ") + name);
        // "Don't replace any" at IMG_2 also keeps IMG_3 and IMG_5, without asking.
        answer({DialogButton::Other});
        runInto(output());
        QCOMPARE(desktop_.dialogs->dialogs.size(), 1);
        QVERIFY(desktop_.dialogs->dialogs.first().explanation.contains(QLatin1String("\rIMG_2.jpg?\r")));
        QCOMPARE(desktop_.dialogs->messages, QStringList{kCompleted.arg("2 images") + kSomeKept.arg(3)});
        for (const char *name : {"IMG_2.jpg", "IMG_3.jpg", "IMG_5.jpg"})
            QCOMPARE(contents(output(QLatin1String(name))), QByteArray("old ") + name);
        QCOMPARE(contents(output("IMG_1.jpg")), expectedFile(0));
        QCOMPARE(contents(output("IMG_4.jpg")), expectedFile(3));

        // All five exist now. "Don't replace" at IMG_1, then "Replace all" at IMG_2, which writes
        // IMG_2 to IMG_5: four written, one kept, 1 + 2 = 3 questions in all.
        answer({DialogButton::Action, DialogButton::Alternate});
        runInto(output());
        QCOMPARE(desktop_.dialogs->dialogs.size(), 3);
        QCOMPARE(desktop_.dialogs->messages.last(), kCompleted.arg("4 images") + kOneKept);
        QCOMPARE(contents(output("IMG_1.jpg")), expectedFile(0));
        QCOMPARE(contents(output("IMG_5.jpg")), expectedFile(4));
    }

    // Two folders' files of one name both reach the output folder, the later
    // ones under the first numbered name no earlier row of the run took.
    void sameNamesFromSubfoldersAreNumbered_data()
    {
        QTest::addColumn<QStringList>("files");   // in the order they are listed
        QTest::addColumn<QStringList>("written"); // row by row
        QTest::addColumn<QString>("note");
        QTest::newRow("two folders") << QStringList{"a/IMG_1.jpg", "b/IMG_1.jpg"}
                                     << QStringList{"IMG_1.jpg", "IMG_1-2.jpg"} << kOneNumbered + "IMG_1-2.jpg";
        // The note lists the first three numbered names and then "…" for the rest.
        QTest::newRow("five folders")
            << QStringList{"a/IMG_1.jpg", "b/IMG_1.jpg", "c/IMG_1.jpg", "d/IMG_1.jpg", "e/IMG_1.jpg"}
            << QStringList{"IMG_1.jpg", "IMG_1-2.jpg", "IMG_1-3.jpg", "IMG_1-4.jpg", "IMG_1-5.jpg"}
            << kSomeNumbered.arg(4) + "IMG_1-2.jpg, IMG_1-3.jpg, IMG_1-4.jpg, …";
        // IMG_1-2.png is listed first and writes IMG_1-2.jpg, so b/IMG_1.jpg skips -2 and takes
        // IMG_1-3.jpg.
        QTest::newRow("a number taken by a name")
            << QStringList{"IMG_1-2.png", "a/IMG_1.jpg", "b/IMG_1.jpg", "b/IMG_2.jpg"}
            << QStringList{"IMG_1-2.jpg", "IMG_1.jpg", "IMG_1-3.jpg", "IMG_2.jpg"} << kOneNumbered + "IMG_1-3.jpg";
        QTest::newRow("no name twice") << QStringList{"a/IMG_1.jpg", "b/IMG_2.jpg"}
                                       << QStringList{"IMG_1.jpg", "IMG_2.jpg"} << QString();
    }

    void sameNamesFromSubfoldersAreNumbered()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, written);
        QFETCH(QString, note);
        // Widths 40, 48, 56 and so on make each row's render differ, so swapped numbered names
        // would show.
        for (int i = 0; i < files.size(); ++i)
            writeFile(source(files[i]), jpegBytes(40 + 8 * i, 30));
        addWithSubfolders(sources());
        QCOMPARE(list()->rowCount(), files.size());

        runInto(output());

        // Numbering never asks a question.
        QVERIFY(desktop_.dialogs->dialogs.isEmpty());
        const QString count = QStringLiteral("%1 images").arg(written.size());
        QCOMPARE(desktop_.dialogs->messages, QStringList{kCompleted.arg(count) + note});
        QStringList sorted = written;
        sorted.sort();
        QCOMPARE(filesIn(output()), sorted);
        for (int row = 0; row < written.size(); ++row)
            QVERIFY2(contents(output(written[row])) == expectedFile(row), qPrintable(written[row]));
    }

    // Rows added with their subfolders go into the same subfolders of the
    // chosen folder, or each into a folder beside its picture, for which no
    // folder is asked: no numbers where the folders differ, and nothing
    // written through a link where a folder is to be made.
    void filesKeepTheirSubfoldersOrGoBesideTheirPictures_data()
    {
        // placeIndex 1 keeps the subfolders under the chosen folder. Index 2 writes each file into
        // a folder named by besideFld, next to its picture.
        QTest::addColumn<int>("placeIndex");
        QTest::addColumn<bool>("linkInTheWay"); // output/a, or sources/a/small, leads elsewhere
        QTest::addColumn<QStringList>("written"); // relative to the test's folder, row by row
        QTest::addColumn<QString>("failedName"); // as the error names it
        // Rows come as IMG_3.jpg from the top folder, then a/, then b/.
        QTest::newRow("the subfolders kept")
            << 1 << false << QStringList{"output/IMG_3.jpg", "output/a/IMG_1.jpg", "output/b/IMG_1.jpg"} << QString();
        QTest::newRow("beside the pictures")
            << 2 << false << QStringList{"sources/small/IMG_3.jpg", "sources/a/small/IMG_1.jpg",
                                         "sources/b/small/IMG_1.jpg"}
            << QString();
        // output/a is a link, so a/IMG_1.jpg fails and is named relative to the output folder.
        QTest::newRow("the subfolders kept, a link in the way")
            << 1 << true << QStringList{"output/IMG_3.jpg", QString(), "output/b/IMG_1.jpg"}
            << QStringLiteral("a/IMG_1.jpg\r%1/output/a is a symbolic link, not followed");
        // sources/a/small is a link. The error names full paths, with %1 standing for the per-test
        // folder.
        QTest::newRow("beside the pictures, a link in the way")
            << 2 << true << QStringList{"sources/small/IMG_3.jpg", QString(), "sources/b/small/IMG_1.jpg"}
            << QStringLiteral("%1/sources/a/small/IMG_1.jpg\r%1/sources/a/small is a symbolic link, not followed");
    }

    void filesKeepTheirSubfoldersOrGoBesideTheirPictures()
    {
        QFETCH(int, placeIndex);
        QFETCH(bool, linkInTheWay);
        QFETCH(QStringList, written);
        QFETCH(QString, failedName);
        writeFile(source("IMG_3.jpg"), jpegBytes(50, 30));
        writeFile(source("a/IMG_1.jpg"), jpegBytes(40, 30));
        writeFile(source("b/IMG_1.jpg"), jpegBytes(60, 30));
        const QString trap = files_->filePath(QStringLiteral("trap"));
        QDir().mkpath(trap);
        const bool beside = placeIndex == 2;
        // The link points at trap, which must stay empty.
        if (linkInTheWay)
            QVERIFY(QFile::link(trap, beside ? source("a/small") : output("a")));
        addWithSubfolders(sources());
        QCOMPARE(list()->rowCount(), 3);
        optionsWin()->placeMenu->setCurrentIndex(placeIndex);
        optionsWin()->besideFld->setText(QStringLiteral("small"));
        // Beside the pictures no chooser opens, so the count must not rise.
        const qsizetype choosersBefore = desktop_.dialogs->folderChoosers.size();

        // No folder is queued in the beside case, because none is asked for.
        if (beside)
            mainWin()->saveButton_Action();
        else
            runInto(output());

        QCOMPARE(desktop_.dialogs->folderChoosers.size(), choosersBefore + (beside ? 0 : 1));
        QVERIFY(desktop_.dialogs->dialogs.isEmpty());
        QString completed = kCompleted.arg(linkInTheWay ? "2 images" : "3 images");
        QStringList messages;
        if (linkInTheWay) {
            messages << QStringLiteral("Error\r\rAn error occurred saving the image: \r") + failedName.arg(files_->path());
            completed += kOneFailed;
        }
        QCOMPARE(desktop_.dialogs->messages, messages + QStringList{completed});
        // Beside the pictures, the files are in several folders: none is offered to open.
        QCOMPARE(desktop_.dialogs->extraButtons.size(), beside ? 0 : 1);
        for (int row = 0; row < written.size(); ++row) {
            if (!written[row].isEmpty())
                QVERIFY2(contents(files_->filePath(written[row])) == expectedFile(row), qPrintable(written[row]));
        }
        QVERIFY(filesIn(trap).isEmpty());
        // Beside the pictures, output/ stays empty.
        QCOMPARE(filesIn(output()), beside ? QStringList{} : QStringList({"IMG_3.jpg", "a", "b"}));
        // Added again, the tree gives its three pictures and not the files
        // written beside them.
        if (beside && !linkInTheWay) {
            // Adding the tree again lists its three pictures once more (6 rows), not the "small"
            // files written beside them.
            addWithSubfolders(sources());
            QCOMPARE(list()->rowCount(), 6);
        }
    }

    // A rerun meets its own numbered files as existing targets, with the
    // usual question; a suffix follows the number.
    void numberedFilesMeetTheQuestionOnARerun()
    {
        writeFile(source("a/IMG_1.jpg"), jpegBytes(40, 30));
        writeFile(source("b/IMG_1.jpg"), jpegBytes(60, 30));
        addWithSubfolders(sources());
        optionsWin()->extraFld->setText(QStringLiteral("-small"));
        optionsWin()->extraCheck->setChecked(true);
        // With a suffix, the number comes before it: IMG_1-2-small.jpg.
        runInto(output());
        QCOMPARE(filesIn(output()), QStringList({"IMG_1-2-small.jpg", "IMG_1-small.jpg"}));
        QCOMPARE(desktop_.dialogs->messages.last(), kCompleted.arg("2 images") + kOneNumbered + "IMG_1-2-small.jpg");

        // Second run: both files exist and both are kept. The run's own numbered file gets the
        // ordinary question.
        answer({DialogButton::Action, DialogButton::Action});
        runInto(output());
        QCOMPARE(desktop_.dialogs->dialogs.size(), 2);
        QVERIFY(desktop_.dialogs->dialogs.value(0).explanation.contains(QLatin1String("\rIMG_1-small.jpg?\r")));
        QVERIFY(desktop_.dialogs->dialogs.value(1).explanation.contains(QLatin1String("\rIMG_1-2-small.jpg?\r")));
        QCOMPARE(desktop_.dialogs->messages.last(), kCompleted.arg("0 images") + kSomeKept.arg(2));

        // Third run: "Replace all" at the first question. The second row still takes the numbered
        // name and replaces that file.
        answer({DialogButton::Alternate});
        runInto(output());
        QCOMPARE(desktop_.dialogs->dialogs.size(), 3);
        QCOMPARE(desktop_.dialogs->messages.last(), kCompleted.arg("2 images") + kOneNumbered + "IMG_1-2-small.jpg");
        QCOMPARE(filesIn(output()), QStringList({"IMG_1-2-small.jpg", "IMG_1-small.jpg"}));
        QCOMPARE(contents(output("IMG_1-2-small.jpg")), expectedFile(1));
    }

    // However the rows were added, a run never writes two files under one
    // name: the later row is numbered, without a question.
    void repeatedNamesAreNumberedHoweverTheRowsCame_data()
    {
        // drop adds one file, folder uses the one-folder command, and tree uses the command with
        // subfolders.
        QTest::addColumn<QStringList>("ways"); // how a/ and then b/ are added
        QTest::newRow("dropped") << QStringList{"drop", "drop"};
        QTest::newRow("one folder each") << QStringList{"folder", "folder"};
        QTest::newRow("subfolders, then one folder") << QStringList{"tree", "folder"};
        QTest::newRow("one folder, then subfolders") << QStringList{"folder", "tree"};
        // One folder holding IMG_1.jpg and IMG_1.png (JPEG bytes), both of which want IMG_1.jpg.
        QTest::newRow("one folder's IMG_1.jpg and IMG_1.png") << QStringList{"pair"};
    }

    void repeatedNamesAreNumberedHoweverTheRowsCame()
    {
        QFETCH(QStringList, ways);
        writeFile(source("a/IMG_1.jpg"), jpegBytes(40, 30));
        // With a single way, only a/ is used, and it holds both files.
        writeFile(source(ways.size() == 1 ? "a/IMG_1.png" : "b/IMG_1.jpg"), jpegBytes(60, 30));
        for (int i = 0; i < ways.size(); ++i) {
            const QString folder = source(i == 0 ? "a" : "b");
            if (ways[i] == QLatin1String("drop"))
                listWin()->Event_DropObject(localPaths(QStringList{folder + QLatin1String("/IMG_1.jpg")}));
            else if (ways[i] == QLatin1String("tree"))
                addWithSubfolders(folder);
            else
                addOneFolder(folder);
        }
        QCOMPARE(list()->rowCount(), 2);

        runInto(output());

        QVERIFY(desktop_.dialogs->dialogs.isEmpty());
        // Row 0 keeps the plain name and row 1 is numbered, however the rows were added.
        QCOMPARE(filesIn(output()), QStringList({"IMG_1-2.jpg", "IMG_1.jpg"}));
        QCOMPARE(contents(output("IMG_1.jpg")), expectedFile(0));
        QCOMPARE(contents(output("IMG_1-2.jpg")), expectedFile(1));
        QCOMPARE(desktop_.dialogs->messages, QStringList{kCompleted.arg("2 images") + kOneNumbered + "IMG_1-2.jpg"});
    }

    // Each format writes its own kind of file under its own extension, and
    // the messages name it; JPEG keeps its texts and its bytes.
    void theChosenFormatIsWritten_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("loader");   // the image library's reader that takes the file
        // The AVIF brand follows the 4-byte box size at the start of the file. The other formats
        // check no brand.
        QTest::addColumn<QByteArray>("brand"); // bytes 4 to 11 of the file
        QTest::addColumn<QString>("name");
        QTest::newRow("JPEG") << int(OutputFormat::Jpeg) << ".jpg" << "jpegload_source" << QByteArray() << "JPEG";
        QTest::newRow("PNG") << int(OutputFormat::Png) << ".png" << "pngload_source" << QByteArray() << "PNG";
        QTest::newRow("WebP") << int(OutputFormat::WebP) << ".webp" << "webpload_source" << QByteArray() << "WebP";
        QTest::newRow("AVIF") << int(OutputFormat::Avif) << ".avif" << "heifload_source" << QByteArray("ftypavif")
                              << "AVIF";
    }

    void theChosenFormatIsWritten()
    {
        QFETCH(int, format);
        QFETCH(QString, extension);
        QFETCH(QString, loader);
        QFETCH(QByteArray, brand);
        QFETCH(QString, name);
        addFiveImages();
        // Set directly on the prefs, not through a window.
        app_->outputPrefs.format = OutputFormat(format);

        runInto(output());

        QCOMPARE(progressWin()->StaticText1->text(),
                 QStringLiteral("Resizing, compressing and saving 5 images as %1.").arg(name));
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{QStringLiteral("Resize completed\r\rResized, compressed and saved  5 images as %1.").arg(name)});
        QStringList expected;
        for (int i = 1; i <= 5; ++i)
            expected << QStringLiteral("IMG_%1").arg(i) + extension;
        QCOMPARE(filesIn(output()), expected);
        // No row is turned here, so 90x120 comes out at 100x133.
        const QSize sizes[] = {{100, 75}, {100, 133}, {100, 50}, {100, 75}, {100, 100}};
        for (int row = 0; row < 5; ++row) {
            // Read back through the app's Picture loader, which reports the name of the reader
            // that took the file.
            const Picture written = Picture::fromFile(localPath(output(expected[row])));
            QVERIFY2(!written.isNull(), qPrintable(expected[row]));
            QCOMPARE(QString::fromStdString(written.source().loader), loader);
            QCOMPARE(QSize(written.width(), written.height()), sizes[row]);
            // The HEIF reader takes other brands too.
            if (!brand.isEmpty())
                QCOMPARE(contents(output(expected[row])).mid(4, 8), brand);
        }
        // JPEG output must equal the same render written at the options' quality.
        if (OutputFormat(format) == OutputFormat::Jpeg)
            QCOMPARE(contents(output("IMG_1.jpg")), expectedFile(0));
        // The viewer names the file as it is written.
        QVERIFY2(mainWin()->pictureName->text().startsWith("IMG_5" + extension + "  ("),
                 qPrintable(mainWin()->pictureName->text()));
    }

    void theStopMessageNamesTheFormat()
    {
        addFiveImages();
        app_->outputPrefs.format = OutputFormat::WebP;
        // Stop at the second yield: two WebP files, and the stop message names WebP.
        desktop_.yield->at(desktop_.yield->count() + 2, [this] { desktop_.stopKey->press(); });
        runInto(output());
        QCOMPARE(filesIn(output()), QStringList({"IMG_1.webp", "IMG_2.webp"}));
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{"Resize stopped\r\rResize was stopped by the user.\r"
                             "Resized, compressed and saved  2 images as WebP."});
    }

    void theStopMessageNamesTheNumberedFiles()
    {
        // Three folders each hold IMG_1.jpg. The stop after two rows leaves one numbered file,
        // which the stop message names.
        for (const char *folder : {"a", "b", "c"})
            writeFile(source(QLatin1String(folder) + QLatin1String("/IMG_1.jpg")), jpegBytes(40, 30));
        addWithSubfolders(sources());
        desktop_.yield->at(desktop_.yield->count() + 2, [this] { desktop_.stopKey->press(); });
        runInto(output());
        QCOMPARE(filesIn(output()), QStringList({"IMG_1-2.jpg", "IMG_1.jpg"}));
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{"Resize stopped\r\rResize was stopped by the user.\r"
                             "Resized, compressed and saved  2 images as JPEG."
                             + kOneNumbered + "IMG_1-2.jpg"});
    }

    // A file over the limit even at quality 1 is written all the same, and
    // named; one that fits is not.
    void filesOverTheSizeLimitAreNamed()
    {
        // 1600 with enlarging allowed, so the 1600x1200 source keeps that size.
        optionsWin()->sizeFld->setText(QStringLiteral("1600"));
        optionsWin()->CheckBoxEnlarge->setChecked(true);
        const QStringList paths = {writeFile(source("small.jpg"), jpegBytes(64, 48)),
                                   writeFile(source("large.jpg"), jpegBytes(1600, 1200))};
        listWin()->Event_DropObject(localPaths(paths));
        // A 2 KB limit, 2 × 1024 = 2048 bytes, which is the bound the checks below use.
        app_->outputPrefs.maxKilobytes = 2;

        runInto(output());

        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{kCompleted.arg("2 images")
                             + "\r\r1 file is over the size limit even at the lowest quality: large.jpg"});
        QCOMPARE(filesIn(output()), QStringList({"large.jpg", "small.jpg"}));
        // small.jpg fits and is not named. large.jpg is over the limit even at the lowest quality,
        // is written anyway at full size, and is named in the note.
        QVERIFY(QFileInfo(output("small.jpg")).size() <= 2048);
        QVERIFY(QFileInfo(output("large.jpg")).size() > 2048);
        QCOMPARE(QImage(output("large.jpg")).size(), QSize(1600, 1200));
    }
};

// QTEST_MAIN builds the application and runs each private slot, calling init and cleanup around
// every test function and every data row.
QTEST_MAIN(BatchRunTest)
#include "tst_batchrun.moc"
