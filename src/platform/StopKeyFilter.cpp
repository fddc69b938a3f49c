#include "platform/StopKeyFilter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace {
bool isStopKey(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Escape)
        return true;
    // Ctrl is this platform's command key; Meta is accepted for keyboards that label it so.
    return event.key() == Qt::Key_Period && (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

// Escape answers a message box or closes a menu shown during a long run; the
// run must go on after it.
bool goesToDialogOrPopup(QObject *receiver)
{
    const auto *widget = qobject_cast<QWidget *>(receiver);
    if (!widget)
        return false;
    const QWidget *window = widget->window();
    return qobject_cast<const QDialog *>(window) || window->windowType() == Qt::Popup;
}
} // namespace

StopKeyFilter::StopKeyFilter()
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool StopKeyFilter::userCancelled()
{
    return std::exchange(pressed_, false);
}

void StopKeyFilter::press()
{
    pressed_ = true;
}

bool StopKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        if (isStopKey(*static_cast<QKeyEvent *>(event)) && !goesToDialogOrPopup(watched))
            pressed_ = true;
    }
    return QObject::eventFilter(watched, event);
}
