#pragma once

#include <QList>
#include <QRect>

class QWidget;

// A window rectangle that lies outside every available screen area is moved
// onto the nearest one (and kept inside it as far as its size allows); a
// rectangle that touches any screen is returned unchanged.
QRect keepOnScreens(const QRect &window, const QList<QRect> &screens);

// Applies keepOnScreens to a window's geometry with the desktop's screens.
void keepOnScreens(QWidget &window);
