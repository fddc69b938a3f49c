#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps controls placed by pixel at their design distance from the edges they
// are anchored to when their container is resized.
class Anchors {
public:
    explicit Anchors(QSize designSize) : designSize_(designSize) {}
    // Places `control` at its design rectangle and remembers its anchors.
    void place(QWidget *control, const QRect &design, Qt::Edges edges = Qt::LeftEdge | Qt::TopEdge);
    void apply(QSize containerSize) const;
    // Moves an anchored control to a new design left edge, keeping its width.
    void moveLeft(QWidget *control, int left, QSize containerSize);

private:
    struct Anchored {
        QWidget *control;
        QRect design;
        Qt::Edges edges;
    };
    QSize designSize_;
    QList<Anchored> controls_;
};
