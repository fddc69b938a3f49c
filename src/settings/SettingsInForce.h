#pragma once

#include "settings/OutputPrefs.h"
#include "settings/Settings.h"

// The settings the running program works with, which the windows read and
// change as their controls move, and whether it has begun to quit. The
// application object is the one instance: it loads, saves and owns them, so
// that a window needs nothing of it for these.
struct SettingsInForce : Settings {
    // The output settings of the second preferences file.
    OutputPrefs outputPrefs;
    bool quitting = false;
};

// The program's settings; only while there is an application object.
SettingsInForce &settingsInForce();
// What the settings in force make of a run's output (outputSettingsOf).
OutputSettings outputSettingsInForce();
// True once quitting has begun; false while there is no application object.
bool isQuitting();
// For the application object alone: itself, or nothing as it goes.
void setSettingsInForce(SettingsInForce *settings);
