#pragma once

#include "batch/ExistingTarget.h"
#include "batch/OutputPlacement.h"
#include "batch/RowOutput.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for, every default filled in.
struct CliOptions {
    enum class Action { Run, Help, Version, ListPresets };
    Action action = Action::Run;

    std::filesystem::path outputDir; // empty when the files go beside their sources
    OutputSettings output;
    OutputPlacement placement;
    int quarterTurns = 0; // clockwise, on top of the file's own orientation
    std::string suffix;
    std::optional<std::string> renameBase;
    std::string separator = "-";
    int digits = 3;
    OnExists onExists = OnExists::Skip;
    int jobs = 1;

    std::vector<std::filesystem::path> operands;
    std::optional<std::filesystem::path> filesFrom; // "-" is standard input
    bool nullSeparated = false;
    int shardIndex = 0;
    int shardCount = 1;
    bool recursive = false;
    bool dryRun = false;
    bool quiet = false;
    bool verbose = false; // names the files of folders that are not pictures
};

// The options, or the one-line reason the command line is wrong.
struct ParsedCommandLine {
    CliOptions options;
    std::string error;
    // The settings asked for cannot be used: why, naming the file. No run.
    std::string settingsError;
    // The output settings beside them cannot be used: the run takes the
    // defaults, and this says why, naming the file.
    std::string settingsNotice;
    // The lines of the preset asked for that were left out, one each.
    std::vector<std::string> presetNotices;
};

// Parses `argv` with getopt_long. --settings takes the window's stored
// preferences as defaults, from `storedPrefs` unless a file is named, and
// --preset a preset's options (the two exclude each other); options given
// on the command line win over them wherever they stand.
ParsedCommandLine parseCommandLine(int argc, char **argv, const std::filesystem::path &storedPrefs);

// Where the window keeps its preferences: $XDG_CONFIG_HOME/pictavo, else
// ~/.config/pictavo, taken as bytes from the environment.
std::filesystem::path storedPrefsPath();

// The text of --help.
std::string usageText();
