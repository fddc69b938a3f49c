// Images enter the list by drops, by choosing one file, and by choosing or
// dropping a folder, or choosing one with its subfolders. A file is listed
// exactly when it decodes.

#include "imagelist/ListWin.h"

#include "settings/SettingsInForce.h"
#include "batch/FolderListing.h"
#include "batch/OutputPlacement.h"
#include "imagelist/ImageTypes.h"
#include "batch/AcceptanceQueue.h"
#include "platform/Desktop.h"
#include "platform/ChosenPath.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "strings/Localization.h"
#include "windows/ProgressWin.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A long decode, a huge picture say, leaves the windows drawn and the keys
// heard; a stop pressed or quitting meanwhile cancels the decodes, so that a
// huge file cannot hold either back. Not the loop's own yield: that comes
// once per item.
CheckedFile nextChecked(AcceptanceQueue &checks, bool &stopPressed)
{
    while (!checks.waitForNext(std::chrono::milliseconds(30))) {
        QCoreApplication::processEvents();
        if (isQuitting()) {
            checks.cancel();
        } else if (!stopPressed && desktop::stopKey().userCancelled()) {
            stopPressed = true;
            checks.cancel();
        }
    }
    return checks.next();
}

// One entry for each step of the counter: a folder's own items, where those
// that are not files to check stay absent; or, with the subfolders, only the
// files to check, its own and then those of each subfolder.
std::vector<std::optional<std::filesystem::path>> folderEntries(const std::filesystem::path &folder,
                                                                bool withSubfolders)
{
    std::vector<std::optional<std::filesystem::path>> entries;
    if (withSubfolders) {
        for (const std::filesystem::path &file :
             folderFiles(folder, true, outputFoldersOf(settingsInForce().outputPrefs.placement, {})))
            entries.emplace_back(file);
        return entries;
    }
    for (const FolderItem &item : folderItems(folder))
        entries.push_back(item.isCandidate() ? std::optional(item.path) : std::nullopt);
    return entries;
}

// A press of the stop key made before a loop started does not stop it.
void forgetEarlierStopKeyPresses()
{
    desktop::stopKey().userCancelled();
}

} // namespace

bool ListWin::stoppedByUser(int added, bool stopPressed)
{
    // Quitting while images are added ends the loop without a word.
    if (isQuitting())
        return true;
    if (!stopPressed && !desktop::stopKey().userCancelled())
        return false;
    // The stop message is the add's last word.
    refused_.clear();
    progressWin()->hide();
    desktop::dialogs().messageBox(Localization1::progressStopped() + QLatin1String("\r\r") + Localization1::progressStop()
                                  + QString::number(added)
                                  + (added == 1 ? Localization1::progressStopOne() : Localization1::progressStopSome()));
    return true;
}

void ListWin::Event_DropObject(const std::vector<std::filesystem::path> &paths)
{
    if (paths.empty())
        return;
    try {
        dropFiles(paths);
    } catch (const std::exception &) {
        progressWin()->hide();
        showProgramError();
    }
    tellRefusedFiles();
}

void ListWin::tellRefusedFiles()
{
    if (!refused_.isEmpty() && !isQuitting())
        desktop::dialogs().messageBox(refused_.message());
    refused_.clear();
}

// The progress window is fetched anew after every yield: the user may have
// closed it, and closing it asks the loop to stop.
void ListWin::dropFiles(const std::vector<std::filesystem::path> &paths)
{
    std::error_code error;
    if (std::filesystem::is_directory(paths.front(), error)) {
        LoadFolder(paths.front());
        if (isQuitting())
            return;
        imageList->setListIndex(imageList->rowCount() - 1);
        updateTheList();
        progressWin()->hide();
        return;
    }

    showProgress();
    progressWin()->setTitle(Localization1::progressAddSome());
    progressWin()->setText(Localization1::progressCheck());
    progressWin()->setCounter(QStringLiteral(" "));
    progressWin()->setMaximum(0);
    progressWin()->setBarWidth(400);
    progressWin()->refresh();

    AcceptanceQueue checks({paths.begin(), paths.end()}, settingsToKeepRendersAt());

    forgetEarlierStopKeyPresses();
    int added = 0;
    bool stopPressed = false;
    for (const std::filesystem::path &file : paths) {
        if (MainWin::exists())
            mainWin()->update();
        imageList->viewport()->update();
        const CheckedFile checked = nextChecked(checks, stopPressed);
        // Asked after every item, not only after pictures, so that a folder
        // of other files can be stopped too.
        if (stoppedByUser(added, stopPressed))
            break;
        if (!checked.picture.isNull()) {
            ++added;
            addImageRow(file, checked.picture, checked.exif);
        } else {
            refused_.add(file, checked.verdict);
        }
        desktop::yield();
    }
    if (isQuitting())
        return;
    checks.offerLastRender();
    updateTheList();
    progressWin()->hide();
}

