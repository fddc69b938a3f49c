#pragma once

#include "cli/CliOptions.h"

#include <filesystem>
#include <string>
#include <vector>

// One file a run takes, or an input it cannot take, with the reason.
struct RunInput {
    std::filesystem::path path;
    size_t position = 0; // in the whole list, before sharding
    std::string error;   // empty for a file to resize
    // Found in a folder, not named: such a file that is no picture (a
    // sidecar, notes) is passed over, as the window passes it over.
    bool inFolder = false;
    // The folder it was found in, relative to the folder named: empty for
    // a file named itself or found in the named folder.
    std::filesystem::path subfolder;
};

// "cannot read: " and the system's words for `error`.
std::string cannotReadText(int error);

// The operands, then the entries of --files-from, each folder replaced by the
// files it gives (folderFiles), numbered by their positions.
std::vector<RunInput> gatherInputs(const CliOptions &options);

// This shard's share of `all`: every Nth input from the Kth.
std::vector<RunInput> shardShare(const std::vector<RunInput> &all, const CliOptions &options);
