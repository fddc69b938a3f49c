/*
 * Formats the one-line messages the command line prints: names in single quotes, the reason a
 * settings file is missing or refused, and a line for each preset problem.
 */
#include "cli/Notices.h"

#include <cstring>

std::string inQuotes(std::string_view text)
{
    std::string result(1, '\'');
    result.append(text).push_back('\'');
    return result;
}

std::string refusalLine(const std::filesystem::path &path, const SettingsFileContents &found)
{
    const std::string name = inQuotes(path.native());
    if (found.state == SettingsFileState::Missing)
        return "no saved settings can be read at " + name;
    // Missing is worded apart from the refusals, each of which names the file and gives its own
    // reason.
    switch (found.refusal) {
    case Refusal::Unreadable:
        return "the settings file " + name + " cannot be read: " + std::strerror(found.error);
    case Refusal::NotAFile:
        return "the settings file " + name + " is not a regular file";
    case Refusal::Link:
        return "the settings file " + name
               + " is a symbolic link that is not followed: the link and the regular file it leads to must both be yours";
    case Refusal::NotSettings:
        return name + " is not a settings file";
    }
    return {};
}

std::vector<std::string> presetProblemLines(std::string_view name, const ParsedPreset &parsed)
{
    std::vector<std::string> lines;
    const std::string preset = "preset " + inQuotes(name);
    for (const PresetProblem &problem : parsed.problems) {
        std::string line = preset + ", line " + std::to_string(problem.line);
        if (!problem.name.isEmpty())
            line += " (" + problem.name.toStdString() + ")";
        lines.push_back(line + " is not understood and is left out");
    }
    // unlisted counts the problems that have no line of their own; any of them add one summary
    // line with their number.
    if (parsed.unlisted > 0)
        lines.push_back(preset + ": " + std::to_string(parsed.unlisted) + " more lines are not understood and are left out");
    return lines;
}
