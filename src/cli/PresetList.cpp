#include "cli/PresetList.h"

#include "cli/Notices.h"
#include "settings/PresetStore.h"
#include "settings/PresetText.h"

#include <algorithm>
#include <utility>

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
    size_t column = 0;
    for (const auto &[name, description] : described)
        column = std::max(column, name.size());
    std::string list;
    for (const auto &[name, description] : described)
        list += name + std::string(column - name.size() + 2, ' ') + description + '\n';
    return list;
}
