#pragma once

#include <QImage>
#include <QWidget>

// Draws the rendered picture from the top left corner with one picture pixel
// on one device pixel, at any device pixel ratio, over the white backdrop, and
// a transparent one over a grey and white checkerboard; before the first
// rendering only the backdrop shows.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Holds the picture's pixels and takes the size that shows them all; a
    // null image leaves the size as it is.
    void setImage(const QImage &image);
    // The picture's pixels, tagged with the ratio they are shown at.
    const QImage &image() const { return image_; }
    // The logical size that holds a picture of `pixels` device pixels: rounded
    // up, so that at a fractional ratio the last column and row are not cut
    // (the backdrop fills the part of a logical pixel left over).
    QSize sizeFor(const QSize &pixels) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};
