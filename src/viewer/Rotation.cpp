// Every row can be turned by quarter turns; the viewer's menu and the row's
// popup cell stay in step, and the turns always start from the file.

#include "viewer/MainWin.h"

#include "settings/SettingsInForce.h"
#include "viewer/SelectedSource.h"
#include "imagelist/ListWin.h"
#include "platform/Desktop.h"
#include "viewer/WhitePicture.h"

#include <QComboBox>

bool MainWin::turnSelectedSource()
{
    ListBoxPopup *list = listWin()->imageList;
    const int row = list->listIndex();
    if (row < 0)
        return false;
    const Picture picture = listWin()->rowSource(row);
    if (picture.isNull() && list->cell(row, ListWin::Rotation).toInt() > 0) {
        showProgramError();
        return false;
    }
    selectedSource() = picture;
    return true;
}

void MainWin::rotate()
{
    if (turnSelectedSource())
        listWin()->scaleTheImage();
}

void MainWin::rotationMenu_Change()
{
    // While the list shows a row it sets this menu to the row's angle: the
    // menu only follows then, and selecting never writes an angle.
    if (listWin()->isSelecting())
        return;
    if (selectedSource().isSameObject(whitePicture())) {
        rotationMenu->setCurrentIndex(0);
        return;
    }
    // The viewer's menu turns every selected row. The list is fetched anew
    // after each yield, as every window is.
    const QString degrees = QString::number(rotationMenu->currentIndex() * 90);
    for (int row = listWin()->imageList->rowCount() - 1; row >= 0; --row) {
        ListBoxPopup *list = listWin()->imageList;
        if (list->selected(row))
            list->setCell(row, ListWin::Rotation, degrees);
        desktop::yield();
    }
    if (MainWin::exists())
        mainWin()->rotate();
}
