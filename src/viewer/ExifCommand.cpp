/*
 * Lists the metadata entries of the selected row's file in the metadata window. exifButton_Action
 * takes the selected row, lets process refill the window's tree from ExifInfo's dictionary, then
 * closes the window when nothing was listed, or titles it with the row's Original cell and brings
 * it forward.
 */
#include "viewer/MainWin.h"

#include "imagelist/ListBoxPopup.h"
#include "imagelist/ListWin.h"
#include "metadata/ExifInfo.h"
#include "windows/ExifWin.h"
#include "windows/ValueText.h"

#include <QLabel>
#include <QTreeWidget>

#include <filesystem>

void MainWin::exifButton_Action()
{
    ListBoxPopup *list = listWin()->imageList;
    const int row = list->listIndex();
    // A negative index means no row is selected.
    if (row < 0)
        return;
    process(listWin()->rowPath(row));
    // Checked after process, so an unreadable or entry-less file closes the window rather than
    // leaving it empty.
    if (exifWin()->Listbox1->topLevelItemCount() == 0)
        exifWin()->close();
    else {
        exifWin()->StaticText1->setText(list->cell(row, ListWin::Original));
        exifWin()->bringToFront();
    }
}

void MainWin::process(const std::filesystem::path &file)
{
    if (file.empty())
        return;
    ExifInfo info;
    info.ProcessFile(file);
    // The window does not block, so it may still list an earlier file.
    QTreeWidget *rows = exifWin()->Listbox1;
    // Cleared first, so entries of a file shown earlier never mix with this one's.
    rows->clear();
    const TextDictionary &entries = info.ExifDict;
    for (size_t i = 0; i < entries.count(); ++i)
        new QTreeWidgetItem(rows, {QString::fromStdString(entries.key(i)), valueText(entries.value(i))});
}
