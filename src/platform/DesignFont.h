#pragma once

class QWidget;

// The window layouts were drawn at 72 dots per inch, where a point is a pixel;
// sizing fonts in pixels keeps their text inside the controls drawn for it.
void setDesignFont(QWidget *control, int size, bool bold = false);
