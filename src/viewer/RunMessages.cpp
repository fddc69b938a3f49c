/*
 * Builds the batch run's dialogs and texts out of localized pieces: the replace question, the
 * progress and saved-count sentences, the write-error box and the end-of-run notes. RunNotes
 * gathers names and counts while the run goes on. failedToWrite either shows a box at once and
 * counts it, or keeps the name for the end. text() then joins the notes that have something to
 * say, each after a blank line, in a fixed order.
 */
#include "viewer/RunMessages.h"

#include "platform/Desktop.h"
#include "settings/SettingsInForce.h"
#include "strings/Localization.h"

#include <cstring>

namespace {

QString formatName(OutputFormat format)
{
    return QString::fromUtf8(formatFacts(format).name);
}

// A count and the first few names, after a blank line; nothing for no names.
QString namesNote(const QStringList &names, const QString &one, const QString &some)
{
    // At most three names are listed, and more add an ellipsis; five names give "\r\r5" + some +
    // "a, b, c, …".
    constexpr int shown = 3;
    if (names.isEmpty())
        return {};
    QStringList listed = names.mid(0, shown);
    if (names.size() > shown)
        listed.append(QStringLiteral("…"));
    // The count goes straight before `one` or `some`, so those strings carry their own spacing and
    // the words that lead into the names.
    return QLatin1String("\r\r") + QString::number(names.size()) + (names.size() == 1 ? one : some)
           + listed.join(QLatin1String(", "));
}

// "1 file ..." or "N files ...", after a blank line; nothing for none.
QString countNote(int count, const QString &one, const QString &some)
{
    if (count == 0)
        return {};
    // Unlike namesNote, `some` holds its own placeholder for the count while `one` is used as is;
    // a count of 4 gives "\r\r" + some.arg(4).
    return QLatin1String("\r\r") + (count == 1 ? one : some.arg(count));
}

} // namespace

ReplaceAnswer askToReplace(const QString &fileName, bool original)
{
    MessageDialog dialog;
    dialog.icon = MessageDialog::Icon::Caution;
    dialog.message = Localization::mainImage_exists();
    dialog.explanation = Localization::mainReplace_msg1() + QLatin1Char('\r') + fileName + QLatin1String("?\r\r")
                         + (original ? Localization::mainReplace_original().arg(fileName) + QLatin1String("\r\r")
                                     : QString())
                         + Localization::mainReplace_msg2();
    dialog.actionCaption = Localization::mainDoNotReplace();
    dialog.alternateVisible = true;
    dialog.alternateCaption = Localization::mainReplaceAll_btn();
    dialog.cancelVisible = true;
    dialog.cancelCaption = Localization::mainStop_btn();
    dialog.otherVisible = true;
    dialog.otherCaption = Localization::mainDoNotReplaceAny_btn();
    // The dialog blocks until answered, so the quitting check below covers a quit asked for while
    // it was open.
    const DialogButton button = desktop::dialogs().messageDialog(dialog);
    // Quitting meanwhile ends the run, whatever the answer: nothing more is written.
    if (isQuitting())
        return ReplaceAnswer::Stop;
    // Cancel (the Stop caption) maps to Stop, Other to DontReplaceAny and Alternate to ReplaceAll;
    // Action, captioned "do not replace", breaks out to DontReplace below.
    switch (button) {
    case DialogButton::Cancel: return ReplaceAnswer::Stop;
    case DialogButton::Other: return ReplaceAnswer::DontReplaceAny;
    case DialogButton::Alternate: return ReplaceAnswer::ReplaceAll;
    case DialogButton::Action: break;
    }
    return ReplaceAnswer::DontReplace;
}

// JPEG keeps the texts it always had.
QString progressText(int count, OutputFormat format)
{
    // JPEG gets the fixed completion text; every other format has its name filled into the
    // placeholder of mainResizing_asFormat.
    return Localization::mainResizing2() + QString::number(count)
           + (format == OutputFormat::Jpeg ? Localization::mainResize_complete_text2()
                                           : Localization::mainResizing_asFormat().arg(formatName(format)));
}

QString savedSentence(int saved, OutputFormat format)
{
    // The singular or plural word follows the number, so a saved count of 1 takes listWinTitleOne
    // and any other takes listWinTitleMore.
    return Localization::mainResize_stopped_msg2() + QString::number(saved)
           + (saved == 1 ? Localization::listWinTitleOne() : Localization::listWinTitleMore())
           + (format == OutputFormat::Jpeg ? Localization::mainResize_stopped_msg3()
                                           : Localization::mainResize_asFormat().arg(formatName(format)));
}


// The box for a row that could not be written, with the system's words for
// why (translated where the system has them), or the encoder's.
void showWriteError(const QString &shownName, const FileWrite &failure)
{
    // A positive error is taken as an errno value and worded by strerror in the local encoding;
    // otherwise the encoder's reason is used, and an empty reason adds no line.
    const QString reason = failure.error > 0 ? QString::fromLocal8Bit(std::strerror(failure.error))
                                             : QString::fromStdString(failure.reason);
    desktop::dialogs().messageBox(QStringLiteral("Error\r\rAn error occurred saving the image: \r") + shownName
                                  + (reason.isEmpty() ? QString() : QLatin1Char('\r') + reason));
}

void RunNotes::failedToWrite(const QString &shownName, const FileWrite &failure, bool inABox)
{
    // Rows kept for the end go only into notResized, and boxed rows only raise `failed`, so each
    // failure is told once.
    if (!inABox) {
        notResized.append(shownName);
        return;
    }
    ++failed;
    showWriteError(shownName, failure);
}

QString RunNotes::text() const
{
    // The notes come as numbered, overLimit, kept, failed, notResized; empty lists and zero counts
    // add nothing, so a run with nothing to tell yields an empty string.
    return namesNote(numbered, Localization::mainResize_numberedOne(), Localization::mainResize_numberedSome())
           + namesNote(overLimit, Localization::mainResize_overLimitOne(), Localization::mainResize_overLimitSome())
           + countNote(kept, Localization::mainResize_keptOne(), Localization::mainResize_keptSome())
           + countNote(failed, Localization::mainResize_failedOne(), Localization::mainResize_failedSome())
           + namesNote(notResized, Localization::mainResize_notResizedOne(), Localization::mainResize_notResizedSome());
}
