#pragma once

#include <filesystem>
#include <vector>

// The folders that hold installed data, each a "share" folder, most
// important first: the one beside the running program (its ../share, where
// an installation under any prefix keeps its data), then those of
// $XDG_DATA_DIRS (absolute entries only; /usr/local/share and /usr/share
// when it is unset or empty), each once.
std::vector<std::filesystem::path> dataFolders();
