#include "viewer/PictureView.h"

#include "canvas/PictureCanvas.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace {
// The frame's black line and the white pixel inside it, on each side.
constexpr int kInset = 2;
} // namespace

PictureView::PictureView(QWidget *parent) : QScrollArea(parent)
{
    // A selector keeps the frame's look off the scroll bars.
    setStyleSheet(QStringLiteral("PictureView { background: white; border: 1px solid black; }"));
    setViewportMargins(kInset - 1, kInset - 1, kInset - 1, kInset - 1);
    // Not a Tab stop, so that the window's Tab order stays as it was; the
    // window's F key shows a picture that scrolls whole.
    setFocusPolicy(Qt::NoFocus);
    setWidget(new PictureCanvas);
}

PictureCanvas *PictureView::canvas() const
{
    return static_cast<PictureCanvas *>(widget());
}

QSize PictureView::canvasRoom(const QSize &frame)
{
    return frame - QSize(2 * kInset, 2 * kInset);
}

void PictureView::placeWithin(const QSize &room)
{
    const QSize needed = canvas()->size() + QSize(2 * kInset, 2 * kInset);
    // A scroll bar along one side takes room from the other.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    bool across = needed.width() > room.width();
    const bool down = needed.height() + (across ? bar : 0) > room.height();
    across = across || needed.width() + (down ? bar : 0) > room.width();
    // Set rather than left to the scroll area, which settles its bars only
    // once the event loop runs.
    setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    resize((needed + QSize(down ? bar : 0, across ? bar : 0)).boundedTo(room));
    if (across || down)
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->unsetCursor();
}

bool PictureView::scrolls() const
{
    return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !scrolls()) {
        QScrollArea::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragStart_ = event->globalPosition().toPoint();
    scrollStart_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_) {
        QScrollArea::mouseMoveEvent(event);
        return;
    }
    // The picture follows the hand: the view moves the other way.
    const QPoint moved = event->globalPosition().toPoint() - dragStart_;
    horizontalScrollBar()->setValue(scrollStart_.x() - moved.x());
    verticalScrollBar()->setValue(scrollStart_.y() - moved.y());
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    viewport()->setCursor(Qt::OpenHandCursor);
}
