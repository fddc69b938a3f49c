#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window whose content area is stored as `window` is shown: inside
// the available area of the screen it overlaps most (or of the nearest one),
// with `titleBar` pixels kept free above the content for the title bar the
// window manager draws. A window larger than that area shrinks, but not below
// `smallest`; a window that cannot shrink keeps its size and shows its top
// left. A window that fits already is returned unchanged.
QRect fitOnScreens(const QRect &window, QSize smallest, int titleBar, const QList<QRect> &screens);

// False where the desktop neither puts a window where the program asks nor
// tells where it is (Wayland): a window's position then means nothing, and
// the stored one is kept for a desktop that does.
bool windowPositionsKnown();

// Applies fitOnScreens to a window's geometry with the desktop's screens, the
// window's minimum size (its size when it cannot be resized) and the style's
// title bar height: the real frame is unknown until the window manager has
// shown the window.
void keepOnScreens(QWidget &window);
