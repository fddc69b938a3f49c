#pragma once

#include <QPoint>
#include <QScrollArea>

class PictureCanvas;

// The viewer's picture area: the canvas in a black frame, one white pixel
// inside it. The frame takes the canvas's size, up to the room the window
// gives it; a larger canvas scrolls, by the scroll bars or by dragging it
// with the hand.
class PictureView : public QScrollArea {
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent);

    PictureCanvas *canvas() const;
    // The room left for the canvas inside a frame of `frame`.
    static QSize canvasRoom(const QSize &frame);
    // Sizes the frame to hold the canvas within `room`, with scroll bars
    // where the canvas is larger than the room.
    void placeWithin(const QSize &room);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool scrolls() const;

    bool dragging_ = false;
    QPoint dragStart_;
    QPoint scrollStart_;
};
