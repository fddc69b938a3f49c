// The image list with the viewer: adding images, the title, removing, the
// selection handling's caption and buttons, rotation, and unreadable rows.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "canvas/PictureCanvas.h"
#include "viewer/PictureView.h"
#include "viewer/SelectedSource.h"
#include "viewer/WhitePicture.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"
#include "windows/ProgressWin.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <memory>

// Drives the list window, the viewer and the options through a scripted desktop: its dialogs
// answer from queued choices and record every message, and its yield hook runs callbacks at
// counted steps of long adds. Each test gets a new temporary folder and a newly started App.
class ImageListTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Recreated in init, so every test writes into an empty folder; root_ lives for the whole run
    // and holds each test's desktop folder.
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    // Filled by installScriptedDesktop in init; tests queue chosen files, folders and buttons in
    // its dialogs and read back the messages and dialogs shown.
    ScriptedDesktop desktop_{};

    // Names may hold folders, as in "trip/day 1/photo.jpg"; the full path is returned for dropping
    // or comparing with the FullPath column.
    QString write(const QString &name, const QByteArray &bytes) { return writeFile(files_->filePath(name), bytes); }

    ListBoxPopup *list() { return listWin()->imageList; }
    // Collects one column's text from top to bottom, so a whole column is checked with one
    // QCOMPARE.
    QStringList column(int column)
    {
        QStringList cells;
        for (int row = 0; row < list()->rowCount(); ++row)
            cells.append(list()->cell(row, column));
        return cells;
    }
    // The size of the image the viewer's canvas holds, not of the source file: a 400 x 300 source
    // shows as 640 x 480 under the default options.
    QSize shownSize() { return mainWin()->Canvas1->image().size(); }
    QRgb shownPixel(int x, int y) { return mainWin()->Canvas1->image().pixel(x, y); }
    // Loose limits, so a JPEG's colour noise still counts; used to find where the red half of a
    // test picture lands after a turn.
    static bool isRed(QRgb colour) { return qRed(colour) > 200 && qBlue(colour) < 60; }

    // The first row given becomes the list index, the row the viewer shows, before every row is
    // selected beside it; rows must not be empty, since its first element is read.
    void selectRows(std::initializer_list<int> rows)
    {
        list()->setListIndex(*rows.begin());
        for (int row : rows)
            list()->topLevelItem(row)->setSelected(true);
    }

    // A PNG that declares 20000 x 20000 pixels, more than any decode may take.
    static QByteArray hugePngHeader()
    {
        // refusedFilesAreNamedUpToTen expects this file to be refused as "too large".
        return QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200004e2000004e2008020000006c12d16e0000000849444154"
                                   "789c030000000001480689d20000000049454e44ae426082");
    }

    // Five pictures in a folder, with things around them that are not pictures.
    QString folderOfPictures()
    {
        // Written out of order, so the list must sort them by the value of their numbers: IMG_1,
        // IMG_2, IMG_3, IMG_10.
        write("folder/IMG_10.jpg", jpegBytes(40, 30));
        write("folder/IMG_2.jpg", jpegBytes(40, 30, true));
        write("folder/IMG_1.jpg", jpegBytes(40, 30));
        // JPEG data under a .png name; it is still listed.
        write("folder/b.png", jpegBytes(30, 40));
        write("folder/notes.txt", "text");
        // An empty file, a hidden file, a file in a subfolder and a JPEG cut to its first 300
        // bytes: the first is named as not a picture, the next two are passed by, the cut one is
        // named as damaged.
        write("folder/empty.jpg", "");
        write("folder/.hidden.jpg", jpegBytes(40, 30));
        write("folder/sub/inside.jpg", jpegBytes(40, 30));
        write("folder/z damaged.jpg", jpegBytes(400, 300).left(300));
        // An upper-case extension is listed too, and sorts between IMG_2 and IMG_10.
        write("folder/IMG_3.JPG", jpegBytes(40, 30));
        return files_->filePath("folder");
    }

