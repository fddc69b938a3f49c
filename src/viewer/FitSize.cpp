#include "viewer/FitSize.h"

#include <algorithm>

QSize fitSize(const QSize &pixels, const QSize &room)
{
    if (pixels.width() <= room.width() && pixels.height() <= room.height())
        return pixels;
    return pixels.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

int fitPercent(const QSize &pixels, const QSize &room)
{
    // From the room rather than the shown size, whose other side is rounded.
    const qint64 across = 100LL * room.width() / pixels.width();
    const qint64 down = 100LL * room.height() / pixels.height();
    return int(std::clamp<qint64>(std::min(across, down), 1, 100));
}
