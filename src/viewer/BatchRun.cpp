// The main command: every row of the list, rendered exactly as the viewer
// shows it, written as a file of the chosen format into one folder the user
// chooses (or its subfolders), or beside each picture. A quick run without
// the main windows writes its files the same way.

#include "viewer/BatchRun.h"
#include "viewer/MainWin.h"

#include "batch/ExistingTarget.h"
#include "batch/KeptRenders.h"
#include "batch/OfferedRenders.h"
#include "batch/OrderedAhead.h"
#include "batch/OutputNames.h"
#include "batch/OutputPlacement.h"
#include "batch/RowOutput.h"
#include "batch/RowPreparation.h"
#include "batch/WriteFailure.h"
#include "files/ReplaceFile.h"
#include "imagelist/ListWin.h"
#include "imaging/Imaging.h"
#include "options/OptionsWin.h"
#include "platform/Browser.h"
#include "platform/ChosenPath.h"
#include "platform/Desktop.h"
#include "platform/LocalPath.h"
#include "settings/SettingsInForce.h"
#include "strings/Localization.h"
#include "viewer/RunMessages.h"
#include "windows/ProgressWin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>

namespace {

// Running: on to the next row. Stopped: by the stop key, or since no file can
// be written any more; the run tells so. Ended: by quitting or the question's
// "Stop", without a word.
enum class RunState { Running, Stopped, Ended };

// Waits for the next row's preparation with the windows drawn and the stop
// key heard: a stop, or quitting, ends the wait, so that a huge file cannot
// hold the run back. Nothing then, and `state` tells which.
std::optional<PreparedRow> waitForPreparedRow(OrderedAhead<PreparedRow> &rows, RunState &state)
{
    while (!rows.waitForNext(std::chrono::milliseconds(30))) {
        QCoreApplication::processEvents();
        if (isQuitting()) {
            state = RunState::Ended;
            return std::nullopt;
        }
        if (desktop::stopKey().userCancelled()) {
            state = RunState::Stopped;
            return std::nullopt;
        }
    }
    return rows.next();
}

void hideProgress()
{
    if (ProgressWin::exists())
        progressWin()->hide();
}

// Selects `row` so that the list renders it into the viewer's picture, and
// returns that picture: the one written is the one shown. No picture when the
// row could not be rendered (the list has said so), so that the previous
// row's picture can never be written under this row's name.
Picture renderRowForWriting(int row)
{
    mainWin()->pic = Picture();
    ListBoxPopup *list = listWin()->imageList;
    if (list->listIndex() == row && list->selCount() == 1)
        listWin()->reselect();
    else
        list->setListIndex(row);
    // The list's message about an unreadable row is a modal dialog, during
    // which the viewer may have been closed.
    return MainWin::exists() ? mainWin()->pic : Picture();
}

// The file of the picture the viewer shows, which is the prepared one
// unless the row's file changed since it was prepared.
RowFile fileOfShown(int row, const Picture &shown, PreparedRow &prepared, const OutputSettings &settings)
{
    if (shown.isSameObject(prepared.render.picture))
        return std::move(prepared.file);
    // The source's header is read again only for the information it gives the file.
    return encodeRowFile(shown, settings.keepPhotoInformation ? listWin()->rowSource(row) : Picture(), settings);
}

// A row's file as the run's messages name it: by its name in the one
// folder, as always; by its path below the chosen folder where subfolders
// are kept; in full beside the pictures.
std::filesystem::path shownTarget(const std::filesystem::path &target, const std::filesystem::path &folder,
                                  const OutputPlacement &placement)
{
    switch (placement.where) {
    case OutputPlacement::Where::OneFolder:
        break;
    case OutputPlacement::Where::KeepTree:
        return target.lexically_relative(folder);
    case OutputPlacement::Where::Beside:
        return target;
    }
    return target.filename();
}

// The suffix as the options window has it at this moment.
QByteArray currentSuffix()
{
    OptionsWin *options = optionsWin();
    return options->extraCheck->isChecked() ? QFile::encodeName(options->extraFld->text()) : QByteArray();
}

// True when a row that made no picture is no failure for a run that names
// its failures: a folder's file that is not a picture, passed over as adding
// the folder passes it over.
bool isPassedOver(const BatchRow &row, const PreparedRow &prepared)
{
    return row.fromFolder && prepared.source.isNull() && prepared.verdict == FileVerdict::NotAPicture;
}

} // namespace

