#include "canvas/PictureCanvas.h"

#include "platform/BundlePictures.h"

#include <QPainter>

#include <cmath>

namespace {

// Squares of 8 device pixels, white and light grey: where a written picture
// is transparent, the viewer shows this and not a colour it does not have.
QBrush checkerboard()
{
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.fillRect(0, 0, 8, 8, QColor(204, 204, 204));
    painter.fillRect(8, 8, 8, 8, QColor(204, 204, 204));
    return QBrush(tile);
}

} // namespace

void PictureCanvas::setImage(const QImage &image)
{
    image_ = image;
    if (!image_.isNull()) {
        image_.setDevicePixelRatio(devicePixelRatioF());
        resize(sizeFor(image_.size()));
    }
    update();
}

QSize PictureCanvas::sizeFor(const QSize &pixels) const
{
    const qreal ratio = devicePixelRatioF();
    return {int(std::ceil(pixels.width() / ratio)), int(std::ceil(pixels.height() / ratio))};
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, bundlePicture(QStringLiteral("white.jpg")));
    if (image_.isNull())
        return;
    // Painting in logical pixels would scale the picture by the ratio, and at a
    // fractional ratio the canvas's corner may fall between device pixels. So
    // the picture is drawn in device pixels, from the device pixel nearest to
    // the corner.
    const QTransform toDevice = painter.deviceTransform();
    const QPoint corner = toDevice.map(QPointF(0, 0)).toPoint();
    painter.setWorldTransform(QTransform::fromTranslate(corner.x(), corner.y()) * toDevice.inverted());
    if (image_.hasAlphaChannel())
        painter.fillRect(QRect(QPoint(0, 0), image_.size()), checkerboard());
    painter.drawImage(QRect(QPoint(0, 0), image_.size()), image_);
}
