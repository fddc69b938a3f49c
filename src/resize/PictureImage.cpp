/*
 * Turns a Picture's tightly packed RGB bytes into a QImage that owns its pixels.
 */
#include "resize/PictureImage.h"

#include "imaging/Picture.h"

QImage toQImage(const Picture &picture)
{
    const unsigned char *data = picture.pixelData();
    if (!data)
        return {};
    // The view borrows the Picture's buffer; copy() detaches it, so the result outlives the
    // Picture.
    const QImage view(data, picture.width(), picture.height(), qsizetype(picture.width()) * 3, QImage::Format_RGB888);
    return view.copy();
}
