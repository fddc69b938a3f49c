#pragma once

#include <string_view>

// A preset's name is the name of its file, NAME.preset, as bytes: any bytes
// of a name that the folder holds as one plain file and that a command line
// or a desktop file passes as one word. Letters of any language and blanks
// are fine.
enum class PresetNameRefusal {
    None,
    Empty,
    Hidden,  // begins with ".": hidden, and "." and ".." name folders
    Option,  // begins with "-": it would read as an option
    Slash,   // "/" would make it a path
    Control, // a NUL, a line end, a tab or another control byte
    TooLong, // the file's name would pass the 255 bytes a folder holds
};

// The longest name: 255 bytes less ".preset".
inline constexpr size_t kLongestPresetName = 248;

PresetNameRefusal presetNameRefusal(std::string_view name);
