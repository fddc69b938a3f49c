#pragma once

class QUrl;

class Browser {
public:
    virtual ~Browser() = default;
    // Hands the address to the desktop's standard opener (the browser, or
    // the file manager for a folder) without waiting for it.
    virtual void openUrl(const QUrl &url) = 0;
};
