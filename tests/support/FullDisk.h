#pragma once

#include <QString>

// Writes into a new file at `path` until its file system has no room left.
void fillUp(const QString &path);
