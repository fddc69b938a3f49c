// Prints the folders where the program looks for its pictures and translation
// tables, for the install test to run from an installed bin/ folder.
#include "platform/XdgPaths.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const XdgPaths paths;
    std::printf("%s\n%s\n", paths.resourceFolder().toLocal8Bit().constData(),
                paths.translationFolder().toLocal8Bit().constData());
    return 0;
}
