#pragma once

#include "platform/StopKey.h"

#include <QObject>

// Watches every key press of the application for the stop key. A press may be
// seen several times (shortcut override, then the press, passed on to parent
// widgets), so it only raises a flag that the next query takes down. A press
// that goes to a dialog or a popup menu is theirs (Escape dismisses them) and
// never a stop.
class StopKeyFilter : public QObject, public StopKey {
public:
    StopKeyFilter();
    bool userCancelled() override;
    void press() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressed_ = false;
};
