#pragma once

#include "platform/Paths.h"

// The freedesktop.org folders, and the program's own files beside the executable
// in the build tree or under share/pictavo when installed.
class XdgPaths : public Paths {
public:
    QString preferencesFolder() const override;
    QString desktopFolder() const override;
    QString resourceFolder() const override;
    QString translationFolder() const override;
};
