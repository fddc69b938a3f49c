#include "app/WindowPresets.h"

#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "resize/MainWin.h"

void applyWindowPreset(const WindowPreset &preset)
{
    listWin()->setGeometry(preset.listWin);
    mainWin()->setGeometry(preset.mainWin);
    OptionsWin *options = optionsWin();
    options->setGeometry(QRect(preset.optionsWin, options->size()));
}
