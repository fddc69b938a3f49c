#pragma once

#include <QString>

class Paths {
public:
    virtual ~Paths() = default;
    // Where the preferences file lives; it may not exist yet.
    virtual QString preferencesFolder() const = 0;
    virtual QString desktopFolder() const = 0;
    virtual QString resourceFolder() const = 0;
    virtual QString translationFolder() const = 0;
};
