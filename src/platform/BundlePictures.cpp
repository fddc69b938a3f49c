/*
 * Caches resource-folder pictures by file name, so each name is read once per run, even when its
 * file is missing.
 */
#include "platform/BundlePictures.h"

#include "platform/Desktop.h"

#include <QHash>

QPixmap bundlePicture(const QString &fileName)
{
    static QHash<QString, QPixmap> loaded;
    auto it = loaded.find(fileName);
    if (it == loaded.end())
        it = loaded.insert(fileName, QPixmap(desktop::paths().resourceFolder() + QLatin1Char('/') + fileName));
    return *it;
}
