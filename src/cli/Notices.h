#pragma once

#include "settings/Preset.h"
#include "settings/SettingsFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The command's lines about the files it reads its options from, without
// the program's name in front.

std::string inQuotes(std::string_view text);

// Why a settings file (or a preset's) is not used, naming it.
std::string refusalLine(const std::filesystem::path &path, const SettingsFileContents &found);

// One line for each line of the preset `name` that was left out, and one
// for those past the ones listed.
std::vector<std::string> presetProblemLines(std::string_view name, const ParsedPreset &parsed);
