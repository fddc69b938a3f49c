#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

// The options window's controls as its design draws them: placed at fixed
// spots, white on the dark window.

// Greyed controls: the window's white text would not look disabled.
inline const QColor kDisabledText(0x8A, 0x8A, 0x8A);

// The options added beside the design's single column stand in a second
// column of the same width.
inline constexpr int kSecondColumn = 265;
inline constexpr int kColumnWidth = 224;

template <class Control>
Control *placed(Control *control, const QRect &rect)
{
    control->setGeometry(rect);
    return control;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &rect, bool bold = false);
QFrame *line(QWidget *parent, const QRect &rect);
QLineEdit *field(QWidget *parent, const QString &text, const QRect &rect);
QSlider *slider(QWidget *parent, int minimum, int maximum, int value, const QRect &rect);
QPushButton *bevelButton(QWidget *parent, const QString &caption, const QRect &rect);
