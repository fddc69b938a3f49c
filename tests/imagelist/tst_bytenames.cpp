// File names are bytes: names that are not UTF-8 are added, shown, read and
// written as the files they are, even beside a namesake spelled with U+FFFD,
// which shows alike.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "imaging/Picture.h"
#include "options/OptionsWin.h"
#include "platform/ChosenPath.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "viewer/SelectedSource.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <fstream>
#include <map>
#include <memory>

namespace {
using Bytes = std::string;

// Each name with its own picture size, so that reading another file shows.
const std::map<Bytes, QSize> kFiles = {
    {"caf\xE9.jpg", {41, 30}},
    {"bad\xFF.jpg", {43, 30}},
    {"bad\xEF\xBF\xBD.jpg", {47, 30}},
};

const QString kShownBad = QStringLiteral("bad\uFFFD");

void writeBytes(const std::filesystem::path &path, const QByteArray &bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

std::filesystem::path operator/(const QString &folder, const Bytes &name)
{
    return localPath(folder) / std::filesystem::path(name);
}
} // namespace

class ByteNamesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    QString folder() { return files_->filePath(QStringLiteral("photos")); }
    ListBoxPopup *list() { return listWin()->imageList; }

    // The row's size as listed, keyed by its file's bytes.
    std::map<Bytes, QSize> listedSizes()
    {
        std::map<Bytes, QSize> sizes;
        for (int row = 0; row < list()->rowCount(); ++row)
            sizes[listWin()->rowPath(row).filename().native()]
                = QSize(list()->cell(row, ListWin::Width).toInt(), list()->cell(row, ListWin::Height).toInt());
        return sizes;
    }

private slots:
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        for (const auto &[name, size] : kFiles)
            writeBytes(folder() / name, jpegBytes(size.width(), size.height()));
        desktop_ = installScriptedDesktop(files_->filePath(QStringLiteral("desktop-root")));
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
    }

    void addingAFolderListsEveryFileAsItself()
    {
        listWin()->LoadFolder(localPath(folder()));
        QCOMPARE(listedSizes(), kFiles);
        // Shown with U+FFFD; the namesakes show alike and keep the order of their bytes.
        QStringList names;
        for (int row = 0; row < list()->rowCount(); ++row)
            names << list()->cell(row, ListWin::Name);
        QCOMPARE(names, (QStringList{kShownBad, kShownBad, QStringLiteral("caf\uFFFD")}));
    }

    void droppedFilesAreReadAsThemselves()
    {
        std::vector<std::filesystem::path> dropped;
        for (const auto &[name, size] : kFiles)
            dropped.push_back(folder() / name);
        listWin()->Event_DropObject(dropped);
        QCOMPARE(listedSizes(), kFiles);

        // The viewer shows the selected row's own file.
        for (int row = 0; row < list()->rowCount(); ++row) {
            list()->setListIndex(row);
            const QSize expected = kFiles.at(listWin()->rowPath(row).filename().native());
            QCOMPARE(QSize(selectedSource().width(), selectedSource().height()), expected);
        }
    }

    // Each row is written under its own name's bytes: the namesakes do not
    // meet in one file, and nothing asks to replace anything.
    void theBatchWritesEachRowUnderItsOwnBytes()
    {
        listWin()->LoadFolder(localPath(folder()));
        const QString output = files_->filePath(QStringLiteral("output"));
        QDir().mkpath(output);
        optionsWin()->sizeFld->setText(QStringLiteral("100"));
        desktop_.dialogs->chosenFolders.enqueue(output);
        mainWin()->saveButton_Action();

        QVERIFY(desktop_.dialogs->dialogs.isEmpty());
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{"Resize completed\r\rResized, compressed and saved  3 images as JPEG."});
        for (const auto &[name, size] : kFiles) {
            const Picture written = Picture::fromFile(output / name);
            QVERIFY2(!written.isNull(), name.c_str());
            // 100 pixels wide, the height following each source's own proportions.
            QCOMPARE(written.height(), 100 * size.height() / size.width());
        }
    }

    // Renaming types new names; restoring gives back the bytes.
    void restoringGivesBackTheBytes()
    {
        listWin()->LoadFolder(localPath(folder()));
        optionsWin()->renameFld->setText(QStringLiteral("trip"));
        desktop_.dialogs->buttons.enqueue(DialogButton::Action);
        optionsWin()->renameButton_Action();
        QVERIFY(list()->cell(0, ListWin::Name).startsWith(QLatin1String("trip")));
        QCOMPARE(list()->cellBytes(0, ListWin::Name), list()->cell(0, ListWin::Name).toUtf8());
        desktop_.dialogs->buttons.enqueue(DialogButton::Action);
        optionsWin()->revertButton_Action();
        QCOMPARE(list()->cellBytes(0, ListWin::Name), QByteArray("bad\xEF\xBF\xBD"));
        QCOMPARE(list()->cellBytes(1, ListWin::Name), QByteArray("bad\xFF"));
    }

    // A chooser gives back U+FFFD for such bytes: the one file it can mean is found.
    void aChosenPathFindsTheFileItShows()
    {
        const QString shownCafe = folder() + QStringLiteral("/caf\uFFFD.jpg");
        QCOMPARE(chosenPath(shownCafe).native(), (folder() / Bytes("caf\xE9.jpg")).native());
        // Where namesakes show alike, the U+FFFD spelling is the one that file has.
        const QString shownBad = folder() + QLatin1Char('/') + kShownBad + QStringLiteral(".jpg");
        QCOMPARE(chosenPath(shownBad).native(), (folder() / Bytes("bad\xEF\xBF\xBD.jpg")).native());
        QCOMPARE(chosenPath(folder()).native(), localPath(folder()).native());
        QVERIFY(chosenPath(QString()).empty());
    }
};

QTEST_MAIN(ByteNamesTest)
#include "tst_bytenames.moc"
