#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

// A path as the file system spells it, for code outside Qt.
inline std::filesystem::path localPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
