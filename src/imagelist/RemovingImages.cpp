// Removing rows from the list; the files on disk are never touched.

#include "imagelist/ListWin.h"

#include "platform/Desktop.h"
#include "strings/Localization.h"

#include <QScopedValueRollback>

namespace {
bool confirmRemoval(const QString &message, const QString &explanation)
{
    MessageDialog dialog;
    dialog.icon = MessageDialog::Icon::Caution;
    dialog.message = message;
    dialog.explanation = explanation + QLatin1Char('\r') + Localization::listRemove_description2();
    dialog.actionCaption = Localization::listRemove_btn();
    dialog.alternateVisible = true;
    dialog.alternateCaption = Localization::listRemoveNo_btn();
    dialog.cancelVisible = false;
    return desktop::dialogs().messageDialog(dialog) == DialogButton::Action;
}
} // namespace

void ListWin::removeSelectedImages()
{
    const int count = imageList->selCount();
    if (count == 0)
        return;
    const bool one = count == 1;
    const QString message = Localization::listRemove() + QString::number(count)
                            + (one ? Localization::listRemoveOne() : Localization::listRemoveSome());
    if (confirmRemoval(message, one ? Localization::listRemove_selectedOne() : Localization::listRemove_selectedSome()))
        removeRows(true);
}

void ListWin::removeAllImages()
{
    if (imageList->rowCount() == 0)
        return;
    if (confirmRemoval(Localization::listRemoveAll(), Localization::listRemove_description1()))
        removeRows(false);
}

void ListWin::removeRows(bool selectedOnly)
{
    {
        // The viewer follows the selection once, after the last removal.
        QScopedValueRollback<bool> removing(removing_, true);
        for (int row = imageList->rowCount() - 1; row >= 0; --row) {
            if (!selectedOnly || imageList->selected(row))
                imageList->removeRow(row);
        }
    }
    showCountInTitle();
    imageList_Change();
}
