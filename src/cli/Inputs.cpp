/*
 * Builds the ordered list of inputs for a run. Each operand, then each entry of the --files-from
 * list, becomes one RunInput: a folder expands into its files, and a path that cannot be read
 * becomes an entry carrying its error. Positions are numbered over the whole list before
 * shardShare picks its share, so they stay the same in every shard.
 */
#include "cli/Inputs.h"

#include "batch/FolderListing.h"
#include "batch/OutputPlacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

void addInput(const std::filesystem::path &path, const CliOptions &options, std::vector<RunInput> &inputs)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        inputs.push_back({path, 0, cannotReadText(error.value())});
        return;
    }
    // Anything that is not a folder goes on as a named file, with inFolder false, for the run to
    // read or refuse.
    if (!std::filesystem::is_directory(status)) {
        inputs.push_back({path, 0, {}, false});
        return;
    }
    // An unreadable folder is an error, not an empty one.
    std::filesystem::directory_iterator probe(path, error);
    if (error) {
        inputs.push_back({path, 0, cannotReadText(error.value())});
        return;
    }
    for (std::filesystem::path &file :
         folderFiles(path, options.recursive, outputFoldersOf(options.placement, options.outputDir))) {
        std::filesystem::path subfolder = subfolderOf(path, file);
        inputs.push_back({std::move(file), 0, {}, true, std::move(subfolder)});
    }
}

// The entries of a list file: lines, or NUL-ended names; empty ones are left out.
std::vector<std::filesystem::path> listedFiles(std::istream &in, char separator)
{
    std::vector<std::filesystem::path> files;
    std::string entry;
    // Splitting at '\0' lets names hold newlines. A last entry with no separator after it is still
    // read, and empty entries, such as blank lines, are dropped.
    while (std::getline(in, entry, separator)) {
        if (!entry.empty())
            files.emplace_back(entry);
    }
    return files;
}

} // namespace

std::string cannotReadText(int error)
{
    return "cannot read: " + std::string(std::strerror(error));
}

std::vector<RunInput> gatherInputs(const CliOptions &options)
{
    std::vector<RunInput> all;
    for (const std::filesystem::path &operand : options.operands)
        addInput(operand, options, all);
    if (options.filesFrom) {
        const char separator = options.nullSeparated ? '\0' : '\n';
        if (options.filesFrom->native() == "-") {
            for (const std::filesystem::path &file : listedFiles(std::cin, separator))
                addInput(file, options, all);
        } else {
            std::ifstream list(*options.filesFrom, std::ios::binary);
            if (!list) {
                all.push_back({*options.filesFrom, 0, cannotReadText(errno)});
            } else {
                for (const std::filesystem::path &file : listedFiles(list, separator))
                    addInput(file, options, all);
            }
        }
    }
    for (size_t i = 0; i < all.size(); ++i)
        all[i].position = i;
    return all;
}

std::vector<RunInput> shardShare(const std::vector<RunInput> &all, const CliOptions &options)
{
    std::vector<RunInput> share;
    // Starts at index K and steps by N: shard 1/3 over seven inputs takes positions 1 and 4.
    for (size_t i = size_t(options.shardIndex); i < all.size(); i += size_t(options.shardCount))
        share.push_back(all[i]);
    return share;
}
