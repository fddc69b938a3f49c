#pragma once

#include <memory>

#include "platform/Browser.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/StopKey.h"
#include "platform/Yield.h"

// The services the program takes from the desktop. The program installs the
// Qt ones at start-up; tests install scripted ones.
struct DesktopServices {
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<StopKey> stopKey;
    std::unique_ptr<Yield> yield;
    std::unique_ptr<Paths> paths;
    std::unique_ptr<Browser> browser;
};

namespace desktop {
// Needs a QApplication: the stop key watches its events.
DesktopServices qtServices();
void install(DesktopServices services);

Dialogs &dialogs();
StopKey &stopKey();
void yield();
const Paths &paths();
Browser &browser();
} // namespace desktop
