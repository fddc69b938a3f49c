#pragma once

#include "imaging/Encoding.h"
#include "imaging/Picture.h"
#include "platform/Anchors.h"
#include "platform/ImplicitWindow.h"

#include <QString>
#include <QWidget>

class PictureCanvas;
class QLabel;
class QPushButton;
class QSlider;

// Shows what a quality does to the selected image as it will be written (or
// to a colour gradient when none is selected) and to its file size, in the
// output format of the options window. Every move of the slider writes the
// picture to a temporary file and reads it back; with a size limit set, it
// also tells which quality the limit would write. The quality comes from the
// options window and goes back there on closing.
class JpegTest : public ImplicitWindow<JpegTest, QWidget> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = true;

    JpegTest();

    void Event_Open();
    bool Event_CancelClose();
    void Event_Resized();

    // Makes the gradient the picture under test, at the preview's size.
    void create();
    // Writes the picture under test at the slider's quality and reads it back.
    void run();
    // The options window's output format or size limit changed: test anew.
    void outputSettingsChanged();
    void Quality_ValueChanged();
    void PushButton1_Action();

    // The temporary file of the tests in the output format: hidden in the
    // desktop folder, or in the system's temporary folder when there is no
    // desktop folder.
    static QString testFile();

    Picture original;
    Picture current;

    QLabel *size;
    // Which quality the size limit would choose; shown only with a limit
    QLabel *limit;
    QLabel *StaticText1;
    QSlider *Quality;
    QLabel *value;
    QLabel *StaticText2;
    PictureCanvas *preview;
    QPushButton *PushButton1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Return and Enter press the Close button, Escape closes as the close box does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Gives the options window the quality shown here.
    void handBackQuality();
    // Greys the slider for a format without quality.
    void showFormat();
    // The window's size for the picture, with a line for the limit's text.
    void fitWindow();
    QString limitText(const FileEncoding &encoding, int maxKilobytes) const;

    QString writtenFile_;

    Anchors anchors_{QSize(680, 600)};
};

inline JpegTest *jpegTest()
{
    return JpegTest::instance();
}
