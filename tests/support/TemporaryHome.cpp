/*
 * Points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR into a temporary folder; the runtime folder is
 * made owner-only, as the XDG runtime folder requires.
 */
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

TemporaryHome::TemporaryHome()
{
    const QString home = dir_.path();
    const QString runtime = home + QLatin1String("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QLatin1String("/.config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}
