#pragma once

#include <QString>

// The user's options and the geometry of the three main windows, held for the
// whole run. Window values are the content area in screen pixels. The
// first-run values are set by setFirstRunValues, before the preferences file
// is read, so that a value the file lacks keeps its first-run value.
struct Settings {
    int listWinTop = 0;
    int listWinLeft = 0;
    int listWinWidth = 0;
    int mainWinHeight = 0;
    int mainWinLeft = 0;
    int compression = 0;        // JPEG quality, 0 to 100
    QString extraText;          // appended to every output name when extraCheck is 1
    QString renameText;         // base name of the sequential renaming
    int enlarge = 0;            // 1: "Do not enlarge images" is checked
    int extraCheck = 0;         // not stored: 0 at every start
    int resize = 0;             // target size in pixels
    int separator = 0;          // index in the separator menu
    int mainWinWidth = 0;
    int digits = 0;             // index in the digit-count menu ("2", "3", "4")
    int listWinHeight = 0;
    int mainWinTop = 0;
    QString resizeDirection;    // "width"; any other text means height
    bool startUp = false;       // true while the options window loads its controls
    int optionsWinTop = 0;
    int optionsWinLeft = 0;
    int brightness = 0;         // not stored: follows brightnessMenu
    int brightnessMenu = 0;     // index in the brightness menu; 25 is "0"
};

// The brightness a brightness menu index stands for, -25 to 25; 0 for an
// index that is not on the menu, which the menu shows as "0".
int brightnessOfMenu(int index);

// The values of a run that finds no preferences file. `renameText` is the
// catalogue's default base name in the user's language.
void setFirstRunValues(Settings &settings, const QString &renameText);
