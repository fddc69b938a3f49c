// Every row can be turned by quarter turns; the viewer's menu and the row's
// popup cell stay in step, and the turns always start from the file.

#include "resize/MainWin.h"

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "platform/Desktop.h"
#include "resize/WhitePicture.h"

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
    app().image = picture;
    return true;
}

void MainWin::rotate()
{
    if (turnSelectedSource())
        listWin()->scaleTheImage();
}

void MainWin::rotationMenu_Change()
{
    ListWin *list = listWin();
    // While the list shows a new row it sets this menu from the row: the
    // placeholder still in place then is about to be replaced.
    if (!list->isSelecting() && app().image.isSameObject(whitePicture())) {
        rotationMenu->setCurrentIndex(0);
        return;
    }
    const QString degrees = QString::number(rotationMenu->currentIndex() * 90);
    for (int row = list->imageList->rowCount() - 1; row >= 0; --row) {
        if (list->imageList->selected(row))
            list->imageList->setCell(row, ListWin::Rotation, degrees);
        if (!list->isSelecting())
            desktop::yield();
    }
    // The list renders the row itself once it has set everything.
    if (!list->isSelecting())
        rotate();
}
