/*
 * Reads white.jpg from the resource folder at first call and returns that one object afterwards.
 */
#include "viewer/WhitePicture.h"

#include "platform/Desktop.h"
#include "platform/LocalPath.h"

const Picture &whitePicture()
{
    static const Picture white = Picture::fromFile(localPath(desktop::paths().resourceFolder() + QLatin1String("/white.jpg")));
    return white;
}
