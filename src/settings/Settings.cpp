/*
 * Holds the brightness menu's mapping and the values a first run starts from.
 */
#include "settings/Settings.h"

int brightnessOfMenu(int index)
{
    // Index 0 gives -25, 25 gives 0 and 50 gives 25; 51 or -1 gives 0.
    return index >= 0 && index <= 50 ? index - 25 : 0;
}

void setFirstRunValues(Settings &s, const QString &renameText)
{
    s.listWinLeft = 5;
    s.listWinTop = 50;
    s.listWinWidth = 330;
    s.listWinHeight = 570;
    s.mainWinLeft = 340;
    s.mainWinTop = 50;
    s.mainWinWidth = 684;
    s.mainWinHeight = 570;
    s.optionsWinLeft = 1025;
    s.optionsWinTop = 50;
    s.resize = 640;
    s.compression = 75;
    s.enlarge = 0;
    s.resizeDirection = QStringLiteral("width");
    s.renameText = renameText;
    s.extraText = QStringLiteral("-s");
    s.digits = 3;
    s.separator = 2;
}
