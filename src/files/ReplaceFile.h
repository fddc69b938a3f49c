#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What to do when a file is found at the target at the moment of writing.
enum class IfTargetExists {
    Replace, // put the new file in its place
    Keep,    // leave it, and report EEXIST
};

// How a write went: `error` is the failed step's errno (EEXIST when a kept
// target was there), 0 on success; `reason` tells the step and the system's
// words for the error.
struct FileWrite {
    int error = 0;
    std::string reason;
};

// Puts a file made of `pieces`, one after the other, at `target`, whole or
// not at all. The data goes to an unnamed file in the target's folder that
// gets a name only once it is complete and on disk: a failed write (a full
// disk, say) or a killed process leaves an existing target as it was and no
// file behind. A new target gets its name in one step that fails if a file
// came there meanwhile; a replaced one is replaced in one step. A target that
// is a symbolic link is replaced, not written through. The new file keeps the
// permissions of the file it replaces, and its owner where the process may
// give it; a new target gets those of an ordinary new file.
FileWrite writeFile(const std::filesystem::path &target, const std::vector<std::string_view> &pieces,
                    IfTargetExists ifExists);

// writeFile replacing any target; returns the empty text on success, else the reason.
std::string replaceFile(const std::filesystem::path &target, const std::vector<std::string_view> &pieces);

// Removes from `folder` the hidden files that writeFile names for a moment
// and that a killed process left: regular files of this user, named as it
// names them, unchanged for a minute. A write under way, of this process or
// another, changes its file far more often.
void removeLeftoverFiles(const std::filesystem::path &folder);
