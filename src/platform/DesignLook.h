#pragma once

class QColor;
class QLabel;
class QRect;
class QString;
class QWidget;

// The window layouts were drawn at 72 dots per inch, where a point is a pixel;
// sizing fonts in pixels keeps their text inside the controls drawn for it.
void setDesignFont(QWidget *control, int size, bool bold = false);

// A label placed by pixel, its font sized as drawn.
QLabel *designLabel(QWidget *parent, const QString &text, const QRect &rect, int size, bool bold = false);

// A window filled with its own background colour, and the colour of its labels' text.
void setWindowColours(QWidget *window, const QColor &background, const QColor &text);

void setTextColour(QWidget *label, const QColor &colour);
