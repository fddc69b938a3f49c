/*
 * Gives pixel-placed controls their drawn font sizes and colours by adjusting the widgets' own
 * fonts and palettes.
 */
#include "platform/DesignLook.h"

#include <QLabel>
#include <QWidget>

void setDesignFont(QWidget *control, int size, bool bold)
{
    QFont font = control->font();
    font.setPixelSize(size);
    font.setBold(bold);
    control->setFont(font);
}

QLabel *designLabel(QWidget *parent, const QString &text, const QRect &rect, int size, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(rect);
    setDesignFont(label, size, bold);
    return label;
}

void setWindowColours(QWidget *window, const QColor &background, const QColor &text)
{
    // Auto-fill makes Qt paint the palette's window colour behind the widget.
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
