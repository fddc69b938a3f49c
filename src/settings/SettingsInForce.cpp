/*
 * Keeps the pointer the application object sets; settingsInForce and outputSettingsInForce need it
 * set, while isQuitting also answers when it is null.
 */
#include "settings/SettingsInForce.h"

#include "batch/RowOutput.h"

namespace {
SettingsInForce *inForce = nullptr;
}

SettingsInForce &settingsInForce()
{
    return *inForce;
}

OutputSettings outputSettingsInForce()
{
    return outputSettingsOf(*inForce, inForce->outputPrefs);
}

bool isQuitting()
{
    return inForce && inForce->quitting;
}

void setSettingsInForce(SettingsInForce *settings)
{
    inForce = settings;
}
