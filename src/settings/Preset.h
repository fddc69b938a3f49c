#pragma once

#include "batch/OutputPlacement.h"
#include "settings/OutputPrefs.h"

#include <QByteArray>

#include <string>
#include <vector>

struct Settings;

// A named set of output options, kept in a file of "name=value" lines: the
// size the preferences file holds for Width or Height with its side, "Do not
// enlarge images", the quality, the brightness and the suffix, and every
// output setting of the second settings file but the choosers' folders.
// The renaming is not part of one: it names a run's files, not their kind.
struct Preset {
    int size = 640;           // Width or Height: that side's pixels, 16 to 2560
    bool boundsWidth = true;  // false: the size bounds the height
    bool doNotEnlarge = false;
    int quality = 75;         // 1 to 100
    int brightness = 0;       // -25 to 25
    std::string suffix;       // added to every name, as bytes; empty: none
    OutputPrefs output;       // its sourceFolder and outputFolder stay empty
    bool operator==(const Preset &) const = default;
};

// A line of a preset file that was left out, so that its setting has its
// default.
struct PresetProblem {
    int line = 0;          // counted from 1
    QByteArray name;       // the setting's name when it is letters and digits; else empty
    bool operator==(const PresetProblem &) const = default;
};

// The problems a file lists at most; a file of junk has one per line.
inline constexpr size_t kMostPresetProblems = 10;

struct ParsedPreset {
    Preset preset;
    std::vector<PresetProblem> problems; // the first kMostPresetProblems, in line order
    int unlisted = 0;                    // how many more lines were left out
};

QByteArray formatPreset(const Preset &preset);
// Blank lines and lines starting with "#" are passed over; a line that is
// no "name=value", names no setting of a preset or holds a value out of its
// range is left out and reported.
ParsedPreset parsePreset(const QByteArray &file);

// The preset of the options in force, bounded as the options window's
// controls bound them; the suffix only while its box is checked.
Preset presetOf(const Settings &settings, const OutputPrefs &prefs);
// Puts the preset's options in force. The choosers' folders stay; a suffix
// checks the suffix box with that text (the window's suffix is text: bytes
// that are no UTF-8 do not survive it), no suffix unchecks it and keeps the
// text that was there.
void applyPreset(const Preset &preset, Settings &settings, OutputPrefs &prefs);

// Where a quick run with a preset writes. It has no folder to choose, so
// it writes beside each picture, in the preset's folder there ("resized"
// unless the preset names another), even where the preset places the files
// in a chosen folder, as it does by default.
OutputPlacement quickRunPlacement(const Preset &preset);
