#pragma once

#include "platform/Anchors.h"
#include "platform/ImplicitWindow.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The viewer: the selected image as it will be written, its caption, the
// rotation popup and the button that starts the batch run.
class MainWin : public ImplicitWindow<MainWin, QWidget> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = true;

    MainWin();

    void Event_Open();
    bool Event_CancelClose();
    void Event_Moved();
    void Event_Resized();

    QFrame *Rectangle1;
    QLabel *pictureName;
    QPushButton *exifButton;
    QLabel *Canvas2;
    QComboBox *rotationMenu;
    QPushButton *saveButton;
    QFrame *box;
    QLabel *Canvas1;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void storeGeometry();

    Anchors anchors_{QSize(684, 570)};
};

inline MainWin *mainWin()
{
    return MainWin::instance();
}
