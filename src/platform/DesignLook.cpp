#include "platform/DesignLook.h"

#include <QWidget>

void setDesignFont(QWidget *control, int size, bool bold)
{
    QFont font = control->font();
    font.setPixelSize(size);
    font.setBold(bold);
    control->setFont(font);
}

void setWindowColours(QWidget *window, const QColor &background, const QColor &text)
{
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    window->setPalette(palette);
}

void setTextColour(QWidget *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
