#pragma once

#include "platform/Anchors.h"
#include "platform/ImplicitWindow.h"

#include <QMainWindow>

class QLabel;
class QPushButton;
class QTreeWidget;

// The window that holds the image list, its instructions and the add-and-remove
// button. It has no close box: closing it by other means quits the program.
class ListWin : public ImplicitWindow<ListWin, QMainWindow> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = true;

    ListWin();

    // "yes" when the file carries TIFF/EXIF entries, else "no"; an empty path
    // stands for no file.
    static QString checkEXIF(const QString &file);

    // Renders the selected row into the viewer, opening the viewer when it is
    // closed. With no images listed yet, the viewer shows its white placeholder.
    void scaleTheImage();

    void Event_Open();
    bool Event_CancelClose();
    void Event_Moved();
    void Event_Resized();
    // Copies the window's place and size into the settings.
    void storeGeometry();

    QLabel *StaticText1;
    QLabel *StaticText2;
    QLabel *StaticText3;
    QTreeWidget *imageList;
    QPushButton *actionButton;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void imageList_Open();
    void actionButton_Open();

    Anchors anchors_{QSize(330, 590)};
};

inline ListWin *listWin()
{
    return ListWin::instance();
}

// Local files and folders among the dropped items.
class QMimeData;
QStringList droppedPaths(const QMimeData &data);
