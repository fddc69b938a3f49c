/*
 * Keeps the rendered image and repaints it over the white.jpg backdrop; setImage schedules that
 * repaint.
 */
#include "resize/PictureCanvas.h"

#include "platform/BundlePictures.h"

#include <QPainter>

void PictureCanvas::setImage(const QImage &image)
{
    image_ = image;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, bundlePicture(QStringLiteral("white.jpg")));
    if (!image_.isNull())
        painter.drawImage(0, 0, image_);
}
