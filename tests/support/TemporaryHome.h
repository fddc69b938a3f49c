#pragma once

#include <QTemporaryDir>

// Points HOME and the XDG folders at a fresh temporary folder for the life of
// the object, so that no test reads or writes the user's own files.
class TemporaryHome {
public:
    TemporaryHome();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};
