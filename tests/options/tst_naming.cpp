// The naming commands of the options window: rename with a sequence number,
// restore the source names, and the suffix check box.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Each slot starts from a fresh App and scripted desktop. The scripted dialogs record plain
// messages and questions separately, and answer each question from a queue, so an answer must be
// queued before the click that asks it.
class NamingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    ListBoxPopup *list() { return listWin()->imageList; }
    OptionsWin *options() { return optionsWin(); }

    // Reads one column of every row, top to bottom.
    QStringList column(int column)
    {
        QStringList cells;
        for (int row = 0; row < list()->rowCount(); ++row)
            cells.append(list()->cell(row, column));
        return cells;
    }

    // beach.jpg, IMG_2.JPEG and scan.bmp, the last one selected.
    void addThreeImages()
    {
        // The two JPEGs have different extensions, .jpg and .JPEG; the BMP is written with QImage
        // because jpegBytes only produces JPEG data.
        const QString beach = writeFile(files_->filePath("beach.jpg"), jpegBytes(40, 30));
        const QString second = writeFile(files_->filePath("IMG_2.JPEG"), jpegBytes(40, 30));
        const QString scan = files_->filePath("scan.bmp");
        QImage(20, 10, QImage::Format_RGB32).save(scan, "BMP");
        listWin()->Event_DropObject(localPaths(QStringList{beach, second, scan}));
        QCOMPARE(list()->rowCount(), 3);
    }