// Every window may be closed, and destroyed, during a yield or a dialog, so
// none is held across one: each is fetched through its accessor when used.
void MainWin::saveButton_Action()
{
    Dialogs &dialogs = desktop::dialogs();
    if (listWin()->imageList->rowCount() < 1) {
        dialogs.messageBox(Localization::mainResize_All() + QLatin1String("\r\r") + Localization::mainResize_nothing()
                           + QLatin1Char('\r') + Localization::mainResizeSelectSome());
        return;
    }
    Batch batch;
    // Fixed for the run, as the messages that name the format are.
    batch.prefs = settingsInForce().outputPrefs;
    batch.settings = outputSettingsOf(settingsInForce(), batch.prefs);
    FolderChooser chooser;
    chooser.actionCaption = Localization::mainResize_here();
    chooser.title = Localization::mainResize_chooserTitle();
    chooser.prompt = Localization::mainResize_selectFolder();
    chooser.initialFolder = chooserStart(settingsInForce().outputPrefs.outputFolder, desktop::paths().desktopFolder());
    // Beside the pictures, no folder is asked for.
    if (batch.prefs.placement.where != OutputPlacement::Where::Beside) {
        batch.folder = chosenPath(dialogs.chooseFolder(chooser));
        if (batch.folder.empty()) {
            forgetOfferedRenders();
            forgetKeptRenders();
            releaseFreedMemory();
            return;
        }
        settingsInForce().outputPrefs.outputFolder = pathBytes(batch.folder);
    }
    batch.suffix = currentSuffix();
    for (int row = 0; row < listWin()->imageList->rowCount(); ++row)
        batch.rows.push_back({listWin()->rowPath(row), listWin()->imageList->cellBytes(row, ListWin::Name),
                              listWin()->rowQuarterTurns(row), listWin()->rowSubfolder(row)});
    runBatch(batch);
}

