/*
 * Places controls by pixel and, each time apply runs, moves or stretches each one from its design
 * rectangle by how far the container differs from the design size, along the edges it is anchored
 * to.
 */
#include "platform/Anchors.h"

#include <QWidget>

void Anchors::place(QWidget *control, const QRect &design, Qt::Edges edges)
{
    control->setGeometry(design);
    controls_.append({control, design, edges});
}

void Anchors::apply(QSize containerSize) const
{
    const int dw = containerSize.width() - designSize_.width();
    const int dh = containerSize.height() - designSize_.height();
    for (const Anchored &a : controls_) {
        QRect r = a.design;
        // Anchoring right and left stretches the control, while anchoring right only slides it:
        // with dw 120, a 100-wide control becomes 220 wide or moves right by 120.
        if (a.edges & Qt::RightEdge) {
            if (a.edges & Qt::LeftEdge)
                r.setWidth(r.width() + dw);
            else
                r.translate(dw, 0);
        }
        if (a.edges & Qt::BottomEdge) {
            if (a.edges & Qt::TopEdge)
                r.setHeight(r.height() + dh);
            else
                r.translate(0, dh);
        }
        a.control->setGeometry(r);
    }
}

void Anchors::moveLeft(QWidget *control, int left, QSize containerSize)
{
    for (Anchored &a : controls_) {
        if (a.control == control)
            a.design.moveLeft(left);
    }
    apply(containerSize);
}
