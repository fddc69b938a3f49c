#pragma once

#include "platform/Anchors.h"
#include "platform/ImplicitWindow.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// The TIFF/EXIF entries of one image, a name and a value per row. A dialog
// window that does not block the others; each opening starts with an empty
// list. It is a QWidget with dialog flags: QDialog's own open() would clash
// with the implicit window's.
class ExifWin : public ImplicitWindow<ExifWin, QWidget> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = true;

    ExifWin();

    void Event_Open();
    bool Event_CancelClose() { return false; }
    void Event_Resizing();
    void closeBtn_Action();

    QLabel *StaticText1;
    QFrame *Separator2;
    QTreeWidget *Listbox1;
    QFrame *Separator1;
    QPushButton *closeBtn;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Anchors anchors_{QSize(560, 540)};
};

inline ExifWin *exifWin()
{
    return ExifWin::instance();
}
