/*
 * Copies a picture held in memory into a QImage of its own, at three bytes a pixel or four with
 * alpha, with rows packed and no padding.
 */
#include "canvas/PictureImage.h"

#include "imaging/Picture.h"

QImage toQImage(const Picture &picture)
{
    const unsigned char *data = picture.pixelData();
    if (!data)
        return {};
    const int bands = picture.hasAlpha() ? 4 : 3;
    const QImage view(data, picture.width(), picture.height(), qsizetype(picture.width()) * bands,
                      picture.hasAlpha() ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return view.copy();
}
