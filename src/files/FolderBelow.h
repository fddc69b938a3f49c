#pragma once

#include <filesystem>
#include <string>

// Makes the folder `relative` below `base`, one step at a time, as needed.
// Every step stays below `base`: a step that is "..", or a symbolic link, or
// not a folder, is refused, so that no file is ever written outside `base`
// nor through a link. Returns the empty text, or why the folder cannot be made.
std::string makeFolderBelow(const std::filesystem::path &base, const std::filesystem::path &relative);
