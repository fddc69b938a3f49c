/*
 * Shows the selected row's photo information. The button reads the row's full path, and process
 * fills the information window's tree with one key and value row per entry found. The button then
 * closes the window when the tree stayed empty, or titles it with the row's original name and
 * raises it. The tree must be cleared and refilled before the count is checked, so process comes
 * first.
 */
#include "resize/MainWin.h"

#include "imagelist/ListBoxPopup.h"
#include "imagelist/ListWin.h"
#include "metadata/ExifInfo.h"
#include "metadata/ExifWin.h"
#include "metadata/ValueText.h"
#include "platform/LocalPath.h"

#include <QLabel>
#include <QTreeWidget>

#include <filesystem>

void MainWin::exifButton_Action()
{
    ListBoxPopup *list = listWin()->imageList;
    const int row = list->listIndex();
    if (row < 0)
        return;
    process(list->cell(row, ListWin::FullPath));
    if (exifWin()->Listbox1->topLevelItemCount() == 0)
        exifWin()->close();
    else {
        exifWin()->StaticText1->setText(list->cell(row, ListWin::Original));
        exifWin()->bringToFront();
    }
}

void MainWin::process(const QString &file)
{
    if (file.isEmpty())
        return;
    ExifInfo info;
    info.ProcessFile(localPath(file));
    // The window does not block, so it may still list an earlier file.
    QTreeWidget *rows = exifWin()->Listbox1;
    rows->clear();
    const TextDictionary &entries = info.ExifDict;
    for (size_t i = 0; i < entries.count(); ++i)
        new QTreeWidgetItem(rows, {QString::fromStdString(entries.key(i)), valueText(entries.value(i))});
}
