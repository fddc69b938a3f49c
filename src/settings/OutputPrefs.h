#pragma once

#include "batch/OutputPlacement.h"
#include "settings/SettingsFile.h"
#include "imaging/OutputFormat.h"
#include "imaging/SizeRule.h"

#include <QByteArray>

struct OutputSettings;
struct Settings;

// The output settings added after the 13-line preferences file was fixed:
// they live in a file of their own beside it, so that the older file keeps
// its exact lines. A missing file, line or value gives the default, which
// writes what the program wrote before these settings existed.
struct OutputPrefs {
    OutputFormat format = OutputFormat::Jpeg;
    bool keepPhotoInformation = false;
    int maxKilobytes = 0; // 0: no limit; else at most this many KB of 1024 bytes
    bool keepLocation = false; // with the photo information, its GPS data too
    // Where the choosers last were, as the file system spells the paths;
    // empty until the user chose there.
    QByteArray sourceFolder;
    QByteArray outputFolder;
    // The size methods beside Width and Height, each with its own values, so
    // that going from one method to another keeps them. WidthOrHeight: the
    // size and side of the preferences file.
    SizeMethod sizeMethod = SizeMethod::WidthOrHeight;
    int sizeEdge = 640;    // LongestSide, ShortestSide
    int sizeWidth = 640;   // Fit, Fill
    int sizeHeight = 480;  // Fit, Fill
    int scalePercent = 50; // Percentage
    CropFocus cropFocus = CropFocus::Centre; // Fill
    bool sharpen = false; // after a reduction
    OutputPlacement placement; // where the files go, and whether they keep their sources' dates
    bool operator==(const OutputPrefs &) const = default;
};

inline constexpr char kOutputPrefsFileName[] = "Pictavo3-output.prefs";

QByteArray formatOutputPrefs(const OutputPrefs &prefs);
OutputPrefs parseOutputPrefs(const QByteArray &file);
// Reads one line's trimmed name and value into `prefs`, as parseOutputPrefs
// does; false when the name is no output setting's or the value is refused
// (the setting then keeps its earlier value or has its default), so that a
// preset can say which of its lines it left out.
bool readOutputPrefsLine(const QByteArray &name, const QByteArray &value, OutputPrefs &prefs);

// Whether every line of `file` is blank, a comment ("#") or "name=value"
// with a name of letters and digits. A name or value this version does not
// know is still a settings file's: a later version may have written it.
bool isOutputPrefsFile(const QByteArray &file);

// The settings a file holds that reading found; the defaults when there was
// none or it was refused.
OutputPrefs outputPrefsIn(const SettingsFileContents &found);
// The output settings that the options stand for, bounded as the options
// window's controls bound them: the one translation of the settings into
// a run's, for the window (whose controls keep the settings current) and
// for the command's --settings.
OutputSettings outputSettingsOf(const Settings &settings, const OutputPrefs &prefs);
