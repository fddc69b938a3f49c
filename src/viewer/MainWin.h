#pragma once

#include "imaging/Picture.h"
#include "platform/Anchors.h"
#include "platform/ImplicitWindow.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class PictureCanvas;
class PictureView;

// The viewer: the selected image as it will be written, its caption, the
// rotation popup and the button that starts the batch run. A picture larger
// than the window's room for it scrolls, or is fitted to that room.
class MainWin : public ImplicitWindow<MainWin, QWidget> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = true;

    MainWin();

    void Event_Open();
    bool Event_CancelClose();
    void Event_Moved();
    void Event_Resized();

    // Renders the selected row again from its file with the row's rotation.
    void rotate();
    // The first half of rotate: App.image becomes the selected row's file,
    // turned. False, after the error message, when a turned row's file is
    // unreadable; also false when no row is selected.
    bool turnSelectedSource();
    void rotationMenu_Change();

    // Shows a rendered picture one picture pixel on one device pixel: the
    // canvas takes the size that holds it and the frame that size plus 2
    // pixels on every side, as far as the window has room for it.
    void showPicture(const Picture &picture);
    // Shows the picture 1:1, or, with Fit checked, scaled down to the room;
    // the Fit box shows only while the picture is larger than the room.
    void showPixels();
    // The caption's text; a scaled picture's caption tells the scale.
    void setCaption(const QString &caption);
    // Moves the caption's left edge, keeping its width.
    void movePictureName(int left);

    // The rendered output picture of the selected row.
    Picture pic;

    // Writes every row of the list into a folder the user chooses. Static:
    // the run outlives any window it uses, the viewer included.
    static void saveButton_Action();

    // Lists the TIFF/EXIF entries of the selected row's file in the metadata
    // window; the window does not stay open when there are none.
    void exifButton_Action();
    // Fills the metadata window with the entries of `file` (an absolute path);
    // an empty path does nothing.
    void process(const std::filesystem::path &file);

    QFrame *Rectangle1;
    QLabel *pictureName;
    QPushButton *exifButton;
    QLabel *Canvas2;
    QComboBox *rotationMenu;
    QPushButton *saveButton;
    PictureView *box;
    PictureCanvas *Canvas1;
    QCheckBox *fitCheck;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void storeGeometry();
    // The most the picture's frame may take: its design place, stretched
    // with the window.
    QSize pictureRoom() const;
    void showCaption();

    Anchors anchors_{QSize(684, 570)};
    QImage pixels_;
    QString caption_;
    int shownPercent_ = 0; // 0 while the picture is shown 1:1
};

inline MainWin *mainWin()
{
    return MainWin::instance();
}
