// The main command: every row of the list, rendered exactly as the viewer
// shows it, written as a file of the chosen format into one folder the user
// chooses.

#include "resize/MainWin.h"

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "batch/ExistingTarget.h"
#include "batch/OutputNames.h"
#include "batch/RowOutput.h"
#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "imaging/KeptRenders.h"
#include "imaging/ReplaceFile.h"
#include "imaging/Render.h"
#include "options/OptionsWin.h"
#include "platform/Desktop.h"
#include "platform/ChosenPath.h"
#include "platform/LocalPath.h"
#include "strings/Localization.h"
#include "windows/ProgressWin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// None: every later existing target of the run is kept without asking.
enum class RunState { Save, All, None, Cancel, Exit };

DialogButton askToReplace(const QString &fileName)
{
    MessageDialog dialog;
    dialog.icon = MessageDialog::Icon::Caution;
    dialog.message = Localization::mainImage_exists();
    dialog.explanation = Localization::mainReplace_msg1() + QLatin1Char('\r') + fileName + QLatin1String("?\r\r")
                         + Localization::mainReplace_msg2();
    dialog.actionCaption = Localization::mainDoNotReplace();
    dialog.alternateVisible = true;
    dialog.alternateCaption = Localization::mainReplaceAll_btn();
    dialog.cancelVisible = true;
    dialog.cancelCaption = QStringLiteral("Stop");
    dialog.otherVisible = true;
    dialog.otherCaption = Localization::mainDoNotReplaceAny_btn();
    return desktop::dialogs().messageDialog(dialog);
}

QString formatName(OutputFormat format)
{
    return QString::fromUtf8(formatFacts(format).name);
}

// JPEG keeps the texts it always had.
QString progressText(int count, OutputFormat format)
{
    return Localization::mainResizing2() + QString::number(count)
           + (format == OutputFormat::Jpeg ? Localization::mainResize_complete_text2()
                                           : Localization::mainResizing_asFormat().arg(formatName(format)));
}

QString savedSentence(int saved, OutputFormat format)
{
    return Localization::mainResize_stopped_msg2() + QString::number(saved)
           + (saved == 1 ? Localization::listWinTitleOne() : Localization::listWinTitleMore())
           + (format == OutputFormat::Jpeg ? Localization::mainResize_stopped_msg3()
                                           : Localization::mainResize_asFormat().arg(formatName(format)));
}

// A count and the first few names, after a blank line; nothing for no names.
QString namesNote(const QStringList &names, const QString &one, const QString &some)
{
    constexpr int shown = 3;
    if (names.isEmpty())
        return {};
    QStringList listed = names.mid(0, shown);
    if (names.size() > shown)
        listed.append(QStringLiteral("…"));
    return QLatin1String("\r\r") + QString::number(names.size()) + (names.size() == 1 ? one : some)
           + listed.join(QLatin1String(", "));
}

// What a run tells besides its count: the files that were given a number and
// those over the size limit.
struct RunNotes {
    QStringList numbered;
    QStringList overLimit;

    QString text() const
    {
        return namesNote(numbered, Localization::mainResize_numberedOne(), Localization::mainResize_numberedSome())
               + namesNote(overLimit, Localization::mainResize_overLimitOne(),
                           Localization::mainResize_overLimitSome());
    }
};

// The name of a row's file in this run, and the folder of its source, which
// the run keeps for every name taken. A row added with its subfolders takes,
// in place of a name that a row from another folder took earlier in the
// run, the first numbered name that no other folder took: two folders'
// IMG_01 become IMG_01 and IMG_01-2, as pictavo-resize -R names them. Other
// rows, and names taken from the row's own folder, stay, and meet the
// replace question as they always did. `numbered` tells which way it went.
std::string runFileName(int row, const QByteArray &rowName, const QByteArray &suffix, std::string_view extension,
                        std::map<std::string, std::filesystem::path> &takenBy, bool &numbered)
{
    const std::filesystem::path folder = listWin()->rowPath(row).parent_path().lexically_normal();
    std::string fileName = outputFileName(bytesView(rowName), bytesView(suffix), extension);
    numbered = false;
    for (int number = 2; listWin()->isFromSubfolders(row); ++number) {
        const auto taken = takenBy.find(fileName);
        if (taken == takenBy.end() || taken->second == folder)
            break;
        fileName = outputFileName(numberedRowName(bytesView(rowName), number), bytesView(suffix), extension);
        numbered = true;
    }
    takenBy.emplace(fileName, folder);
    return fileName;
}