bool runBatch(const Batch &batch)
{
    Dialogs &dialogs = desktop::dialogs();
    RunState state = RunState::Running;
    ExistingTargetPolicy existing;
    bool folderFailed = false;
    const int count = int(batch.rows.size());
    const OutputPrefs &prefs = batch.prefs;
    const OutputSettings &settings = batch.settings;
    const std::filesystem::path &folder = batch.folder;
    const bool keepAlpha = formatFacts(prefs.format).keepsAlpha;
    const std::string_view extension = formatFacts(prefs.format).extension;
    RunNotes notes;
    const bool beside = prefs.placement.where == OutputPlacement::Where::Beside;
    int saved = 0;
    // The rows prepared ahead, and what they hold, go before the memory is given back.
    {
        std::vector<std::filesystem::path> sources;
        std::vector<std::filesystem::path> subfolders;
        for (const BatchRow &row : batch.rows) {
            sources.push_back(row.path);
            subfolders.push_back(row.subfolder);
        }
        RunPlaces places(prefs.placement, folder, sources, std::move(subfolders));
        // Set before the window shows, so that it never shows the last run's count.
        progressWin()->setMaximum(count - 1);
        progressWin()->setValue(0);
        progressWin()->setCounter(QStringLiteral("0 / ") + QString::number(count));
        progressWin()->setBarWidth(290);
        progressWin()->setTitle(Localization::mainResizing());
        progressWin()->setText(progressText(count, prefs.format));
        showProgress();
        progressWin()->refresh();
        // A press made before the run does not stop it.
        desktop::stopKey().userCancelled();
        // The run renders each row once: the decodes kept for moving the
        // sliders would only hold memory through it.
        clearRenderCache();
        forgetOfferedRenders();
        releaseFreedMemory();

        std::vector<BatchRow> rows = batch.rows;
        // The next rows are read, rendered and encoded on the other cores
        // while this one is shown and written.
        const size_t workers = std::max(1u, std::thread::hardware_concurrency());
        const size_t rowCount = rows.size();
        OrderedAhead<PreparedRow> prepared(
            rowCount, workers, workers * 2,
            [rows = std::move(rows), settings](size_t index, const DecodeCancel &cancel,
                                               WhenNoRoom whenNoRoom) -> std::optional<PreparedRow> {
                PreparedRow row = prepareRow(rows[index].path, rows[index].quarterTurns, settings,
                                             RowPreparation::Render, cancel, whenNoRoom);
                if (row.gaveWay)
                    return std::nullopt;
                return row;
            });
        // Quitting ends the run without a word, before any window is used
        // again; what was written stays.
        const auto quitting = [&state] {
            if (isQuitting())
                state = RunState::Ended;
            return state == RunState::Ended;
        };
        for (int row = 0; row < count; ++row) {
            if (quitting())
                break;
            if (desktop::stopKey().userCancelled()) {
                state = RunState::Stopped;
                hideProgress();
                break;
            }
            // The list cannot change under the modal progress window; this
            // only makes sure no other row is ever written under a name.
            if (batch.shownInViewer && row >= listWin()->imageList->rowCount())
                break;
            std::optional<PreparedRow> rowMade = waitForPreparedRow(prepared, state);
            if (quitting())
                break;
            if (!rowMade) {
                hideProgress();
                break;
            }
            const BatchRow &batchRow = batch.rows[size_t(row)];
            Picture picture = rowMade->render.picture;
            if (batch.shownInViewer) {
                offerRender(rowMade->source, rowMade->output, settings.brightness, keepAlpha, picture);
                picture = renderRowForWriting(row);
            }
            if (quitting())
                break;
            if (picture.isNull()) {
                // The list has told why in a box of its own; a quick run names the file at the end.
                if (batch.shownInViewer)
                    ++notes.failed;
                else if (!isPassedOver(batchRow, *rowMade))
                    notes.notResized.append(QFile::decodeName(pathBytes(batchRow.path)));
                desktop::yield();
                continue;
            }
            const QByteArray &rowName = batchRow.name;
            const QByteArray &suffix = batch.suffix;
            if (isRefusedName(bytesView(rowName + suffix))) {
                const QString shown = QFile::decodeName(toBytes(outputFileName(bytesView(rowName), bytesView(suffix), extension)));
                notes.failedToWrite(shown, {}, batch.shownInViewer);
                desktop::yield();
                continue;
            }
            const RunNames::Name name = places.give(size_t(row), bytesView(rowName), bytesView(suffix), extension);
            const std::filesystem::path target = places.folderOf(size_t(row)) / name.fileName;
            const QString shownName = QFile::decodeName(pathBytes(shownTarget(target, folder, prefs.placement)));
            if (const std::string reason = places.makeFolder(size_t(row)); !reason.empty()) {
                notes.failedToWrite(shownName, {-1, reason}, batch.shownInViewer);
                desktop::yield();
                continue;
            }

            RowFile file;
            FileWrite failure;
            const TargetWrite outcome = writeTarget(
                target, name.ownSource, existing, [&] { return askToReplace(shownName, name.ownSource); },
                [&] {
                    file = batch.shownInViewer ? fileOfShown(row, picture, *rowMade, settings) : std::move(rowMade->file);
                    return file.file;
                },
                failure);
            if (quitting())
                break;
            if (outcome == TargetWrite::Stopped) {
                state = RunState::Ended;
                hideProgress();
                break;
            }
            if (outcome == TargetWrite::Written) {
                // The file is written whether or not its dates could be set.
                places.finishWritten(size_t(row), target);
                progressWin()->setValue(row);
                progressWin()->setCounter(QString::number(row) + QLatin1String(" / ") + QString::number(count));
                progressWin()->refresh();
                ++saved;
                if (name.numbered)
                    notes.numbered.append(shownName);
                if (!file.fits)
                    notes.overLimit.append(shownName);
            } else if (outcome == TargetWrite::Kept) {
                ++notes.kept;
            } else if (outcome == TargetWrite::Failed) {
                notes.failedToWrite(shownName, failure, batch.shownInViewer);
                if (failsEveryLaterWrite(failure.error)) {
                    state = RunState::Stopped;
                    folderFailed = true;
                    hideProgress();
                    break;
                }
            }
            desktop::yield();
        }
        // A row stopped half-way holds its file open until its worker ends.
        prepared.finish();
    }
    forgetOfferedRenders();
    forgetKeptRenders();
    releaseFreedMemory();
    if (state == RunState::Stopped) {
        dialogs.messageBox(Localization::mainResize_stopped_title() + QLatin1String("\r\r")
                           + (folderFailed ? Localization::mainResize_stopped_folder()
                                           : Localization::mainResize_stopped_msg1())
                           + QLatin1Char('\r') + savedSentence(saved, prefs.format) + notes.text());
    }
    if (state == RunState::Running) {
        progressWin()->setCounter(QString::number(count) + QLatin1String(" / ") + QString::number(count));
        hideProgress();
        const QString complete =
            Localization::mainResize_complete_title() + QLatin1String("\r\r") + savedSentence(saved, prefs.format)
            + notes.text();
        // Beside the pictures, the files are in as many folders as the sources.
        if (beside)
            dialogs.messageBox(complete);
        else if (dialogs.messageBoxWithButton(complete, Localization::mainResize_openFolder_btn()))
            desktop::browser().openUrl(fileUrl(folder));
    }
    hideProgress();
    return state == RunState::Running && notes.failed == 0 && notes.notResized.isEmpty();
}
