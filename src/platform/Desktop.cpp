/*
 * Holds one process-wide set of desktop services, filled by install, and routes each accessor to
 * it; qtServices builds the Qt-backed set. The accessors dereference the installed pointers, so
 * install must run before any of them is called.
 */
#include "platform/Desktop.h"

#include "platform/QtBrowser.h"
#include "platform/QtDialogs.h"
#include "platform/StopKeyFilter.h"
#include "platform/XdgPaths.h"

#include <QCoreApplication>

namespace {
DesktopServices &installed()
{
    static DesktopServices services;
    return services;
}

class EventLoopYield : public Yield {
public:
    // Runs the pending events once, so the windows keep answering during long work.
    void yield() override { QCoreApplication::processEvents(); }
};
} // namespace

DesktopServices desktop::qtServices()
{
    DesktopServices services;
    services.dialogs = std::make_unique<QtDialogs>();
    services.stopKey = std::make_unique<StopKeyFilter>();
    services.yield = std::make_unique<EventLoopYield>();
    services.paths = std::make_unique<XdgPaths>();
    services.browser = std::make_unique<QtBrowser>();
    return services;
}

void desktop::install(DesktopServices services)
{
    installed() = std::move(services);
}

Dialogs &desktop::dialogs() { return *installed().dialogs; }
StopKey &desktop::stopKey() { return *installed().stopKey; }
void desktop::yield() { installed().yield->yield(); }
const Paths &desktop::paths() { return *installed().paths; }
Browser &desktop::browser() { return *installed().browser; }
