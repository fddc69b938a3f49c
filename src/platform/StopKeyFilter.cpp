#include "platform/StopKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

namespace {
bool isStopKey(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Escape)
        return true;
    // Ctrl is this platform's command key; Meta is accepted for keyboards that label it so.
    return event.key() == Qt::Key_Period && (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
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

bool StopKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        if (isStopKey(*static_cast<QKeyEvent *>(event)))
            pressed_ = true;
    }
    return QObject::eventFilter(watched, event);
}
