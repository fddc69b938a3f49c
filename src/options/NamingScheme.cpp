// The naming commands change the output names of all rows at once; no file on
// disk is renamed. The viewer's caption follows through the selection.

#include "options/OptionsWin.h"

#include "settings/SettingsInForce.h"
#include "batch/OutputNames.h"
#include "imagelist/ListWin.h"
#include "platform/Desktop.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "strings/Localization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// The texts the separator menu's items stand for, in menu order.
const QString kSeparators[] = {QString(), QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("_")};

bool askYesNo(const QString &message, const QString &explanation)
{
    MessageDialog dialog;
    dialog.icon = MessageDialog::Icon::Caution;
    dialog.message = message;
    dialog.explanation = explanation;
    dialog.actionCaption = Localization1::dialogYes();
    dialog.alternateVisible = true;
    dialog.alternateCaption = Localization1::dialogNo();
    return desktop::dialogs().messageDialog(dialog) == DialogButton::Action;
}

// A command on an empty list tells why it did nothing and leaves its button
// up. The window is fetched again after the message: it may have been closed.
void refuseOnEmptyList(QPushButton *OptionsWin::*button, const QString &text)
{
    desktop::dialogs().messageBox(text);
    if (OptionsWin::exists())
        (optionsWin()->*button)->setDown(false);
    mainWin()->update();
}
} // namespace

void OptionsWin::renameButton_Action()
{
    const int separatorIndex = sepMenu->currentIndex();
    const QString separator = separatorIndex >= 0 && separatorIndex < 4 ? kSeparators[separatorIndex] : QString();
    if (listWin()->imageList->rowCount() < 1) {
        refuseOnEmptyList(&OptionsWin::renameButton,
                          Localization::optRenameText() + QLatin1String("\r\r") + Localization::optRenameText3());
        return;
    }
    // Read before the question and the yields, during which this window may
    // be closed.
    const QByteArray base = QFile::encodeName(renameFld->text());
    const QByteArray separatorBytes = QFile::encodeName(separator);
    const int digits = digitsMenu->currentText().toInt();
    if (askYesNo(Localization::optRenameText(),
                 Localization::optRenameText1() + QLatin1Char('\r') + Localization::optRenameText2())) {
        for (int row = 0; row < listWin()->imageList->rowCount(); ++row) {
            listWin()->imageList->setCellBytes(
                row, ListWin::Name, toBytes(renamedRowName(bytesView(base), bytesView(separatorBytes), row, digits)));
            desktop::yield();
        }
    }
    listWin()->reselectIfAny();
}

void OptionsWin::revertButton_Action()
{
    if (listWin()->imageList->rowCount() < 1) {
        refuseOnEmptyList(&OptionsWin::revertButton,
                          Localization::optRestore_title() + QLatin1String("\r\r") + Localization::optRestore_text2());
        return;
    }
    if (!askYesNo(Localization::optRestore_title(), Localization::optRestore_text1()))
        return;
    for (int row = 0; row < listWin()->imageList->rowCount(); ++row) {
        ListBoxPopup *list = listWin()->imageList;
        list->setCellBytes(row, ListWin::Name, toBytes(stripExtension(bytesView(list->cellBytes(row, ListWin::Original)))));
        desktop::yield();
    }
    listWin()->reselectIfAny();
}

void OptionsWin::extraCheck_Action()
{
    // Loading the stored state into the box is silent.
    if (settingsInForce().startUp)
        return;
    if (listWin()->imageList->rowCount() < 1) {
        desktop::dialogs().messageBox(
            QStringLiteral("Add text to the file name\r\rBefore adding some text at the end of the file names please add some images."));
        if (OptionsWin::exists()) {
            const QSignalBlocker once(optionsWin()->extraCheck);
            optionsWin()->extraCheck->setChecked(false);
        }
        return;
    }
    // Read before the yields, during which this window may be closed.
    const QString extra = extraCheck->isChecked() ? extraFld->text() : QString();
    for (int row = 0; row < listWin()->imageList->rowCount(); ++row) {
        listWin()->imageList->setCell(row, ListWin::Extra, extra);
        desktop::yield();
    }
    listWin()->reselectIfAny();
}
