#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The names of one run's files in its output folder, as bytes. A run never
// replaces a file it wrote, nor a source it has still to read or kept for the
// user: a row whose name an earlier row of the run was given, or whose file
// in the output folder is another row's source, takes in its place the first
// numbered name free of both ("IMG_01-2"). Only a row's own source may be
// replaced by the row, and only when the user agrees to it, so that is told.
class RunNames {
public:
    // `sources` are the run's rows' source files, in row order; the rows'
    // numbers below index them.
    RunNames(const std::filesystem::path &outputFolder, const std::vector<std::filesystem::path> &sources);

    struct Name {
        std::string fileName;
        bool numbered = false;      // another name than the row asked for
        bool askedIsSource = false; // numbered since the asked name is another row's source
        bool ownSource = false;     // the file in the output folder is the row's source
    };

    // Gives row `row` the name of its file: `rowName`, the suffix, the extension.
    Name give(size_t row, std::string_view rowName, std::string_view suffix, std::string_view extension);

private:
    // Whether `fileName` is free for `row`; `ownSource` is set when it is the row's source.
    bool isFree(size_t row, const std::string &fileName, bool &ownSource) const;

    std::set<std::string> given_;
    // The sources found in the output folder, by file name, and their rows.
    std::map<std::string, std::vector<size_t>> sourcesThere_;
};
