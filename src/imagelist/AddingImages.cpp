// Images enter the list by drops, by choosing one file, and by choosing or
// dropping a folder. A file is listed exactly when it decodes.

#include "imagelist/ListWin.h"

#include "app/App.h"
#include "imagelist/ImageTypes.h"
#include "imaging/AcceptanceQueue.h"
#include "imaging/Decoding.h"
#include "platform/Desktop.h"
#include "platform/LocalPath.h"
#include "resize/MainWin.h"
#include "strings/Localization.h"
#include "windows/ProgressWin.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

Picture decoded(const QString &file)
{
    return acceptPicture(localPath(file));
}

// A folder's items in the order a file manager shows them: IMG_2 before IMG_10.
QFileInfoList folderItems(const QString &folder)
{
    QFileInfoList items = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::NoSort);
    // The C locale has no collation rules, and so no numeric order.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&collator](const QFileInfo &a, const QFileInfo &b) {
        return collator.compare(a.fileName(), b.fileName()) < 0;
    });
    return items;
}

// A long decode, a huge picture say, leaves the windows drawn and the keys
// heard. Not the loop's own yield: that comes once per item.
Picture nextChecked(AcceptanceQueue &checks)
{
    while (!checks.waitForNext(std::chrono::milliseconds(30)))
        QCoreApplication::processEvents();
    return checks.next();
}

// A press of the stop key made before a loop started does not stop it.
void forgetEarlierStopKeyPresses()
{
    desktop::stopKey().userCancelled();
}

} // namespace

bool ListWin::stoppedByUser(int added)
{
    // Quitting while images are added ends the loop without a word.
    if (app().isQuitting())
        return true;
    if (!desktop::stopKey().userCancelled())
        return false;
    progressWin()->hide();
    desktop::dialogs().messageBox(Localization1::progressStopped() + QLatin1String("\r\r") + Localization1::progressStop()
                                  + QString::number(added)
                                  + (added == 1 ? Localization1::progressStopOne() : Localization1::progressStopSome()));
    return true;
}

void ListWin::Event_DropObject(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    try {
        dropFiles(paths);
    } catch (const std::exception &) {
        progressWin()->hide();
        showProgramError();
    }
}

void ListWin::dropFiles(const QStringList &paths)
{
    if (QFileInfo(paths.first()).isDir()) {
        LoadFolder(paths.first());
        if (app().isQuitting())
            return;
        imageList->setListIndex(imageList->rowCount() - 1);
        updateTheList();
        progressWin()->hide();
        return;
    }

    showProgress();
    ProgressWin *progress = progressWin();
    progress->setTitle(Localization1::progressAddSome());
    progress->setText(Localization1::progressCheck());
    progress->setCounter(QStringLiteral(" "));
    progress->setMaximum(0);
    progress->setBarWidth(400);
    progress->refresh();

    std::vector<std::optional<std::filesystem::path>> files;
    for (const QString &file : paths)
        files.emplace_back(localPath(file));
    AcceptanceQueue checks(std::move(files));

    forgetEarlierStopKeyPresses();
    int added = 0;
    for (const QString &file : paths) {
        if (MainWin::exists())
            mainWin()->update();
        imageList->viewport()->update();
        const Picture picture = nextChecked(checks);
        // Asked after every item, not only after pictures, so that a folder
        // of other files can be stopped too.
        if (stoppedByUser(added))
            break;
        if (!picture.isNull()) {
            ++added;
            addImageRow(file, picture, false);
        }
        desktop::yield();
    }
    if (app().isQuitting())
        return;
    updateTheList();
    progressWin()->hide();
}

void ListWin::LoadFolder(const QString &folder)
{
    try {
        addFolderItems(folder);
    } catch (const std::exception &) {
        showProgramError();
    }
}

void ListWin::addFolderItems(const QString &folder)
{
    const QFileInfoList items = folderItems(folder);
    const int count = int(items.size());
    showProgress();
    ProgressWin *progress = progressWin();
    progress->setMaximum(count);
    progress->setBarWidth(325);
    progress->setTitle(Localization1::progressAdd());
    progress->setText(Localization1::progressCheck());

    std::vector<std::optional<std::filesystem::path>> files;
    for (const QFileInfo &item : items) {
        const bool candidate = !item.isDir() && !item.isHidden() && !item.fileName().startsWith(QLatin1Char('.'));
        files.push_back(candidate ? std::optional(localPath(item.absoluteFilePath())) : std::nullopt);
    }
    AcceptanceQueue checks(std::move(files));

    forgetEarlierStopKeyPresses();
    int added = 0;
    for (int i = 1; i <= count; ++i) {
        progress->setValue(i);
        progress->setCounter(QString::number(i) + QLatin1String(" / ") + QString::number(count));
        progress->refresh();
        progress->refreshBar();
        const QFileInfo &item = items[i - 1];
        const Picture picture = nextChecked(checks);
        if (stoppedByUser(added))
            break;
        if (!picture.isNull()) {
            ++added;
            addImageRow(item.absoluteFilePath(), picture, true);
            imageList->viewport()->update();
        }
        desktop::yield();
    }
    if (!app().isQuitting())
        progressWin()->setVisible(false);
}

void ListWin::addOneImage()
{
    const QString file = desktop::dialogs().chooseOpenFile(imageTypes::openFileFilters());
    if (file.isEmpty())
        return;
    const Picture picture = decoded(file);
    if (!picture.isNull())
        addImageRow(file, picture, true);
    updateTheList();
}

void ListWin::addOneFolder()
{
    // The chooser opens where the user took the last folder from.
    static QString lastParent;
    FolderChooser chooser;
    chooser.initialFolder = lastParent.isEmpty() ? desktop::paths().desktopFolder() : lastParent;
    const QString folder = desktop::dialogs().chooseFolder(chooser);
    if (folder.isEmpty())
        return;
    lastParent = QFileInfo(folder).path();
    LoadFolder(folder);
    updateTheList();
}
