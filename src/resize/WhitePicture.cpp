/*
 * Loads white.jpg once, on first call, and hands back the same object ever after.
 */
#include "resize/WhitePicture.h"

#include "platform/Desktop.h"

#include <QFile>

const Picture &whitePicture()
{
    static const Picture white = Picture::fromFile(
        std::filesystem::path(QFile::encodeName(desktop::paths().resourceFolder() + QLatin1String("/white.jpg")).toStdString()));
    return white;
}
