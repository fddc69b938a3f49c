#pragma once

#include "batch/FolderListing.h"
#include "batch/RunNames.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Where a run's files go, and whether they take their sources' dates.
struct OutputPlacement {
    enum class Where {
        OneFolder, // all in the chosen folder, as always
        KeepTree,  // in the chosen folder, each in its row's subfolder
        Beside,    // in the folder `besideName` within each source's own folder
    };
    Where where = Where::OneFolder;
    std::string besideName = "resized";
    bool keepDates = false; // the written file takes its source's modification and access times
    bool operator==(const OutputPlacement &) const = default;
};

// True for a folder name to put beside the sources that is empty, "." or
// "..", or that holds a "/": each names no single new folder there.
bool isRefusedBesideName(std::string_view name);

// The subfolders that going down a tree passes over because they hold what
// runs write there: with the files beside their pictures, every folder of
// that name; otherwise the output folder, where it lies within the tree
// (`outputFolder` is empty where none is chosen yet). Without this, a second
// run over the same tree would resize the first run's files again.
PassedOverFolder outputFoldersOf(const OutputPlacement &placement, const std::filesystem::path &outputFolder);

// The folder of `file`, found in `top` or in a subfolder of it at any depth,
// relative to `top`: empty for `top` itself.
std::filesystem::path subfolderOf(const std::filesystem::path &top, const std::filesystem::path &file);

// One run's target folders and the names of its files in each of them: a
// RunNames per target folder, so that clashes, sources and numbers are
// decided folder by folder as they are for one folder.
class RunPlaces {
public:
    // `sources` are the rows' source files and `subfolders` the folders
    // they were found in, relative to the folder added (empty for a file
    // added on its own), in row order; `outputFolder` is unused Beside.
    RunPlaces(const OutputPlacement &placement, const std::filesystem::path &outputFolder,
              std::vector<std::filesystem::path> sources, std::vector<std::filesystem::path> subfolders);

    // The folder row `row`'s file goes into.
    std::filesystem::path folderOf(size_t row) const;
    // Makes folderOf(row) where it is not there yet, below the output folder
    // (or the source's folder), never through a link: the empty text, or why
    // not. The first time a run writes into a folder, the hidden files that a
    // killed run of the program left there go (removeLeftoverFiles).
    std::string makeFolder(size_t row);
    // The name of row `row`'s file in folderOf(row), as RunNames gives it.
    RunNames::Name give(size_t row, std::string_view rowName, std::string_view suffix, std::string_view extension);
    // After row `row`'s file was written at `target`: its source's dates when
    // they are kept. The empty text, or why the dates were not set.
    std::string finishWritten(size_t row, const std::filesystem::path &target) const;

private:
    OutputPlacement placement_;
    std::filesystem::path outputFolder_;
    std::vector<std::filesystem::path> sources_;
    std::vector<std::filesystem::path> subfolders_;
    std::map<std::filesystem::path, RunNames> names_;
    std::set<std::filesystem::path> cleaned_;
};