// Renders on the other cores the rows that come next, up to eight ahead of
// `row`, as far as they are taken; `next` is the first row not yet asked for.
void renderRowsAhead(int row, int count, int &next)
{
    next = std::max(next, row);
    for (; next < count && next <= row + 8; ++next) {
        const Picture source = listWin()->rowSource(next);
        if (!source.isNull() && !renderAhead(source, listWin()->outputSizeOf(source), app().brightness))
            return;
    }
}

// A long render leaves the windows drawn and the stop key heard: a stop, or
// quitting, cancels the renders under way, so that a huge file cannot hold
// it back. False when the stop key was pressed meanwhile.
bool waitForRowAhead(int row)
{
    const Picture source = listWin()->rowSource(row);
    if (source.isNull())
        return true;
    const PixelSize size = listWin()->outputSizeOf(source);
    while (!renderAheadReady(source, size, app().brightness, std::chrono::milliseconds(30))) {
        QCoreApplication::processEvents();
        if (app().isQuitting()) {
            forgetRendersAhead();
            return true;
        }
        if (desktop::stopKey().userCancelled()) {
            forgetRendersAhead();
            return false;
        }
    }
    return true;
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

// The files kept while rows were added are plain JPEG: without photo
// information and with no size limit.
bool writesPlainJpeg(const OutputPrefs &prefs)
{
    return prefs == OutputPrefs();
}

// The row's file when it was rendered and encoded at these settings while it
// was added: the bytes that encoding a fresh render would give.
std::optional<std::string> keptFileOf(int row)
{
    const Picture source = listWin()->rowSource(row);
    if (source.isNull())
        return std::nullopt;
    return takeKeptJpeg(source, listWin()->outputSizeOf(source), app().brightness,
                        {optionsWin()->Quality->value(), outputDotsPerInch});
}

// A row whose file was made while it was added is not rendered again: the
// viewer shows that file as it is written.
void showAsWritten(int row, const std::string &file)
{
    const Picture source = listWin()->rowSource(row);
    offerRenderAhead(source, listWin()->outputSizeOf(source), app().brightness, readJpegBytes(file));
}

// Writes a row's rendered picture as the output settings ask; at their
// defaults, the kept file when there is one. Returns the empty text on
// success, else the reason; `fits` turns false for a file over the size
// limit even at quality 1, which is written all the same.
std::string writeRowFile(int row, const Picture &picture, const std::optional<std::string> &keptFile,
                         const OutputPrefs &prefs, const std::filesystem::path &target, bool &fits)
{
    const int quality = optionsWin()->Quality->value();
    fits = true;
    if (writesPlainJpeg(prefs))
        return keptFile ? replaceFile(target, {*keptFile}) : writeRow(picture, target, quality);
    OutputSettings settings;
    settings.quality = quality;
    settings.format = prefs.format;
    settings.keepPhotoInformation = prefs.keepPhotoInformation;
    settings.maxKilobytes = prefs.maxKilobytes;
    const RowFile file = encodeRowFile(picture, listWin()->rowSource(row), settings);
    if (!file.file.error.empty())
        return file.file.error;
    fits = file.fits;
    return replaceFile(target, {file.file.bytes});
}

// The suffix as the options window has it at this moment.
QByteArray currentSuffix()
{
    OptionsWin *options = optionsWin();
    return options->extraCheck->isChecked() ? QFile::encodeName(options->extraFld->text()) : QByteArray();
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
    RunState state = RunState::Save;
    const int count = listWin()->imageList->rowCount();
    // Fixed for the run, as the messages that name the format are.
    const OutputPrefs prefs = app().outputPrefs;
    const std::string_view extension = formatFacts(prefs.format).extension;
    std::map<std::string, std::filesystem::path> takenBy;
    RunNotes notes;
    FolderChooser chooser;
    chooser.actionCaption = Localization::mainResize_here();
    chooser.title = QStringLiteral("Save the resized image(s)");
    chooser.prompt = Localization::mainResize_selectFolder();
    chooser.initialFolder = desktop::paths().desktopFolder();
    const QString chosen = dialogs.chooseFolder(chooser);
    int saved = 0;
    if (chosen.isEmpty()) {
        state = RunState::Exit;
    } else {
        const std::filesystem::path folder = chosenPath(chosen);
        showProgress();
        progressWin()->setMaximum(count - 1);
        progressWin()->setValue(0);
        progressWin()->setBarWidth(290);
        progressWin()->setTitle(Localization::mainResizing());
        progressWin()->setText(progressText(count, prefs.format));
        progressWin()->refresh();
        // A press made before the run does not stop it.
        desktop::stopKey().userCancelled();
        // The run renders each row once: the decodes kept for moving the
        // sliders would only hold memory through it.
        clearRenderCache();
        releaseFreedMemory();

        int nextAhead = 0;
        // Quitting ends the run without a word, before any window is used
        // again; what was written stays.
        const auto quitting = [&state] {
            if (app().isQuitting())
                state = RunState::Exit;
            return state == RunState::Exit;
        };
        for (int row = 0; row < count; ++row) {
            if (quitting())
                break;
            if (desktop::stopKey().userCancelled()) {
                state = RunState::Cancel;
                hideProgress();
                break;
            }
            // The list cannot change under the modal progress window; this
            // only makes sure no other row is ever written under a name.
            if (row >= listWin()->imageList->rowCount())
                break;
            // The next rows render on the other cores while this one is
            // shown and written.
            renderRowsAhead(row, count, nextAhead);
            const bool goOn = waitForRowAhead(row);
            if (quitting())
                break;
            if (!goOn) {
                state = RunState::Cancel;
                hideProgress();
                break;
            }
            const std::optional<std::string> keptFile =
                writesPlainJpeg(prefs) ? keptFileOf(row) : std::nullopt;
            if (keptFile)
                showAsWritten(row, *keptFile);
            const Picture picture = renderRowForWriting(row);
            if (quitting())
                break;
            if (picture.isNull()) {
                desktop::yield();
                continue;
            }
            const QByteArray rowName = listWin()->imageList->cellBytes(row, ListWin::Name);
            const QByteArray suffix = currentSuffix();
            bool numbered = false;
            const std::string fileName = runFileName(row, rowName, suffix, extension, takenBy, numbered);
            const bool refused = isRefusedName(bytesView(rowName + suffix));
            const QString shownName = QFile::decodeName(toBytes(fileName));
            const std::filesystem::path target = folder / fileName;

            if (!refused && state != RunState::All && targetExists(target)) {
                // "Don't replace any" answers for every later file.
                const DialogButton answer = state == RunState::None ? DialogButton::Other : askToReplace(shownName);
                if (quitting())
                    break;
                if (answer == DialogButton::Cancel) {
                    state = RunState::Exit;
                    hideProgress();
                    break;
                }
                if (answer != DialogButton::Alternate) {
                    if (answer == DialogButton::Other)
                        state = RunState::None;
                    desktop::yield();
                    continue;
                }
                state = RunState::All;
            }
            bool fits = true;
            const bool written = !refused && writeRowFile(row, picture, keptFile, prefs, target, fits).empty();
            if (written) {
                progressWin()->setValue(row);
                progressWin()->setCounter(QString::number(row) + QLatin1String(" / ") + QString::number(count));
                progressWin()->refresh();
                ++saved;
                if (numbered)
                    notes.numbered.append(shownName);
                if (!fits)
                    notes.overLimit.append(shownName);
            } else {
                dialogs.messageBox(QStringLiteral("Error\r\rAn error occurred saving the image: \r") + shownName);
            }
            desktop::yield();
        }
    }
    forgetRendersAhead();
    forgetKeptRenders();
    releaseFreedMemory();
    if (state == RunState::Cancel) {
        dialogs.messageBox(Localization::mainResize_stopped_title() + QLatin1String("\r\r")
                           + Localization::mainResize_stopped_msg1() + QLatin1Char('\r')
                           + savedSentence(saved, prefs.format) + notes.text());
    }
    if (state == RunState::Save || state == RunState::All || state == RunState::None) {
        progressWin()->setCounter(QString::number(count) + QLatin1String(" / ") + QString::number(count));
        hideProgress();
        dialogs.messageBox(Localization::mainResize_complete_title() + QLatin1String("\r\r")
                           + savedSentence(saved, prefs.format) + notes.text());
    }
    hideProgress();
}
