/*
 * Builds the --list-presets listing. Each preset that listPresets gives is read: one that cannot
 * be read adds its refusal line to `notices` and is left out, while one that reads adds its
 * problem lines and a name with its description. The names are then padded so that all
 * descriptions start in one column.
 */
#include "cli/PresetList.h"

#include "cli/Notices.h"
#include "settings/PresetStore.h"
#include "settings/PresetText.h"

#include <algorithm>
#include <utility>

namespace {

// The characters of a UTF-8 name, which a terminal shows one a column.
size_t columns(std::string_view name)
{
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "café", five bytes, counts
    // as 4.
    return size_t(std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xc0) != 0x80; }));
}

} // namespace

std::string presetList(std::vector<std::string> &notices)
{
    std::vector<std::pair<std::string, std::string>> described;
    for (const PresetEntry &entry : listPresets()) {
        const PresetRead read = readPreset(entry.file);
        if (read.found.state != SettingsFileState::Read) {
            notices.push_back(refusalLine(entry.file, read.found));
            continue;
        }
        const std::vector<std::string> problems = presetProblemLines(entry.name, read.parsed);
        notices.insert(notices.end(), problems.begin(), problems.end());
        described.emplace_back(entry.name, presetDescription(read.parsed.preset));
    }
    // The widest name sets the column; an empty list leaves it 0 and returns an empty string.
    size_t column = 0;
    for (const auto &[name, description] : described)
        column = std::max(column, columns(name));
    std::string list;
    for (const auto &[name, description] : described)
        list += name + std::string(column - columns(name) + 2, ' ') + description + '\n';
    return list;
}
