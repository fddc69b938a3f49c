/*
 * Builds the viewer on a 684×570 design whose controls are anchored to stretch or follow the
 * window's right edge, and shows the selected row's rendered picture in a scrolling PictureView.
 * showPicture keeps the picture and its QImage; showPixels fits that image to the room the window
 * size leaves, shows the Fit box only when the picture exceeds that room, scales when Fit is
 * checked, sizes the view, and records the percent that showCaption appends to the caption. Moving
 * or resizing stores the geometry in the settings; resizing first reapplies the anchors and refits
 * the picture.
 */
#include "viewer/MainWin.h"

#include "settings/SettingsInForce.h"
#include "imagelist/ListWin.h"
#include "platform/BundlePictures.h"
#include "viewer/FitSize.h"
#include "canvas/PictureCanvas.h"
#include "canvas/PictureImage.h"
#include "viewer/PictureView.h"
#include "platform/ScreenFit.h"
#include "strings/Localization.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cmath>

MainWin::MainWin()
{
    // Only title, close and minimize hints are given, so the frame has no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setMinimumSize(320, 240);
    setMaximumSize(2560, 1450);
    resize(684, 570);

    Rectangle1 = new QFrame(this);
    Rectangle1->setStyleSheet(QStringLiteral("background: white; border-style: solid; border-width: 1px;"
                                             "border-color: #6B6B6B white white #6B6B6B;"));
    caption_ = Localization::mainNo_image_selected();
    pictureName = new QLabel(caption_, this);
    pictureName->setStyleSheet(QStringLiteral("color: black; background: white;"));
    exifButton = new QPushButton(QStringLiteral("EXIF"), this);
    exifButton->hide();
    Canvas2 = new QLabel(this);
    Canvas2->setPixmap(bundlePicture(QStringLiteral("rotate.gif")));
    rotationMenu = new QComboBox(this);
    rotationMenu->addItems({QStringLiteral("    0°"), QStringLiteral("  90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    saveButton = new QPushButton(Localization::mainResize_All(), this);
    saveButton->setEnabled(false);
    box = new PictureView(this);
    box->setGeometry(20, 66, 644, 484);
    Canvas1 = box->canvas();
    Canvas1->resize(640, 480);
    fitCheck = new QCheckBox(Localization2::viewerFit(), this);
    fitCheck->setShortcut(QKeySequence(Qt::Key_F));
    fitCheck->hide();

    const Qt::Edges stretches = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
    const Qt::Edges followsRight = Qt::TopEdge | Qt::RightEdge;
    anchors_.place(Rectangle1, {20, 21, 344, 26}, stretches);
    anchors_.place(pictureName, {75, 24, 282, 20}, stretches);
    anchors_.place(exifButton, {25, 25, 40, 18});
    anchors_.place(Canvas2, {376, 21, 26, 22}, followsRight);
    anchors_.place(rotationMenu, {414, 21, 70, 20}, followsRight);
    anchors_.place(saveButton, {493, 21, 171, 20}, followsRight);
    // In the margin under the picture's room, which a larger picture fills.
    anchors_.place(fitCheck, {20, 551, fitCheck->sizeHint().width(), 18}, Qt::LeftEdge | Qt::BottomEdge);

    // Named for screen readers: the icon and the menu that turn the picture,
    // and the picture itself. Screen readers on Linux name a popup menu by its
    // chosen item and take its name from the label it is the buddy of.
    Canvas2->setAccessibleName(Localization::listHeader2());
    Canvas2->setBuddy(rotationMenu);
    rotationMenu->setAccessibleName(Localization::listHeader2());
    Canvas1->setAccessibleName(Localization2::viewerPicture());

    connect(rotationMenu, &QComboBox::currentIndexChanged, this, &MainWin::rotationMenu_Change);
    connect(exifButton, &QPushButton::clicked, this, &MainWin::exifButton_Action);
    connect(fitCheck, &QCheckBox::toggled, this, &MainWin::showPixels);
    // The run starts from the event loop rather than inside the click: the
    // viewer, and this button with it, may be closed while it runs.
    connect(saveButton, &QPushButton::clicked, qApp, &MainWin::saveButton_Action, Qt::QueuedConnection);
}

void MainWin::showPicture(const Picture &picture)
{
    pic = picture;
    pixels_ = toQImage(picture);
    showPixels();
}

void MainWin::showPixels()
{
    const QSize room = pictureRoom();
    const QSize canvasRoom = PictureView::canvasRoom(room);
    const qreal ratio = devicePixelRatioF();
    // Rounded down to whole device pixels, so the fitted picture never spills past the canvas: at
    // ratio 1.5 a 640×480 room is 960×720 device pixels.
    const QSize deviceRoom(int(std::floor(canvasRoom.width() * ratio)), int(std::floor(canvasRoom.height() * ratio)));
    const QSize fitted = fitSize(pixels_.size(), deviceRoom);
    // fitSize returns the picture's own size whenever it fits, so any difference means the picture
    // is larger than the room.
    const bool larger = fitted != pixels_.size();
    fitCheck->setVisible(larger);
    const bool scaled = larger && fitCheck->isChecked();
    // fitted already keeps the aspect, so scaling to exactly that size loses none.
    Canvas1->setImage(scaled ? pixels_.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : pixels_);
    box->placeWithin(room);
    // A 2000×1000 picture in 960×720 gives 48 across and 72 down, so 48 %.
    shownPercent_ = scaled ? fitPercent(pixels_.size(), deviceRoom) : 0;
    showCaption();
}

QSize MainWin::pictureRoom() const
{
    // The design room grown or shrunk by the window's difference from its design size: a 800×600
    // window gives 760×514, the 320×240 minimum 280×154.
    return QSize(644, 484) + size() - QSize(684, 570);
}

void MainWin::setCaption(const QString &caption)
{
    caption_ = caption;
    showCaption();
}

void MainWin::showCaption()
{
    // Shown 1:1, the caption needs no scale and is set unelided.
    if (shownPercent_ == 0) {
        pictureName->setText(caption_);
        return;
    }
    // Too long for the label, the caption keeps its end, which tells the
    // picture's size and that it is not shown at that size; the name gives way.
    const QString caption = caption_ + QLatin1String("  ") + Localization2::viewerShownAt().arg(shownPercent_);
    // ElideLeft drops the start of the name, keeping the scale at the end visible.
    pictureName->setText(pictureName->fontMetrics().elidedText(caption, Qt::ElideLeft, pictureName->width()));
}

void MainWin::movePictureName(int left)
{
    anchors_.moveLeft(pictureName, left, size());
}

void MainWin::Event_Open()
{
    setGeometry(settingsInForce().mainWinLeft, settingsInForce().mainWinTop, settingsInForce().mainWinWidth, settingsInForce().mainWinHeight);
    keepOnScreens(*this);
    // The list window may not exist yet when the viewer opens.
    if (ListWin::exists())
        listWin()->reselectIfAny();
    setWindowTitle(Localization::mainTitle());
}

bool MainWin::Event_CancelClose()
{
    // The list window's geometry is stored too, while both windows still exist.
    listWin()->storeGeometry();
    storeGeometry();
    return false;
}

void MainWin::Event_Moved()
{
    storeGeometry();
}

void MainWin::Event_Resized()
{
    storeGeometry();
}

void MainWin::storeGeometry()
{
    const QRect g = geometry();
    // The position is stored only when window positions are known; the size is stored in any case.
    if (windowPositionsKnown()) {
        settingsInForce().mainWinTop = g.top();
        settingsInForce().mainWinLeft = g.left();
    }
    settingsInForce().mainWinWidth = g.width();
    settingsInForce().mainWinHeight = g.height();
}

void MainWin::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    Event_Moved();
}

void MainWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Anchors first: pictureRoom and the caption's elision use the new size and label width that
    // they set.
    anchors_.apply(size());
    showPixels();
    Event_Resized();
}
