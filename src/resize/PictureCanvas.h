#pragma once

#include <QImage>
#include <QWidget>

// Draws the rendered picture at its own size from the top left corner, over
// the white backdrop; before the first rendering only the backdrop shows.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setImage(const QImage &image);
    const QImage &image() const { return image_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};
