/*
 * Each helper makes a control as a child of the parent, gives it its rectangle through placed and,
 * where the dark window needs it, a style sheet. The helper returns the new control, which the
 * caller keeps in its own field. The options window builds every section from these helpers.
 */
#include "options/OptionControls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {
// The style's own focus frame does not show on the dark window: a field or
// button with the focus gets a light blue border instead.
const QString kFieldStyle = QStringLiteral("QLineEdit { color: white; background: #575757; border: 1px solid #575757; }"
                                           "QLineEdit:focus { border-color: #6FB3F2; }"
                                           "QLineEdit:disabled { color: #8A8A8A; background: #3A3A3A; border-color: #3A3A3A; }");
} // namespace

QLabel *label(QWidget *parent, const QString &text, const QRect &rect, bool bold)
{
    // Bold only when asked, on a copy of the label's own font, so the size and family stay
    // unchanged.
    auto *label = placed(new QLabel(text, parent), rect);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QFrame *line(QWidget *parent, const QRect &rect)
{
    // A plain frame filled grey by its style sheet; the rectangle's height sets the rule's
    // thickness (1 or 3 in the options window).
    auto *frame = placed(new QFrame(parent), rect);
    frame->setStyleSheet(QStringLiteral("background: #7E7E7E;"));
    return frame;
}

QLineEdit *field(QWidget *parent, const QString &text, const QRect &rect)
{
    // Every field shares the same style: white text, a light blue border while it has the focus,
    // and grey when disabled.
    auto *field = placed(new QLineEdit(text, parent), rect);
    field->setStyleSheet(kFieldStyle);
    return field;
}

QSlider *slider(QWidget *parent, int minimum, int maximum, int value, const QRect &rect)
{
    auto *slider = placed(new QSlider(Qt::Horizontal, parent), rect);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    // Arrow keys step by 1 and page keys by 5. With tracking on, valueChanged fires during a drag
    // and not only on release.
    slider->setTracking(true);
    return slider;
}

QPushButton *bevelButton(QWidget *parent, const QString &caption, const QRect &rect)
{
    auto *button = placed(new QPushButton(caption, parent), rect);
    // The same light blue border marks a button that has the focus.
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #414141; border: 1px solid #5A5A5A; }"
                                         "QPushButton:focus { border-color: #6FB3F2; }"
                                         "QPushButton:disabled { color: #8A8A8A; }"));
    return button;
}
