#pragma once

#include "imagelist/ListBoxPopup.h"
#include "imagelist/RefusedFiles.h"
#include "imaging/SizeRule.h"
#include "platform/Anchors.h"
#include "platform/ImplicitWindow.h"

#include <QMainWindow>

#include <filesystem>
#include <optional>
#include <vector>

struct OutputSettings;

class Picture;
class QAction;
class QLabel;
class QPainter;
class QPushButton;

// The window that holds the image list, its instructions and the add-and-remove
// button. The list control is the model: one row per image, ten text cells.
// Whenever the selected row changes, the window renders it into the viewer.
// It has no close box: closing it by other means quits the program.
class ListWin : public ImplicitWindow<ListWin, QMainWindow> {
    Q_OBJECT
public:
    // The columns of a row.
    enum Column { Name, Extra, MB, Kind, Width, Height, FullPath, Original, Rotation, EXIF, Subfolder };
    // The values of the action button's menu.
    enum ActionItem { AddOneImage = 0, AddOneFolder = 1, AddFolderAndSubfolders = 2, RemoveSelected = 4, RemoveAll = 5 };

    static constexpr bool visibleAtCreation = true;

    ListWin();

    // The image list model
    // `exif`: whether the file carries EXIF entries, "yes" or "no".
    void addImageRow(const std::filesystem::path &file, const Picture &picture, const std::string &exif);
    // The row's file as the file system spells it.
    std::filesystem::path rowPath(int row) const;
    // The folder the row's file was found in, relative to the folder added
    // with its subfolders; empty for a file added otherwise.
    std::filesystem::path rowSubfolder(int row) const;
    void updateTheList();

    // Adding images
    void Event_DropObject(const std::vector<std::filesystem::path> &paths);
    // Adds the pictures directly inside `folder`, or, `withSubfolders`, also
    // those of its subfolders at every depth.
    void LoadFolder(const std::filesystem::path &folder, bool withSubfolders = false);

    // Renders the selected row (or the white placeholder) into the viewer.
    void scaleTheImage();
    // The file of `row` turned by its rotation; no picture when it cannot be read.
    Picture rowSource(int row) const;
    // The row's rotation in clockwise quarter turns.
    int rowQuarterTurns(int row) const;
    // The output shape the options give `source`: its size and any cut.
    OutputShape outputSizeOf(const Picture &source) const;
    // The settings to keep renders at while files are added, if any: the
    // options as they stand now, when they write plain JPEG, the only files
    // kept.
    std::optional<OutputSettings> settingsToKeepRendersAt() const;
    // Applies the current selection once more, as setting the selected row to
    // itself does: the viewer shows the row rendered anew.
    void reselect();
    // The same, only when a row is selected.
    void reselectIfAny();

    void Event_Open();
    bool Event_CancelClose();
    void Event_Moved();
    void Event_Resized();
    // Copies the window's place and size into the settings.
    void storeGeometry();

    void imageList_Change();
    void imageList_MenuAction(int row, int column, QAction *item);
    bool imageList_CellBackgroundPaint(QPainter &g, const QRect &cell, int row, int column);
    void imageList_DoubleClick(const QPoint &position);
    void actionButton_Action(QAction *item);

    // True while the selection handling runs, so that what it sets in the
    // viewer does not render the picture a second time.
    bool isSelecting() const { return selecting_; }

    QLabel *StaticText1;
    QLabel *StaticText2;
    QLabel *StaticText3;
    ListBoxPopup *imageList;
    QPushButton *actionButton;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void imageList_Open();
    void actionButton_Open();
    void dropFiles(const std::vector<std::filesystem::path> &paths);
    void addFolderItems(const std::filesystem::path &folder, bool withSubfolders);
    void addOneImage();
    void addOneFolder(bool withSubfolders);
    void removeSelectedImages();
    void removeAllImages();
    void removeRows(bool selectedOnly);
    // The title with the number of rows, or without a number for none.
    void showCountInTitle();
    void showSelectedRow(int row);
    // Ends a loop early on the stop key, telling how many images were added.
    bool stoppedByUser(int added, bool stopPressed);
    // Names the files the add just ended did not take, if any.
    void tellRefusedFiles();

    Anchors anchors_{QSize(330, 590)};
    bool selecting_ = false;
    bool removing_ = false;
    RefusedFiles refused_;
};

inline ListWin *listWin()
{
    return ListWin::instance();
}

// Local files and folders among the dropped items, as the file system spells them.
class QMimeData;
std::vector<std::filesystem::path> droppedPaths(const QMimeData &data);

// The one message of a failure met while images are listed or shown.
void showProgramError();
