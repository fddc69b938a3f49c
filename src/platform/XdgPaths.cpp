/*
 * Chooses folders for preferences, the initial save location and the program's own data files,
 * falling back to standard Qt locations or the home folder when the preferred one is missing.
 */
#include "platform/XdgPaths.h"

#include "files/XdgFolders.h"
#include "platform/LocalPath.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString besideProgram(const QString &name)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString inBuildTree = appDir + QLatin1Char('/') + name;
    // A folder of that name next to the executable wins; otherwise ../share/pictavo/<name>
    // relative to it is used, with cleanPath removing the "..", so an installed bin folder finds
    // its share folder.
    if (QFileInfo(inBuildTree).isDir())
        return inBuildTree;
    return QDir::cleanPath(appDir + QLatin1String("/../share/pictavo/") + name);
}
} // namespace

QString XdgPaths::preferencesFolder() const
{
    // The folder pictavo-resize --settings reads.
    const std::filesystem::path config = configHome();
    if (config.empty())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/pictavo");
    return QFile::decodeName(pathBytes(config / "pictavo"));
}

QString XdgPaths::desktopFolder() const
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

QString XdgPaths::resourceFolder() const
{
    return besideProgram(QStringLiteral("resources"));
}

QString XdgPaths::translationFolder() const
{
    return besideProgram(QStringLiteral("translations"));
}
