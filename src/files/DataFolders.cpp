/*
 * Lists the "share" folders to search for installed data. The one beside the running program comes
 * first, then the absolute entries of $XDG_DATA_DIRS in order. Each folder is normalized and kept
 * only once.
 */
#include "files/DataFolders.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

void addOnce(std::vector<std::filesystem::path> &folders, const std::filesystem::path &folder)
{
    // Normalizing first makes "/usr/./share" and "/usr/share" count as one folder.
    const std::filesystem::path clean = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), clean) == folders.end())
        folders.push_back(clean);
}

// Empty when the kernel does not tell where the program is.
std::filesystem::path besideProgram()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // The program's folder goes up one level, then into share: /opt/x/bin/pictavo-resize gives
    // /opt/x/share.
    return error ? std::filesystem::path() : program.parent_path().parent_path() / "share";
}

} // namespace

std::vector<std::filesystem::path> dataFolders()
{
    std::vector<std::filesystem::path> folders;
    if (const std::filesystem::path own = besideProgram(); !own.empty())
        addOnce(folders, own);
    const char *set = std::getenv("XDG_DATA_DIRS");
    std::string_view list = set && set[0] ? set : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        // With no colon left, find gives npos, so the entry runs to the end, and the min at the
        // end empties `list` instead of overrunning it.
        const size_t colon = std::min(list.find(':'), list.size());
        const std::string_view entry = list.substr(0, colon);
        // Empty entries (as in "a::b") and relative ones are skipped.
        if (entry.starts_with('/'))
            addOnce(folders, std::filesystem::path(entry));
        list.remove_prefix(std::min(colon + 1, list.size()));
    }
    return folders;
}
