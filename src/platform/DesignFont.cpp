/*
 * Sets a control's font to a pixel size and weight, keeping its other attributes.
 */
#include "platform/DesignFont.h"

#include <QWidget>

void setDesignFont(QWidget *control, int size, bool bold)
{
    QFont font = control->font();
    font.setPixelSize(size);
    font.setBold(bold);
    control->setFont(font);
}
