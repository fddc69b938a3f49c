#pragma once

#include <filesystem>
#include <functional>
#include <vector>

// One entry of a folder, as a file manager lists it.
struct FolderItem {
    std::filesystem::path path;
    bool isFolder = false; // also a link to a folder
    bool isLink = false;
    bool hidden = false;   // its name starts with "."

    // A file a run may take: neither a folder nor hidden.
    bool isCandidate() const { return !isFolder && !hidden; }
};

// A folder's entries in the order a file manager shows them: IMG_2 before
// IMG_10, letter case aside; names that show alike (bytes that are not
// UTF-8 show as U+FFFD) keep the order of their bytes. An unreadable folder
// has no entries.
std::vector<FolderItem> folderItems(const std::filesystem::path &folder);

// The files a folder gives to a run: its own files that are not hidden, in
// folderItems order, then, when `recursive`, those of each of its subfolders
// that are not hidden and not `passedOver`, in the same order, folder by
// folder. Links to folders are not followed, so that a loop of links cannot
// make the list endless.
using PassedOverFolder = std::function<bool(const std::filesystem::path &subfolder)>;
std::vector<std::filesystem::path> folderFiles(const std::filesystem::path &folder, bool recursive,
                                               const PassedOverFolder &passedOver = {});
