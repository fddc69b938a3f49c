#pragma once

class QUrl;

class Browser {
public:
    virtual ~Browser() = default;
    // Hands the address to the user's browser without waiting for it.
    virtual void openUrl(const QUrl &url) = 0;
};
