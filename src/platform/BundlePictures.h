#pragma once

#include <QPixmap>
#include <QString>

// A picture of the program's resources folder, read on first use and kept for
// the rest of the run. A missing picture is a null pixmap, leaving its place empty.
QPixmap bundlePicture(const QString &fileName);
