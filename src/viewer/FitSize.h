#pragma once

#include <QSize>

// The size, in device pixels, that shows a picture of `pixels` whole within
// `room`: the picture's own size when it fits, else scaled down with its
// aspect kept. Never larger than the picture, never empty.
QSize fitSize(const QSize &pixels, const QSize &room);

// The scale fitSize shows the picture at, in whole percent: rounded down, so
// that a picture shown smaller never reads as shown at 100 %, and at least 1.
int fitPercent(const QSize &pixels, const QSize &room);
