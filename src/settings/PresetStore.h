#pragma once

#include "settings/Preset.h"
#include "settings/PresetName.h"
#include "settings/SettingsFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where presets are kept. The user's are NAME.preset files in
// $XDG_CONFIG_HOME/pictavo/presets (the folder of the preferences file),
// made when the first one is saved. The built-in ones come with the program
// in share/pictavo/presets of the data folders (files/DataFolders.h) and are
// never written. A user preset hides a built-in one of its name; of two
// built-in ones, that of the earlier data folder is taken.

struct PresetEntry {
    std::string name;
    std::filesystem::path file;
    bool builtIn = false;     // shipped with the program: never saved over, renamed or deleted
    bool hidesBuiltIn = false; // a user preset in place of the built-in one of its name
    bool operator==(const PresetEntry &) const = default;
};

inline constexpr char kPresetExtension[] = ".preset";

// Empty when neither $XDG_CONFIG_HOME nor $HOME gives a folder.
std::filesystem::path userPresetFolder();

// Every preset, by name in byte order. A file whose name is refused
// (PresetNameRefusal) is passed over.
std::vector<PresetEntry> listPresets();
std::optional<PresetEntry> findPreset(std::string_view name);

struct PresetRead {
    SettingsFileContents found; // Read, or why not, as for the settings files; bytes dropped
    ParsedPreset parsed;        // the defaults unless Read
};
// A preset file is read as the settings files are (SettingsFile.h): a link
// is followed only when it is the user's own, a FIFO never blocks.
PresetRead readPreset(const std::filesystem::path &file);

enum class PresetChange {
    Done,
    RefusedName, // the new name is refused: see `refusal`
    BuiltIn,     // a built-in preset is never renamed nor deleted
    NotFound,    // no preset of that name
    NameTaken,   // the user has a preset of the new name already
    Failed,      // the file system said no: see `reason`
};

struct PresetChangeResult {
    PresetChange change = PresetChange::Done;
    PresetNameRefusal refusal = PresetNameRefusal::None;
    std::string reason; // the failed step and the system's words
};

// Writes the user's preset `name`, whole or not at all, replacing the one
// of that name; a built-in one of that name is hidden from then on.
PresetChangeResult savePreset(std::string_view name, const Preset &preset);
// Renames one of the user's presets; never over another of the user's.
PresetChangeResult renamePreset(std::string_view from, std::string_view to);
// Deletes one of the user's presets; a built-in one it hid is seen again.
PresetChangeResult deletePreset(std::string_view name);
