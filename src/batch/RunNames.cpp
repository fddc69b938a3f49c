/*
 * Gives file names within one folder, refusing names already given in the run and names of sources
 * lying in that folder, unless the source is the asking row's own. The constructor finds those
 * sources once, by device and inode; give tries the asked name, then numbered names from 2 upward.
 */
#include "batch/RunNames.h"

#include "batch/OutputNames.h"

#include <optional>
#include <sys/stat.h>

namespace {

// A folder is the output folder when it is the same folder on disk, however
// the two paths spell it.
struct FolderIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderIdentity &) const = default;
};

std::optional<FolderIdentity> identityOf(const std::filesystem::path &folder)
{
    struct stat status {};
    // An empty path stands for the current folder; anything that is not a folder gives no
    // identity.
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino};
}

} // namespace

RunNames::RunNames(const std::filesystem::path &outputFolder, const std::vector<std::filesystem::path> &sources)
{
    const std::optional<FolderIdentity> output = identityOf(outputFolder);
    // A folder that does not exist yet holds no sources, so no name is blocked by one.
    if (!output)
        return;
    // Most rows share a few folders.
    std::map<std::filesystem::path, bool> isOutput;
    for (size_t row = 0; row < sources.size(); ++row) {
        const std::filesystem::path folder = sources[row].parent_path();
        auto known = isOutput.find(folder);
        if (known == isOutput.end())
            known = isOutput.emplace(folder, identityOf(folder) == output).first;
        if (known->second)
            sourcesThere_[sources[row].filename().native()].push_back(row);
    }
}

bool RunNames::isFree(size_t row, const std::string &fileName, bool &ownSource) const
{
    ownSource = false;
    if (given_.contains(fileName))
        return false;
    const auto source = sourcesThere_.find(fileName);
    if (source == sourcesThere_.end())
        return true;
    const std::vector<size_t> &rows = source->second;
    // Two rows with the same source block that name for both rows.
    ownSource = rows == std::vector<size_t>{row};
    return ownSource;
}

RunNames::Name RunNames::give(size_t row, std::string_view rowName, std::string_view suffix,
                              std::string_view extension)
{
    const std::string asked = outputFileName(rowName, suffix, extension);
    Name name{asked};
    for (int number = 2; !isFree(row, name.fileName, name.ownSource); ++number) {
        name.fileName = outputFileName(numberedRowName(rowName, number), suffix, extension);
        name.numbered = true;
    }
    // A numbered name whose asked name was never given means a source took it.
    name.askedIsSource = name.numbered && !given_.contains(asked);
    given_.insert(name.fileName);
    return name;
}