void ListWin::LoadFolder(const std::filesystem::path &folder, bool withSubfolders)
{
    try {
        addFolderItems(folder, withSubfolders);
    } catch (const std::exception &) {
        showProgramError();
    }
}

void ListWin::addFolderItems(const std::filesystem::path &folder, bool withSubfolders)
{
    const std::vector<std::optional<std::filesystem::path>> entries = folderEntries(folder, withSubfolders);
    const int count = int(entries.size());
    showProgress();
    progressWin()->setMaximum(count);
    progressWin()->setBarWidth(325);
    progressWin()->setTitle(Localization1::progressAdd());
    progressWin()->setText(Localization1::progressCheck());

    AcceptanceQueue checks(entries, settingsToKeepRendersAt());

    forgetEarlierStopKeyPresses();
    int added = 0;
    bool stopPressed = false;
    for (int i = 1; i <= count; ++i) {
        // Quitting closed the progress window; asking for it would make a new one.
        if (isQuitting())
            break;
        ProgressWin *progress = progressWin();
        progress->setValue(i);
        progress->setCounter(QString::number(i) + QLatin1String(" / ") + QString::number(count));
        progress->refresh();
        progress->refreshBar();
        const CheckedFile checked = nextChecked(checks, stopPressed);
        if (stoppedByUser(added, stopPressed))
            break;
        if (!checked.picture.isNull()) {
            ++added;
            addImageRow(*entries[i - 1], checked.picture, checked.exif);
            // Kept for a run that writes the files into the same subfolders.
            if (withSubfolders)
                imageList->setCellBytes(imageList->rowCount() - 1, Subfolder,
                                        pathBytes(subfolderOf(folder, *entries[i - 1])));
            imageList->viewport()->update();
        } else if (entries[i - 1]) {
            refused_.add(*entries[i - 1], checked.verdict);
        }
        desktop::yield();
    }
    if (isQuitting())
        return;
    checks.offerLastRender();
    progressWin()->setVisible(false);
}

void ListWin::addOneImage()
{
    const QString start = chooserStart(settingsInForce().outputPrefs.sourceFolder, desktop::paths().desktopFolder());
    const std::filesystem::path file = chosenPath(desktop::dialogs().chooseOpenFile(imageTypes::openFileFilters(), start));
    if (file.empty())
        return;
    settingsInForce().outputPrefs.sourceFolder = pathBytes(file.parent_path());
    // Checked as a dropped file is, on a worker within the decode budget, so
    // that a large picture neither freezes the window nor escapes the stop key.
    Event_DropObject({file});
}

void ListWin::addOneFolder(bool withSubfolders)
{
    // The chooser opens where the user took the last folder from.
    FolderChooser chooser;
    chooser.initialFolder = chooserStart(settingsInForce().outputPrefs.sourceFolder, desktop::paths().desktopFolder());
    const QString chosen = desktop::dialogs().chooseFolder(chooser);
    if (chosen.isEmpty())
        return;
    const std::filesystem::path folder = chosenPath(chosen);
    settingsInForce().outputPrefs.sourceFolder = pathBytes(folder.parent_path());
    LoadFolder(folder, withSubfolders);
    // Quitting meanwhile ends here: the list would show a row in a new viewer.
    if (!isQuitting())
        updateTheList();
    tellRefusedFiles();
}
