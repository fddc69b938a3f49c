#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {
// Squared distance from a point to the nearest point of a rectangle.
qint64 distanceSquared(const QPoint &point, const QRect &rect)
{
    const qint64 dx = std::max({qint64(rect.left()) - point.x(), qint64(0), qint64(point.x()) - rect.right()});
    const qint64 dy = std::max({qint64(rect.top()) - point.y(), qint64(0), qint64(point.y()) - rect.bottom()});
    return dx * dx + dy * dy;
}
} // namespace

QRect keepOnScreens(const QRect &window, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return window;
    for (const QRect &screen : screens) {
        if (screen.intersects(window))
            return window;
    }

    const QRect *nearest = &screens.first();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const qint64 d = distanceSquared(window.center(), screen);
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    QRect moved = window;
    const int left = std::max(nearest->left(), std::min(window.left(), nearest->right() + 1 - window.width()));
    const int top = std::max(nearest->top(), std::min(window.top(), nearest->bottom() + 1 - window.height()));
    moved.moveTo(left, top);
    return moved;
}

void keepOnScreens(QWidget &window)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect fitted = keepOnScreens(window.geometry(), screens);
    if (fitted != window.geometry())
        window.setGeometry(fitted);
}
