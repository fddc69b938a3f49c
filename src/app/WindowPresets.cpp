#include "app/WindowPresets.h"

#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "platform/ScreenFit.h"
#include "viewer/MainWin.h"

void applyWindowPreset(const WindowPreset &preset)
{
    listWin()->setGeometry(preset.listWin);
    mainWin()->setGeometry(preset.mainWin);
    OptionsWin *options = optionsWin();
    options->setGeometry(QRect(preset.optionsWin, options->size()));
    // The options window is taller than the small preset's screen leaves
    // room for below its top: it moves up rather than off the screen.
    keepOnScreens(*options);
}
