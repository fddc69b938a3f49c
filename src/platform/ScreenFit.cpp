/*
 * Computes where a window's content rectangle should go so that it and its title bar lie inside
 * one screen's available area, and applies that to a widget. nearestScreen picks the screen by
 * overlap area, then by distance; fitLength and fitStart then clamp the size and position of each
 * axis separately.
 */
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {
// Squared distance from a point to the nearest point of a rectangle.
qint64 distanceSquared(const QPoint &point, const QRect &rect)
{
    // dx is how far the point lies left of the rectangle, or right of it, or 0 when its x is
    // within; for example x = -50 with left 0 gives 50. qint64 keeps the squares of large
    // coordinates from overflowing int.
    const qint64 dx = std::max({qint64(rect.left()) - point.x(), qint64(0), qint64(point.x()) - rect.right()});
    const qint64 dy = std::max({qint64(rect.top()) - point.y(), qint64(0), qint64(point.y()) - rect.bottom()});
    return dx * dx + dy * dy;
}

qint64 area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// The screen the window overlaps most; when it overlaps none, the one
// nearest to its centre.
const QRect &nearestScreen(const QRect &window, const QList<QRect> &screens)
{
    // Ties keep the earlier screen; starting at screens.first() needs a non-empty list, which
    // fitOnScreens checks.
    const QRect *nearest = &screens.first();
    qint64 mostOverlap = 0;
    for (const QRect &screen : screens) {
        const qint64 overlap = area(screen.intersected(window));
        if (overlap > mostOverlap) {
            mostOverlap = overlap;
            nearest = &screen;
        }
    }
    if (mostOverlap > 0)
        return *nearest;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const qint64 d = distanceSquared(window.center(), screen);
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    return *nearest;
}

// Shrinks `length` to `room` where it is larger, but not below `smallest`.
int fitLength(int length, int room, int smallest)
{
    // Example: length 1200, room 900, smallest 1000 gives 1000, so smallest wins over room.
    return std::min(length, std::max(room, smallest));
}

// Moves `start` so that `length` ends inside [roomStart, roomEnd); when it
// cannot, it starts at roomStart.
int fitStart(int start, int length, int roomStart, int roomEnd)
{
    // Example: start 500, length 400, room [0, 800) gives min(500, 400) = 400, then max(0, 400) =
    // 400.
    return std::max(roomStart, std::min(start, roomEnd - length));
}
} // namespace

QRect fitOnScreens(const QRect &window, QSize smallest, int titleBar, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return window;
    // The title bar is added above before the screen is chosen and taken off the room after, so
    // the content's top never goes above the room's top plus titleBar.
    const QRect withTitleBar = window.adjusted(0, -titleBar, 0, 0);
    const QRect room = nearestScreen(withTitleBar, screens).adjusted(0, titleBar, 0, 0);
    const int width = fitLength(window.width(), room.width(), smallest.width());
    const int height = fitLength(window.height(), room.height(), smallest.height());
    return QRect(fitStart(window.left(), width, room.left(), room.left() + room.width()),
                 fitStart(window.top(), height, room.top(), room.top() + room.height()), width, height);
}

bool windowPositionsKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void keepOnScreens(QWidget &window)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const bool resizable = window.minimumSize() != window.maximumSize();
    const QSize smallest = resizable ? window.minimumSize() : window.size();
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const QRect fitted = fitOnScreens(window.geometry(), smallest, titleBar, screens);
    if (fitted != window.geometry())
        window.setGeometry(fitted);
}