private slots:
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        // Each test's desktop gets a folder named by the current time in milliseconds, so what one
        // test leaves there, such as remembered folders, is not seen by the next.
        desktop_ = installScriptedDesktop(root_.path() + QLatin1String("/") + QString::number(QDateTime::currentMSecsSinceEpoch()));
        app_ = std::make_unique<App>();
        app_->start();
        // Lets queued startup work run before the test acts on the windows.
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // Quit first, then destroy, so init can build a new App for the next test.
        app_->quit();
        app_.reset();
    }

    void droppedFilesAreListedWhenTheyDecode()
    {
        // Four files dropped, three of them pictures: the text file is refused without ending the
        // add and is named in one message once the add is done.
        const QString first = write("first photo.jpg", jpegBytes(400, 300, true));
        const QString second = write("-été 'quoted'.jpeg", jpegBytes(300, 400));
        const QString third = write("third.JPG", jpegBytes(120, 90));
        const QString text = write("notes.txt", "no picture");
        listWin()->Event_DropObject(localPaths(QStringList{first, text, second, third}));

        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 3 images"));
        // Name drops the extension; Original keeps it with its case, so "third.JPG" stays as it is
        // there.
        QCOMPARE(column(ListWin::Name), (QStringList{"first photo", "-été 'quoted'", "third"}));
        QCOMPARE(column(ListWin::Original), (QStringList{"first photo.jpg", "-été 'quoted'.jpeg", "third.JPG"}));
        QCOMPARE(column(ListWin::FullPath), (QStringList{first, second, third}));
        QCOMPARE(column(ListWin::Width), (QStringList{"400", "300", "120"}));
        QCOMPARE(column(ListWin::Height), (QStringList{"300", "400", "90"}));
        QCOMPARE(column(ListWin::Rotation), (QStringList{"0", "0", "0"}));
        // Only the file made with jpegBytes' third argument set reads as carrying EXIF.
        QCOMPARE(column(ListWin::EXIF), (QStringList{"yes", "no", "no"}));
        QCOMPARE(column(ListWin::Kind), (QStringList{"", "", ""}));
        QCOMPARE(column(ListWin::Extra), (QStringList{"", "", ""}));
        // Two decimals: files this small show 0.00.
        QCOMPARE(list()->cell(0, ListWin::MB), QStringLiteral("0.00"));
        QCOMPARE(list()->cellType(1, ListWin::Rotation), ListBoxPopup::PopupCellType);
        // The Rotation cell is a popup whose tag holds the four angles it offers.
        QCOMPARE(list()->cellTag(1, ListWin::Rotation).toStringList(), (QStringList{"0", "90", "180", "270"}));

        // The newest row is shown.
        QCOMPARE(list()->listIndex(), 2);
        // The caption lower-cases the extension, "third.JPG" becoming "third.jpg", and adds the MB
        // and pixel size from the row.
        QCOMPARE(mainWin()->pictureName->text(), QStringLiteral("third.jpg  (0.00 MB, 120 x 90 px.)"));
        // The view is 640 wide by default, and the 120 x 90 picture fills it at the same 4:3
        // shape.
        QCOMPARE(shownSize(), QSize(640, 480));
        QVERIFY(mainWin()->saveButton->isEnabled());
        QVERIFY(!progressWin()->isVisible());
        QCOMPARE(desktop_.dialogs->messages, QStringList{"Some files were not added:\r\rnotes.txt: not a picture"});

        // The same file again is a second row, and an add that takes every file says nothing.
        listWin()->Event_DropObject(localPaths(QStringList{third}));
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 4 images"));
        QCOMPARE(list()->cell(3, ListWin::FullPath), third);
        // Still the one message from the first drop: an add that takes every file shows none.
        QCOMPARE(desktop_.dialogs->messages.size(), 1);
    }

    void aFolderAddsItsPicturesInNameOrder()
    {
        QStringList counters;
        // Records the progress counter at each of the first ten yields of the add.
        for (int i = 1; i <= 10; ++i)
            desktop_.yield->at(i, [&counters] { counters.append(progressWin()->StaticCounter->text()); });
        const QString alone = write("alone.jpg", jpegBytes(40, 30));
        // alone.jpg, dropped beside the folder, does not appear among the rows or in the title's
        // count.
        listWin()->Event_DropObject(localPaths(QStringList{folderOfPictures(), alone}));

        // b.png sorts before the IMG_ names regardless of case, and the numbers in names compare
        // by value, so IMG_10 comes last.
        QCOMPARE(column(ListWin::Original), (QStringList{"b.png", "IMG_1.jpg", "IMG_2.jpg", "IMG_3.JPG", "IMG_10.jpg"}));
        QCOMPARE(counters, (QStringList{"1 / 10", "2 / 10", "3 / 10", "4 / 10", "5 / 10", "6 / 10", "7 / 10", "8 / 10",
                                        "9 / 10", "10 / 10"}));
        QCOMPARE(progressWin()->StaticTitle->text(), QStringLiteral("Add a folder if images"));
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 5 images"));
        // The last row added is the one shown.
        QCOMPARE(list()->listIndex(), 4);
        QVERIFY(!progressWin()->isVisible());
        // Hidden files and subfolders are no files of the add; the rest that are no pictures are named once.
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{"Some files were not added:\r\rempty.jpg: not a picture\rnotes.txt: not a picture\r"
                             "z damaged.jpg: damaged"});
    }

    // Past ten names the rest are counted; a picture declaring more pixels
    // than any decode may take is too large.
    void refusedFilesAreNamedUpToTen()
    {
        // Thirteen files: the huge PNG, eleven text files and one picture, so twelve are refused.
        QStringList dropped{write("huge.png", hugePngHeader())};
        for (int i = 1; i <= 11; ++i)
            dropped.append(write(QStringLiteral("text%1.txt").arg(i), "text"));
        dropped.append(write("fine.jpg", jpegBytes(40, 30)));
        listWin()->Event_DropObject(localPaths(dropped));
        QCOMPARE(list()->rowCount(), 1);
        // The first ten refused are named, huge.png and text1 to text9; text10 and text11 make
        // "and 2 more".
        QString expected = QStringLiteral("Some files were not added:\r\rhuge.png: too large");
        for (int i = 1; i <= 9; ++i)
            expected += QStringLiteral("\rtext%1.txt: not a picture").arg(i);
        QCOMPARE(desktop_.dialogs->messages, QStringList{expected + QStringLiteral("\rand 2 more")});
    }

    void theStopKeyEndsAddingBeforeTheNextRow_data()
    {
        // pressAfter is how many pictures are added before the press, and so the rows expected.
        QTest::addColumn<int>("pressAfter");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("none added") << 0 << 0 << "Operation stopped by the user, 0 images. added.";
        QTest::newRow("one added") << 1 << 1 << "Operation stopped by the user, 1 image added.";
        QTest::newRow("three added") << 3 << 3 << "Operation stopped by the user, 3 images. added.";
    }

    void theStopKeyEndsAddingBeforeTheNextRow()
    {
        QFETCH(int, pressAfter);
        QFETCH(int, rows);
        QFETCH(QString, lastLine);
        QStringList files;
        for (int i = 0; i < 5; ++i)
            files.append(write(QStringLiteral("p%1.jpg").arg(i), jpegBytes(40, 30)));
        // A press before the loop is an old one and stops nothing. The text
        // file first lets the press fall before the first picture.
        desktop_.stopKey->press();
        // With one yield per file, as the row counts show, pressAfter 0 presses at yield 1, the
        // text file, and no picture is added; pressAfter 3 presses at yield 4, after p0 to p2.
        files.prepend(write("not-a-picture.txt", "x"));
        ScriptedStopKey *stopKey = desktop_.stopKey;
        desktop_.yield->at(pressAfter + 1, [stopKey] { stopKey->press(); });

        listWin()->Event_DropObject(localPaths(files));
        QCOMPARE(list()->rowCount(), rows);
        QCOMPARE(desktop_.dialogs->messages, QStringList{QStringLiteral("Add images stopped.\r\r") + lastLine});
        QVERIFY(!progressWin()->isVisible());
        // With no rows the title carries no count, and with one row it says "image" without the s.
        QCOMPARE(listWin()->windowTitle(), rows == 0 ? QStringLiteral("Pictavo - Image list")
                                                    : QStringLiteral("Pictavo - Image list, %1 image%2").arg(rows).arg(rows == 1 ? "" : "s"));
    }

    void theStopKeyWorksAmongOtherFiles()
    {
        // A folder holding only text files, so no row is ever added.
        for (int i = 0; i < 4; ++i)
            write(QStringLiteral("other/notes%1.txt").arg(i), "text");
        ScriptedStopKey *stopKey = desktop_.stopKey;
        desktop_.yield->at(2, [stopKey] { stopKey->press(); });
        listWin()->Event_DropObject(localPaths(QStringList{files_->filePath("other")}));
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{QStringLiteral("Add images stopped.\r\rOperation stopped by the user, 0 images. added.")});
        // Exactly two yields: after the press at the second, the add takes no further step.
        QCOMPARE(desktop_.yield->count(), 2);
    }

    void quittingEndsAddingWithoutNewWindows_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("dropped files") << "files";
        QTest::newRow("dropped folder") << "dropped folder";
        QTest::newRow("chosen folder") << "chosen folder";
    }

    // The App quits from inside the add, at its second yield, by each of the three ways of adding.
    void quittingEndsAddingWithoutNewWindows()
    {
        QFETCH(QString, way);
        QStringList files;
        for (int i = 0; i < 5; ++i)
            files.append(write(QStringLiteral("quit/q%1.jpg").arg(i), jpegBytes(40, 30)));
        desktop_.yield->at(2, [] { app().quit(); });
        // Kept in a local, since ListWin::exists() is checked after the quit and listWin() is not
        // called again.
        ListWin *window = listWin();
        if (way == QLatin1String("files")) {
            window->Event_DropObject(localPaths(files));
        } else if (way == QLatin1String("dropped folder")) {
            window->Event_DropObject(localPaths({files_->filePath("quit")}));
        } else {
            desktop_.dialogs->chosenFolders.enqueue(files_->filePath("quit"));
            // Menu actions are indexed by ListWin's action items; the folder chooser answers with
            // the queued "quit" folder.
            window->actionButton_Action(window->actionButton->menu()->actions().at(ListWin::AddOneFolder));
        }
        // Two rows exist when the quit at the second yield ends the add.
        QCOMPARE(window->imageList->rowCount(), 2);
        QVERIFY(!ListWin::exists());
        // The quit ends the add with no "stopped" message, and leaves no progress window, list
        // window or viewer.
        QVERIFY(desktop_.dialogs->messages.isEmpty());
        QVERIFY(!ProgressWin::exists());
        QVERIFY(!MainWin::exists());
    }

    void choosingAFileOrAFolder()
    {
        const QString picture = write("chosen.png", jpegBytes(50, 40));
        // Three answers for three choices: an empty string is a cancelled chooser, then a text
        // file, then a picture.
        desktop_.dialogs->chosenFiles.append(QStringList{QString(), write("chosen.txt", "text"), picture});
        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(ListWin::AddOneImage));
        // A cancelled chooser adds nothing and shows no message.
        QCOMPARE(list()->rowCount(), 0);
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list"));
        // One file filter was recorded for the one chooser opened so far.
        QCOMPARE(desktop_.dialogs->fileFilters.size(), 1);
        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(ListWin::AddOneImage));
        QCOMPARE(list()->rowCount(), 0);
        QCOMPARE(desktop_.dialogs->messages, QStringList{"Some files were not added:\r\rchosen.txt: not a picture"});
        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(ListWin::AddOneImage));
        QCOMPARE(column(ListWin::Original), QStringList{"chosen.png"});
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 1 image"));
        QCOMPARE(desktop_.dialogs->messages.size(), 1);

        // A cancelled folder chooser first, then the folder of five pictures, making six rows with
        // the one picture.
        desktop_.dialogs->chosenFolders.append(QStringList{QString(), folderOfPictures()});
        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(ListWin::AddOneFolder));
        QCOMPARE(list()->rowCount(), 1);
        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(ListWin::AddOneFolder));
        QCOMPARE(list()->rowCount(), 6);
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 6 images"));
        QCOMPARE(list()->listIndex(), 5);
    }

    // Both source choosers start where the user last took a file or a
    // folder from, also after a restart; a place that is gone is not used.
    void theSourceChoosersRememberWhereTheUserWas()
    {
        // The desktop is where a chooser starts before any place was taken.
        const QString desktopFolder = desktop_.paths->desktop;
        const QString picture = write("trip/day 1/photo.jpg", jpegBytes(50, 40));
        desktop_.dialogs->chosenFiles.append(QStringList{QString(), picture});
        const auto choose = [](ListWin::ActionItem item) {
            listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(item));
        };
        choose(ListWin::AddOneImage);
        choose(ListWin::AddOneImage);
        choose(ListWin::AddOneFolder);
        // The first file chooser was cancelled, so the second also starts at the desktop; once
        // photo.jpg is taken, the folder chooser opens at its folder.
        QCOMPARE(desktop_.dialogs->fileFolders, (QStringList{desktopFolder, desktopFolder}));
        QCOMPARE(desktop_.dialogs->folderChoosers.last().initialFolder, files_->filePath("trip/day 1"));

        // The subfolder command takes "trip/day 1"; after the restart both choosers open at
        // "trip", the folder that held the chosen one.
        desktop_.dialogs->chosenFolders.enqueue(files_->filePath("trip/day 1"));
        choose(ListWin::AddFolderAndSubfolders);
        app_->quit();
        app_.reset();
        // A new App: the remembered place survives it, so it is kept outside the App object.
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
        choose(ListWin::AddOneImage);
        choose(ListWin::AddOneFolder);
        QCOMPARE(desktop_.dialogs->fileFolders.last(), files_->filePath("trip"));
        QCOMPARE(desktop_.dialogs->folderChoosers.last().initialFolder, files_->filePath("trip"));

        // With "trip" deleted, the file chooser falls back to the desktop.
        QVERIFY(QDir(files_->filePath("trip")).removeRecursively());
        choose(ListWin::AddOneImage);
        QCOMPARE(desktop_.dialogs->fileFolders.last(), desktopFolder);
    }

    // Files of the folder first, then those of each subfolder at every depth,
    // each folder in name order; hidden folders and links to folders are
    // passed by. Only these rows take numbered names in a run.
    void aFolderWithItsSubfoldersAddsThemAll()
    {
        write("tree/IMG_10.jpg", jpegBytes(40, 30));
        write("tree/IMG_2.jpg", jpegBytes(40, 30));
        write("tree/notes.txt", "text");
        // The hidden folder's picture must never be listed.
        write("tree/.hidden/secret.jpg", jpegBytes(40, 30));
        write("tree/b/IMG_1.jpg", jpegBytes(40, 30));
        write("tree/a/deeper/IMG_1.jpg", jpegBytes(40, 30));
        write("tree/a/IMG_1.jpg", jpegBytes(40, 30));
        // A link to folder a; following it would list a's two pictures a second time.
        QVERIFY(QFile::link(files_->filePath("tree/a"), files_->filePath("tree/link")));
        // One row before the command, so the command's rows are seen to follow it.
        listWin()->Event_DropObject(localPaths(QStringList{write("dropped.jpg", jpegBytes(40, 30))}));
        QStringList counters;
        // Yields already made by the drop are skipped, so the counters cover only this command:
        // six steps, for tree's three files and the three pictures below it.
        for (int i = 1; i <= 6; ++i)
            desktop_.yield->at(desktop_.yield->count() + i,
                               [&counters] { counters.append(progressWin()->StaticCounter->text()); });

        desktop_.dialogs->chosenFolders.enqueue(files_->filePath("tree"));
        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(ListWin::AddFolderAndSubfolders));

        QCOMPARE(listWin()->actionButton->menu()->actions().at(ListWin::AddFolderAndSubfolders)->text(),
                 QStringLiteral("Add a folder and its subfolders"));
        // Tree's own pictures in number order, then folder a with its files before its subfolder
        // deeper, then b; nothing from .hidden or from the link.
        QCOMPARE(column(ListWin::FullPath),
                 (QStringList{files_->filePath("dropped.jpg"), files_->filePath("tree/IMG_2.jpg"),
                              files_->filePath("tree/IMG_10.jpg"), files_->filePath("tree/a/IMG_1.jpg"),
                              files_->filePath("tree/a/deeper/IMG_1.jpg"), files_->filePath("tree/b/IMG_1.jpg")}));
        QCOMPARE(column(ListWin::Name), (QStringList{"dropped", "IMG_2", "IMG_10", "IMG_1", "IMG_1", "IMG_1"}));
        QCOMPARE(counters, (QStringList{"1 / 6", "2 / 6", "3 / 6", "4 / 6", "5 / 6", "6 / 6"}));
        QCOMPARE(progressWin()->StaticTitle->text(), QStringLiteral("Add a folder if images"));
        QVERIFY(!progressWin()->isVisible());
        QCOMPARE(desktop_.dialogs->messages, QStringList{"Some files were not added:\r\rnotes.txt: not a picture"});
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 6 images"));
        QCOMPARE(list()->listIndex(), 5);
        // The command asked for one folder only.
        QCOMPARE(desktop_.dialogs->folderChoosers.size(), 1);

        // The one-folder command lists the top level only.
        desktop_.dialogs->chosenFolders.enqueue(files_->filePath("tree"));
        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(ListWin::AddOneFolder));
        // mid(6) skips the six rows already there: the one-folder command appends only tree's two
        // pictures.
        QCOMPARE(column(ListWin::Name).mid(6), (QStringList{"IMG_2", "IMG_10"}));
        // The chooser opens where the subfolder command took its folder from.
        QCOMPARE(desktop_.dialogs->folderChoosers.last().initialFolder, files_->path());
    }

    void bothFolderCommandsStopAlike_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("pressAfter");
        QTest::addColumn<QString>("lastLine");
        // The same three presses for each folder command, so the two stop alike.
        for (const auto &[command, name] : {std::pair{int(ListWin::AddOneFolder), "one folder"},
                                            std::pair{int(ListWin::AddFolderAndSubfolders), "with subfolders"}}) {
            QTest::addRow("%s, none added", name) << command << 0 << "Operation stopped by the user, 0 images. added.";
            QTest::addRow("%s, one added", name) << command << 1 << "Operation stopped by the user, 1 image added.";
            QTest::addRow("%s, three added", name) << command << 3 << "Operation stopped by the user, 3 images. added.";
        }
    }

    void bothFolderCommandsStopAlike()
    {
        QFETCH(int, command);
        QFETCH(int, pressAfter);
        QFETCH(QString, lastLine);
        // The text file first lets a press fall before the first picture.
        write("stop/a.txt", "text");
        for (int i = 0; i < 5; ++i)
            write(QStringLiteral("stop/p%1.jpg").arg(i), jpegBytes(40, 30));
        ScriptedStopKey *stopKey = desktop_.stopKey;
        stopKey->press();  // made before the command: it stops nothing
        // As with dropped files, the press after pressAfter pictures falls at yield pressAfter +
        // 1, the text file being yield 1.
        desktop_.yield->at(pressAfter + 1, [stopKey] { stopKey->press(); });
        desktop_.dialogs->chosenFolders.enqueue(files_->filePath("stop"));

        listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().at(command));

        // Rows added equal the pictures taken before the press.
        QCOMPARE(list()->rowCount(), pressAfter);
        QCOMPARE(desktop_.dialogs->messages, QStringList{QStringLiteral("Add images stopped.\r\r") + lastLine});
        QCOMPARE(progressWin()->StaticTitle->text(), QStringLiteral("Add a folder if images"));
        // pressAfter 1: the press comes at yield 2, yet the counter reads "3 / 6" with one row, so
        // the counter moves on before the stop is seen and no row follows it.
        QCOMPARE(progressWin()->StaticCounter->text(), QStringLiteral("%1 / 6").arg(pressAfter + 2));
        QVERIFY(!progressWin()->isVisible());
    }

    void removingRows()
    {
        QStringList files;
        for (int i = 0; i < 5; ++i)
            files.append(write(QStringLiteral("r%1.jpg").arg(i), jpegBytes(40, 30)));
        listWin()->Event_DropObject(localPaths(files));
        QAction *removeSelected = listWin()->actionButton->menu()->actions().at(ListWin::RemoveSelected);
        QAction *removeAll = listWin()->actionButton->menu()->actions().at(ListWin::RemoveAll);

        // Rows 1, 2 and 4 selected, row 1 the shown one.
        selectRows({1, 2, 4});
        // The first answer, "Don't remove", leaves all five rows; the second, "Remove", takes the
        // three away.
        desktop_.dialogs->buttons.append(QList<DialogButton>{DialogButton::Alternate, DialogButton::Action});
        listWin()->actionButton_Action(removeSelected);
        QCOMPARE(list()->rowCount(), 5);
        listWin()->actionButton_Action(removeSelected);
        QCOMPARE(column(ListWin::Name), (QStringList{"r0", "r3"}));
        const MessageDialog asked = desktop_.dialogs->dialogs.last();
        QCOMPARE(asked.message, QStringLiteral("Remove 3 images?"));
        QCOMPARE(asked.explanation, QStringLiteral("Are you sure to remove the  selected images from the list?\r"
                                                   "The original image/s on disk remains untouched."));
        QCOMPARE(asked.actionCaption, QStringLiteral("Remove"));
        QCOMPARE(asked.alternateCaption, QStringLiteral("Don't remove"));
        QVERIFY(asked.alternateVisible);
        QVERIFY(!asked.cancelVisible);
        QCOMPARE(asked.icon, MessageDialog::Icon::Caution);
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 2 images"));
        // Removing from the list never deletes the file on disk.
        QVERIFY(QFile::exists(files[1]));

        selectRows({1});
        desktop_.dialogs->buttons.append(QList<DialogButton>{DialogButton::Action});
        listWin()->actionButton_Action(removeSelected);
        QCOMPARE(desktop_.dialogs->dialogs.last().message, QStringLiteral("Remove 1 image?"));
        QCOMPARE(column(ListWin::Name), QStringList{"r0"});
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 1 image"));

        list()->setListIndex(0);
        desktop_.dialogs->buttons.append(QList<DialogButton>{DialogButton::Action});
        // Removing all asks once, then empties the list; the viewer falls back to the white
        // placeholder and saving is disabled.
        listWin()->actionButton_Action(removeAll);
        QCOMPARE(desktop_.dialogs->dialogs.last().message, QStringLiteral("Remove all images"));
        QCOMPARE(desktop_.dialogs->dialogs.last().explanation,
                 QStringLiteral("Are you sure to remove, from the list,  all the images?\r"
                                "The original image/s on disk remains untouched."));
        QCOMPARE(list()->rowCount(), 0);
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list"));
        QVERIFY(!mainWin()->saveButton->isEnabled());
        QCOMPARE(mainWin()->pictureName->text(), QStringLiteral("No image selected..."));
        QVERIFY(selectedSource().isSameObject(whitePicture()));

        // Nothing to remove: no question.
        const qsizetype asks = desktop_.dialogs->dialogs.size();
        listWin()->actionButton_Action(removeAll);
        listWin()->actionButton_Action(removeSelected);
        QCOMPARE(desktop_.dialogs->dialogs.size(), asks);
    }

    void theCaptionAndTheExifButtonFollowTheSelection()
    {
        listWin()->Event_DropObject(localPaths(QStringList{write("IMG_01.jpg", jpegBytes(400, 300, true)), write("plain.png", jpegBytes(300, 200))}));
        // The cells are overwritten: the caption reads MB, width and height from the row, not from
        // the file.
        list()->setCell(0, ListWin::MB, QStringLiteral("2.38"));
        list()->setCell(0, ListWin::Width, QStringLiteral("4000"));
        list()->setCell(0, ListWin::Height, QStringLiteral("3000"));

        list()->setListIndex(0);
        QCOMPARE(mainWin()->pictureName->text(), QStringLiteral("IMG_01.jpg  (2.38 MB, 4000 x 3000 px.)"));
        QVERIFY(mainWin()->exifButton->isVisibleTo(mainWin()));
        // The name moves right to x 75 when the EXIF button shows, and back to 30 when it hides.
        QCOMPARE(mainWin()->pictureName->x(), 75);

        optionsWin()->extraCheck->setChecked(true);
        optionsWin()->extraFld->setText(QStringLiteral("-small"));
        // Shows the row again, so the extra text lands in the caption before the extension.
        listWin()->reselect();
        QCOMPARE(mainWin()->pictureName->text(), QStringLiteral("IMG_01-small.jpg  (2.38 MB, 4000 x 3000 px.)"));

        list()->setListIndex(1);
        QVERIFY(!mainWin()->exifButton->isVisibleTo(mainWin()));
        QCOMPARE(mainWin()->pictureName->x(), 30);

        list()->setListIndex(-1);
        QCOMPARE(mainWin()->pictureName->text(), QStringLiteral("No image selected..."));
        // Saving stays enabled with rows in the list, unlike the empty list in removingRows.
        QVERIFY(mainWin()->saveButton->isEnabled());
        // The placeholder at the size the options give it: 640 wide.
        QCOMPARE(shownSize(), QSize(640, 480));
        // The box is 4 pixels larger than the picture both ways.
        QCOMPARE(mainWin()->box->size(), QSize(644, 484));
    }

    void sizesAreExact()
    {
        listWin()->Event_DropObject(localPaths(QStringList{write("small.jpg", jpegBytes(154, 116)), write("thin.png", jpegBytes(1000, 3))}));
        list()->setListIndex(0);
        // 154 x 116 at 640 wide gives 640 * 116 / 154 = 482.08, shown 482 high.
        QCOMPARE(shownSize(), QSize(640, 482));
        optionsWin()->Slider1->setValue(16);
        list()->setListIndex(1);
        // 1000 x 3 at 16 wide gives 0.048, still shown one pixel high.
        QCOMPARE(shownSize(), QSize(16, 1));
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    void theOptionsRenderTheShownRowAgain()
    {
        listWin()->Event_DropObject(localPaths(QStringList{write("options.jpg", jpegBytes(400, 300))}));
        OptionsWin *options = optionsWin();
        options->Slider1->setValue(320);
        // The slider sets the width: 400 x 300 at 320 wide is 320 x 240.
        QCOMPARE(shownSize(), QSize(320, 240));
        options->RadioButtonV->setChecked(true);
        // The vertical choice makes 320 the height: 320 * 400 / 300 = 426.67, shown 426 wide.
        QCOMPARE(shownSize(), QSize(426, 320));
        options->CheckBoxEnlarge->setChecked(true);
        options->sizeFld->setText(QStringLiteral("1000"));
        QCOMPARE(shownSize(), QSize(400, 300));
        // The blue half has room above its red channel.
        const int redBefore = qRed(shownPixel(390, 150));
        QVERIFY(redBefore < 200);
        // The last brightness entry sets the App's brightness to 25, and red rises by exactly
        // that.
        options->brightnessMenu->setCurrentIndex(options->brightnessMenu->count() - 1);
        QCOMPARE(app().brightness, 25);
        QCOMPARE(qRed(shownPixel(390, 150)), redBefore + 25);
    }

    void rotationKeepsMenuAndCellsInStep()
    {
        QStringList files;
        for (int i = 0; i < 4; ++i)
            files.append(write(QStringLiteral("t%1.jpg").arg(i), jpegBytes(400, 300)));
        listWin()->Event_DropObject(localPaths(files));
        QComboBox *menu = mainWin()->rotationMenu;

        list()->setListIndex(0);
        // Index 1 is 90 degrees: only the shown row 0 changes; turned to 300 x 400 at 640 wide,
        // 640 * 400 / 300 = 853.3, shown 853 high.
        menu->setCurrentIndex(1);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"90", "0", "0", "0"}));
        QCOMPARE(shownSize(), QSize(640, 853));
        // Turned clockwise: the red left half is now on top.
        QVERIFY(isRed(shownPixel(320, 10)));
        // The cell keeps the source's width; only the shown picture is turned.
        QCOMPARE(list()->cell(0, ListWin::Width), QStringLiteral("400"));

        // Through 270 back to 0: the picture is 640 x 480 again with red on the left.
        menu->setCurrentIndex(3);
        menu->setCurrentIndex(0);
        QCOMPARE(shownSize(), QSize(640, 480));
        QVERIFY(isRed(shownPixel(10, 240)));

        selectRows({1, 2, 3});
        // The menu writes 180 into every selected row; row 0, not selected, keeps 0.
        menu->setCurrentIndex(2);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"0", "180", "180", "180"}));

        // Selecting a row shows its angle in the menu.
        list()->setCell(0, ListWin::Rotation, QStringLiteral("270"));
        list()->setListIndex(0);
        QCOMPARE(menu->currentIndex(), 3);
        QCOMPARE(shownSize(), QSize(640, 853));

        // A choice in the selected row's cell.
        QAction ninety(QStringLiteral("90"));
        // The angle is taken from the action's text; row 0 is the shown row, so the menu and the
        // view follow.
        listWin()->imageList_MenuAction(0, ListWin::Rotation, &ninety);
        QCOMPARE(list()->cell(0, ListWin::Rotation), QStringLiteral("90"));
        QCOMPARE(menu->currentIndex(), 1);
        QVERIFY(isRed(shownPixel(320, 10)));
        // A closed menu changes nothing; a choice in another row leaves the
        // selected row as it is.
        listWin()->imageList_MenuAction(0, ListWin::Rotation, nullptr);
        QAction half(QStringLiteral("180"));
        listWin()->imageList_MenuAction(1, ListWin::Rotation, &half);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"90", "180", "180", "180"}));
        QCOMPARE(menu->currentIndex(), 1);

        // Without a selected image the menu cannot leave 0 degrees.
        list()->setListIndex(-1);
        // With no shown image the menu snaps back to index 0 and writes no cell.
        menu->setCurrentIndex(2);
        QCOMPARE(menu->currentIndex(), 0);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"90", "180", "180", "180"}));
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    // Selecting shows angles and never writes one; a row's cell turns that
    // row only, and the viewer's menu turns every selected row.
    void selectingNeverWritesAnAngle()
    {
        QStringList files;
        for (int i = 0; i < 4; ++i)
            files.append(write(QStringLiteral("s%1.jpg").arg(i), jpegBytes(400, 300)));
        listWin()->Event_DropObject(localPaths(files));
        QComboBox *menu = mainWin()->rotationMenu;
        // Row 0 gets 90 through its cell; selecting it shows 90 in the menu.
        list()->setCell(0, ListWin::Rotation, QStringLiteral("90"));
        list()->setListIndex(0);
        QCOMPARE(menu->currentIndex(), 1);

        // Ctrl+click on row 1: it becomes the current row beside row 0.
        list()->setCurrentItem(list()->topLevelItem(1), 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(list()->selCount(), 2);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"90", "0", "0", "0"}));
        QCOMPARE(menu->currentIndex(), 0);
        QCOMPARE(shownSize(), QSize(640, 480));

        // Three rows selected, the current one is row 2.
        list()->setCurrentItem(list()->topLevelItem(2), 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"90", "0", "0", "0"}));
        QAction half(QStringLiteral("180"));
        // A choice in the current row's cell turns that row, and the menu follows it.
        listWin()->imageList_MenuAction(2, ListWin::Rotation, &half);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"90", "0", "180", "0"}));
        QCOMPARE(menu->currentIndex(), 2);
        QAction quarter(QStringLiteral("270"));
        // A choice in row 0, selected but not current, turns row 0 alone; the menu keeps row 2's
        // angle.
        listWin()->imageList_MenuAction(0, ListWin::Rotation, &quarter);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"270", "0", "180", "0"}));
        QCOMPARE(menu->currentIndex(), 2);

        // The menu writes 90 into rows 0, 1 and 2, the selected ones; row 3 keeps 0.
        menu->setCurrentIndex(1);
        QCOMPARE(column(ListWin::Rotation), (QStringList{"90", "90", "90", "0"}));
        QCOMPARE(shownSize(), QSize(640, 853));
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    void anUnreadableRowShowsOneMessage_data()
    {
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("message");
        const QString resizing = QStringLiteral("Resizing error\r\rAn error occured resizing the picture.\r"
                                                "To clean the memory please quit and reopen the application.");
        const QString program = QStringLiteral("Prrogram error\r\rA programm error occoured.\r"
                                               "To clean the memory please quit and reopen the application.");
        // Under the message: the file, and why it failed.
        QTest::newRow("deleted") << "0" << true << resizing + "\r\rbad.jpg\rNo such file or directory";
        QTest::newRow("damaged") << "0" << false << resizing + "\r\rbad.jpg\rthe JPEG data is damaged or ends early";
        QTest::newRow("deleted, turned") << "90" << true << program;
        // The header still reads, so the turn succeeds and the render fails.
        QTest::newRow("damaged, turned") << "90" << false
                                         << resizing + "\r\rbad.jpg\rthe JPEG data is damaged or ends early";
    }

    void anUnreadableRowShowsOneMessage()
    {
        QFETCH(QString, rotation);
        QFETCH(bool, deleted);
        QFETCH(QString, message);
        const QString good = write("good.jpg", jpegBytes(400, 300));
        const QString bad = write("bad.jpg", jpegBytes(400, 300));
        listWin()->Event_DropObject(localPaths(QStringList{bad, good}));
        // The angle is set while the file still reads, before it is deleted or damaged.
        list()->setCell(0, ListWin::Rotation, rotation);
        if (deleted)
            QFile::remove(bad);
        else
            write("bad.jpg", jpegBytes(400, 300).chopped(jpegBytes(400, 300).size() / 2));
        // good.jpg is shown, being the newest row.
        const QSize before = shownSize();

        // Selecting the broken row shows one message and keeps the picture already shown.
        list()->setListIndex(0);
        QCOMPARE(desktop_.dialogs->messages, QStringList{message});
        QCOMPARE(shownSize(), before);
        QVERIFY(mainWin()->saveButton->isEnabled());
        // Moving on to the good row adds no second message.
        list()->setListIndex(1);
        QCOMPARE(desktop_.dialogs->messages.size(), 1);
        QCOMPARE(mainWin()->pictureName->text(), QStringLiteral("good.jpg  (0.00 MB, 400 x 300 px.)"));
    }

    void theViewerComesBackWithTheSelection()
    {
        listWin()->Event_DropObject(localPaths(QStringList{write("kept.jpg", jpegBytes(400, 300, true))}));
        // The viewer's place is stored in the App when it closes, and a new viewer opens where the
        // old one was, showing the still-selected row.
        mainWin()->setGeometry(200, 150, 700, 600);
        QVERIFY(mainWin()->close());
        QVERIFY(!MainWin::exists());
        QCOMPARE(app().mainWinLeft, 200);
        MainWin *viewer = mainWin();
        QCOMPARE(viewer->geometry(), QRect(200, 150, 700, 600));
        QCOMPARE(viewer->pictureName->text(), QStringLiteral("kept.jpg  (0.00 MB, 400 x 300 px.)"));
        QVERIFY(viewer->exifButton->isVisibleTo(viewer));
        QCOMPARE(shownSize(), QSize(640, 480));
        QVERIFY(viewer->saveButton->isEnabled());
    }

    void editingANameRenamesTheOutput()
    {
        listWin()->Event_DropObject(localPaths(QStringList{write("before.jpg", jpegBytes(40, 30))}));
        const QRect cell = list()->visualRect(list()->model()->index(0, ListWin::Name));
        // A double-click on the Name cell opens a line editor in the list.
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        // Waited for, since the editor appears only after events run.
        QTRY_VERIFY(list()->findChild<QLineEdit *>());
        auto *editor = list()->findChild<QLineEdit *>();
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("after"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(list()->cell(0, ListWin::Name), QStringLiteral("after"));
        // The caption takes the new name with the file's own extension.
        QCOMPARE(mainWin()->pictureName->text(), QStringLiteral("after.jpg  (0.00 MB, 40 x 30 px.)"));

        // The rotation cell stays a menu.
        QTRY_VERIFY(!list()->findChild<QLineEdit *>());
        // A double-click on the Rotation cell opens no editor.
        listWin()->imageList_DoubleClick(list()->visualRect(list()->model()->index(0, ListWin::Rotation)).center());
        QCOMPARE(list()->cellType(0, ListWin::Rotation), ListBoxPopup::PopupCellType);
        QVERIFY(!list()->findChild<QLineEdit *>());
    }
};

QTEST_MAIN(ImageListTest)
#include "tst_imagelist.moc"