private slots:
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(files_->filePath("desktop-root"));
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
    }

    void renameNamesEveryRow_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("separator");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QStringList>("names");
        // The separator index runs 0 none, 1 space, 2 dash, 3 underscore. The digits index 0, 1, 2
        // gives 2, 3 or 4 digits, and numbering starts at zero.
        QTest::newRow("dash, 3 digits") << "Holiday" << 2 << 1
                                        << QStringList{"Holiday-000", "Holiday-001", "Holiday-002"};
        QTest::newRow("no separator, 2 digits") << "Holiday" << 0 << 0
                                                << QStringList{"Holiday00", "Holiday01", "Holiday02"};
        QTest::newRow("empty space") << "Holiday" << 1 << 0 << QStringList{"Holiday 00", "Holiday 01", "Holiday 02"};
        QTest::newRow("underscore, 4 digits") << "x" << 3 << 2 << QStringList{"x_0000", "x_0001", "x_0002"};
        // An empty base still gets the separator and the number, giving "-00".
        QTest::newRow("empty base") << "" << 2 << 0 << QStringList{"-00", "-01", "-02"};
    }

    void renameNamesEveryRow()
    {
        QFETCH(QString, base);
        QFETCH(int, separator);
        QFETCH(int, digits);
        QFETCH(QStringList, names);
        addThreeImages();
        list()->setListIndex(1);
        // Selecting row 1 and editing row 0 by hand show that the rename overwrites every row, not
        // just the selected or untouched ones.
        list()->setCell(0, ListWin::Name, QStringLiteral("edited by hand"));
        options()->renameFld->setText(base);
        options()->sepMenu->setCurrentIndex(separator);
        options()->digitsMenu->setCurrentIndex(digits);
        desktop_.dialogs->buttons.enqueue(DialogButton::Action);

        options()->renameButton->click();

        // value(0) returns a default dialog when none was recorded, so a missing question fails
        // the comparisons instead of crashing.
        const MessageDialog &question = desktop_.dialogs->dialogs.value(0);
        QCOMPARE(question.icon, MessageDialog::Icon::Caution);
        QCOMPARE(question.message, QStringLiteral("Rename the resized images and add a sequential numbering"));
        QCOMPARE(question.explanation, QStringLiteral("Do you want to rename the files?\r"
                                                      "The original image nanes on disk remains untouched."));
        QCOMPARE(question.actionCaption, QStringLiteral("Yes"));
        QVERIFY(question.alternateVisible);
        QCOMPARE(question.alternateCaption, QStringLiteral("No"));
        QVERIFY(!question.cancelVisible);
        QCOMPARE(column(ListWin::Name), names);
        // The caption shows the selected row's new output name.
        QVERIFY(mainWin()->pictureName->text().startsWith(names[1] + QLatin1String(".jpg  (")));
        // Only the list changes; the source file on disk is left in place.
        QVERIFY(QFile::exists(files_->filePath("beach.jpg")));
    }

    void answeringNoOrAnEmptyListChangesNothing()
    {
        options()->renameButton->click();
        options()->revertButton->click();
        // With an empty list, both commands show a plain message made of the title and the
        // explanation joined by "\r\r", and ask no question.
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList({"Rename the resized images and add a sequential numbering\r\r"
                              "Before renaming the file names please add some images to the list.",
                              "Restore the original file names\r\rThere's no images yet..."}));
        QVERIFY(desktop_.dialogs->dialogs.isEmpty());
        QVERIFY(!options()->renameButton->isDown());

        addThreeImages();
        // One "No" answer for each of the two questions. Both leave the names as they came from
        // the files: the file name without its extension.
        desktop_.dialogs->buttons.enqueue(DialogButton::Alternate);
        desktop_.dialogs->buttons.enqueue(DialogButton::Alternate);
        options()->renameButton->click();
        options()->revertButton->click();
        QCOMPARE(desktop_.dialogs->dialogs.size(), 2);
        QCOMPARE(column(ListWin::Name), QStringList({"beach", "IMG_2", "scan"}));
    }

    void restoreGivesBackTheSourceNames()
    {
        addThreeImages();
        options()->renameFld->setText(QStringLiteral("Holiday"));
        // Checking the box with images present fills the Extra column with the field's text, which
        // here comes out as "-s".
        options()->extraCheck->setChecked(true);
        desktop_.dialogs->buttons.enqueue(DialogButton::Action);
        options()->renameButton->click();
        desktop_.dialogs->buttons.enqueue(DialogButton::Action);

        options()->revertButton->click();

        // Index 1, because the rename question recorded before it sits at index 0.
        const MessageDialog &question = desktop_.dialogs->dialogs.value(1);
        QCOMPARE(question.message, QStringLiteral("Restore the original file names"));
        QCOMPARE(question.explanation, QStringLiteral("Do you want to restore the original file names?"));
        QCOMPARE(question.actionCaption, QStringLiteral("Yes"));
        QCOMPARE(question.alternateCaption, QStringLiteral("No"));
        // An extension outside the known image kinds stays part of the name.
        QCOMPARE(column(ListWin::Name), QStringList({"beach", "IMG_2", "scan"}));
        // The suffix is not the restore command's business.
        QCOMPARE(column(ListWin::Extra), QStringList({"-s", "-s", "-s"}));
        QVERIFY(options()->extraCheck->isChecked());
        // The selected row is scan, and its caption keeps the suffix after the restore.
        QVERIFY(mainWin()->pictureName->text().startsWith(QLatin1String("scan-s.jpg  (")));
    }

    void theSuffixFillsAndEmptiesTheExtraColumn()
    {
        addThreeImages();
        options()->extraFld->setText(QStringLiteral("-small"));
        options()->extraCheck->setChecked(true);
        QCOMPARE(column(ListWin::Extra), QStringList({"-small", "-small", "-small"}));
        QVERIFY(mainWin()->pictureName->text().startsWith(QLatin1String("scan-small.jpg  (")));

        // A new suffix reaches the caption at once; the column keeps the old one.
        options()->extraFld->setText(QStringLiteral("-web"));
        list()->setListIndex(0);
        QVERIFY(mainWin()->pictureName->text().startsWith(QLatin1String("beach-web.jpg  (")));
        // The caption uses the field's current text when a row is shown, while the column keeps
        // the text it had when the box was checked.
        QCOMPARE(list()->cell(0, ListWin::Extra), QStringLiteral("-small"));

        options()->extraCheck->setChecked(false);
        // Unchecking empties the Extra cell of every row and removes the suffix from the caption.
        QCOMPARE(column(ListWin::Extra), QStringList({"", "", ""}));
        QVERIFY(mainWin()->pictureName->text().startsWith(QLatin1String("beach.jpg  (")));
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    void theSuffixNeedsImages()
    {
        const QString message = QStringLiteral(
            "Add text to the file name\r\rBefore adding some text at the end of the file names please add some images.");
        options()->extraCheck->setChecked(true);
        // With no images, checking is refused: the box returns to unchecked and a single message
        // is shown.
        QVERIFY(!options()->extraCheck->isChecked());
        QCOMPARE(desktop_.dialogs->messages, QStringList{message});

        // Loading a stored, checked box says nothing and leaves the list alone.
        addThreeImages();
        QVERIFY(options()->close());
        app_->extraCheck = 1;
        // Setting the App's stored value checks the box without a second message and without
        // filling the Extra column, unlike checking it by hand.
        QVERIFY(options()->extraCheck->isChecked());
        QCOMPARE(desktop_.dialogs->messages.size(), 1);
        QCOMPARE(column(ListWin::Extra), QStringList({"", "", ""}));
    }
};

QTEST_MAIN(NamingTest)
#include "tst_naming.moc"
