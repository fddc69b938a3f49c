/*
 * Finds, reads and changes preset files: the built-in ones in each data folder are only read, and
 * only the user's folder is written. Each listing or lookup scans the folders afresh. Names pass
 * presetNameRefusal when listed and before any change, and a default PresetChangeResult means
 * Done.
 */
#include "settings/PresetStore.h"

#include "files/DataFolders.h"
#include "files/ReplaceFile.h"
#include "files/XdgFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Presets = std::map<std::string, std::filesystem::path>;

std::filesystem::path fileIn(const std::filesystem::path &folder, std::string_view name)
{
    return folder / (std::string(name) + kPresetExtension);
}

// The presets of one folder by name; none where it is not there or cannot
// be read.
Presets presetsIn(const std::filesystem::path &folder)
{
    Presets found;
    const std::string_view extension = kPresetExtension;
    std::error_code error;
    // The loop stops at the first error and keeps what was found before it, so a folder that
    // cannot be opened yields none.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string fileName = entry->path().filename().native();
        if (!fileName.ends_with(extension))
            continue;
        // For "holiday.preset" the name is "holiday"; a file named only ".preset" gives an empty
        // name, which is refused and passed over.
        std::string name = fileName.substr(0, fileName.size() - extension.size());
        std::error_code notRegular;
        // is_regular_file follows links, so a link to a regular file is listed; an error in that
        // check counts as not regular.
        if (presetNameRefusal(name) == PresetNameRefusal::None && entry->is_regular_file(notRegular))
            found.emplace(std::move(name), entry->path());
    }
    return found;
}

// The earlier data folder's preset of a name is the one taken.
Presets builtInPresets()
{
    Presets found;
    for (const std::filesystem::path &data : dataFolders())
        found.merge(presetsIn(data / "pictavo" / "presets"));
    return found;
}

bool isBuiltIn(std::string_view name)
{
    return builtInPresets().contains(std::string(name));
}

bool isThere(const std::filesystem::path &path)
{
    struct stat info {};
    // lstat does not follow a link, so a link counts as there even when its target is gone.
    return ::lstat(path.c_str(), &info) == 0;
}

PresetChangeResult failed(std::string_view step, int error)
{
    return {PresetChange::Failed, PresetNameRefusal::None, std::string(step) + ": " + std::strerror(error)};
}

PresetChangeResult outcome(PresetChange change)
{
    PresetChangeResult result;
    result.change = change;
    return result;
}

PresetChangeResult refused(PresetNameRefusal refusal)
{
    return {PresetChange::RefusedName, refusal, {}};
}

// What stands in the way of changing the user's preset `name`, if anything.
std::optional<PresetChangeResult> notTheUsers(std::string_view name, const std::filesystem::path &file)
{
    // A refused name can be no listed preset, so it is reported as not found rather than refused.
    if (presetNameRefusal(name) != PresetNameRefusal::None)
        return outcome(PresetChange::NotFound);
    // An empty path means there is no user folder; the name is then only looked up among the
    // built-in ones.
    if (file.empty() || !isThere(file))
        return outcome(isBuiltIn(name) ? PresetChange::BuiltIn : PresetChange::NotFound);
    return std::nullopt;
}

} // namespace

std::filesystem::path userPresetFolder()
{
    const std::filesystem::path config = configHome();
    return config.empty() ? config : config / "pictavo" / "presets";
}

std::vector<PresetEntry> listPresets()
{
    std::map<std::string, PresetEntry> all;
    for (const auto &[name, file] : builtInPresets())
        all[name] = {name, file, true, false};
    if (const std::filesystem::path folder = userPresetFolder(); !folder.empty()) {
        // The right side is worked out before all[name] adds the name, as C++17 orders an
        // assignment, so hidesBuiltIn is true only where the loop above put a built-in entry,
        // which the user's entry then replaces.
        for (const auto &[name, file] : presetsIn(folder))
            all[name] = {name, file, false, all.contains(name)};
    }
    std::vector<PresetEntry> entries;
    for (auto &[name, entry] : all)
        entries.push_back(std::move(entry));
    return entries;
}

std::optional<PresetEntry> findPreset(std::string_view name)
{
    for (PresetEntry &entry : listPresets()) {
        if (entry.name == name)
            return std::move(entry);
    }
    return std::nullopt;
}

PresetRead readPreset(const std::filesystem::path &file)
{
    PresetRead read;
    // Any bytes are accepted, so a file that is read is never refused as NotSettings; parsePreset
    // reports its bad lines instead.
    read.found = readSettingsFile(file, [](const QByteArray &) { return true; });
    if (read.found.state == SettingsFileState::Read)
        read.parsed = parsePreset(read.found.bytes);
    read.found.bytes.clear();
    return read;
}

PresetChangeResult savePreset(std::string_view name, const Preset &preset)
{
    if (const PresetNameRefusal refusal = presetNameRefusal(name); refusal != PresetNameRefusal::None)
        return refused(refusal);
    const std::filesystem::path folder = userPresetFolder();
    if (folder.empty())
        return failed("no folder for the presets ($HOME is not set)", ENOENT);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return failed("cannot make the presets folder", error.value());
    const QByteArray contents = formatPreset(preset);
    // There is no built-in check: saving under a built-in preset's name writes a user file that
    // hides it.
    const std::string reason = replaceFile(fileIn(folder, name), {{contents.constData(), size_t(contents.size())}});
    if (!reason.empty())
        return {PresetChange::Failed, PresetNameRefusal::None, reason};
    return {};
}

PresetChangeResult renamePreset(std::string_view from, std::string_view to)
{
    const std::filesystem::path folder = userPresetFolder();
    const std::filesystem::path source = folder.empty() ? folder : fileIn(folder, from);
    if (std::optional<PresetChangeResult> obstacle = notTheUsers(from, source))
        return *obstacle;
    if (const PresetNameRefusal refusal = presetNameRefusal(to); refusal != PresetNameRefusal::None)
        return refused(refusal);
    // Comes after both checks, so renaming a missing preset to its own name still gives NotFound.
    if (from == to)
        return {};
    // Never over another preset, not even one saved a moment ago.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, fileIn(folder, to).c_str(), RENAME_NOREPLACE) != 0)
        return errno == EEXIST ? outcome(PresetChange::NameTaken) : failed("cannot rename the preset", errno);
    // Done even when `to` is a built-in preset's name, since only the user's folder is looked at;
    // the renamed file then hides it.
    return {};
}

PresetChangeResult deletePreset(std::string_view name)
{
    const std::filesystem::path folder = userPresetFolder();
    const std::filesystem::path file = folder.empty() ? folder : fileIn(folder, name);
    if (std::optional<PresetChangeResult> obstacle = notTheUsers(name, file))
        return *obstacle;
    if (::unlink(file.c_str()) != 0)
        return failed("cannot delete the preset", errno);
    return {};
}
