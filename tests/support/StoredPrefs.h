#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A preferences file as the program saves it, every value away from its
// first-run value, and a comma in the rename text.
inline const QByteArray kStoredFile =
    "# Pictavos version\n"
    "3.0\n"
    "# Main Win size and position (left, top, width, height)\n"
    "420,60,700,500\n"
    "# List Win size and position (left, top, width, height)\n"
    "10,60,400,600\n"
    "# Options Win left and top\n"
    "1200,70\n"
    "# Last resize dimension, compression quality, image enlarge or not and resize direction and brightness value\n"
    "800,90,1,height,15\n"
    "# Rename text, extra text, numbering digits and separator\n"
    "Trip%2C day 1,-web,2,3\n"
    "# EOF\n";

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
