/*
 * Declares the Browser implementation that the Qt service set installs.
 */
#pragma once

#include "platform/Browser.h"

class QtBrowser : public Browser {
public:
    void openUrl(const QUrl &url) override;
};
