#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Puts a file made of `pieces`, one after the other, at `target`, whole or
// not at all. The data goes to an unnamed file in the target's folder that
// gets a name only once it is complete and on disk, then replaces the target
// in one step: a failed write (a full disk, say) or a killed process leaves
// an existing target as it was and no file behind. A target that is a
// symbolic link is replaced, not written through. The new file keeps the
// permissions of the file it replaces, and its owner where the process may
// give it; a new target gets those of an ordinary new file. Returns the
// empty text on success, else the reason.
std::string replaceFile(const std::filesystem::path &target, const std::vector<std::string_view> &pieces);
