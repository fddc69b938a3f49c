/*
 * Decides each row's target folder under one of three placements, makes that folder, names the
 * row's file in it, and copies the source's dates once the file is written. RunPlaces keeps one
 * RunNames per folder, made on that folder's first give, and a set of folders already cleaned.
 */
#include "batch/OutputPlacement.h"

#include "files/FileTimes.h"
#include "files/FolderBelow.h"
#include "files/ReplaceFile.h"

bool isRefusedBesideName(std::string_view name)
{
    // A NUL byte cannot appear in a path, and a "/" would reach into deeper folders.
    return name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos
           || name.find('\0') != std::string_view::npos;
}

PassedOverFolder outputFoldersOf(const OutputPlacement &placement, const std::filesystem::path &outputFolder)
{
    if (placement.where == OutputPlacement::Where::Beside)
        return [name = placement.besideName](const std::filesystem::path &subfolder) {
            // Matches on the last component only, so every folder of that name, at any depth, is
            // passed over.
            return subfolder.filename() == name;
        };
    if (outputFolder.empty())
        return {};
    return [outputFolder](const std::filesystem::path &subfolder) {
        // An error, such as the output folder not existing yet, makes equivalent give false
        // instead of throwing, so that folder is still walked.
        std::error_code error;
        return std::filesystem::equivalent(subfolder, outputFolder, error);
    };
}

std::filesystem::path subfolderOf(const std::filesystem::path &top, const std::filesystem::path &file)
{
    const std::filesystem::path relative = file.parent_path().lexically_relative(top);
    // lexically_relative gives "." for a file in top itself: with top /a, /a/x.jpg gives empty and
    // /a/b/x.jpg gives "b".
    return relative == "." ? std::filesystem::path() : relative;
}

RunPlaces::RunPlaces(const OutputPlacement &placement, const std::filesystem::path &outputFolder,
                     std::vector<std::filesystem::path> sources, std::vector<std::filesystem::path> subfolders)
    : placement_(placement), outputFolder_(outputFolder), sources_(std::move(sources)),
      subfolders_(std::move(subfolders))
{
    // Pads with empty paths so folderOf can index any row; an empty subfolder means the output
    // folder itself.
    subfolders_.resize(sources_.size());
}

std::filesystem::path RunPlaces::folderOf(size_t row) const
{
    switch (placement_.where) {
    case OutputPlacement::Where::OneFolder:
        break;
    case OutputPlacement::Where::KeepTree:
        return subfolders_[row].empty() ? outputFolder_ : outputFolder_ / subfolders_[row];
    case OutputPlacement::Where::Beside:
        return sources_[row].parent_path() / placement_.besideName;
    }
    return outputFolder_;
}

std::string RunPlaces::makeFolder(size_t row)
{
    std::string error;
    switch (placement_.where) {
    case OutputPlacement::Where::OneFolder:
        break;
    case OutputPlacement::Where::KeepTree:
        error = makeFolderBelow(outputFolder_, subfolders_[row]);
        break;
    case OutputPlacement::Where::Beside:
        error = makeFolderBelow(sources_[row].parent_path(), placement_.besideName);
        break;
    }
    // Cleaning waits for a successful make, since the folder must exist; cleaned_ limits it to the
    // folder's first row.
    if (error.empty()) {
        const std::filesystem::path folder = folderOf(row);
        if (cleaned_.insert(folder).second)
            removeLeftoverFiles(folder);
    }
    return error;
}

RunNames::Name RunPlaces::give(size_t row, std::string_view rowName, std::string_view suffix,
                               std::string_view extension)
{
    const std::filesystem::path folder = folderOf(row);
    auto names = names_.find(folder);
    // A folder not made yet holds no source: its names are all free.
    if (names == names_.end())
        names = names_.emplace(folder, RunNames(folder, sources_)).first;
    // Because each folder has its own RunNames, the same row name in two folders is not numbered.
    return names->second.give(row, rowName, suffix, extension);
}

std::string RunPlaces::finishWritten(size_t row, const std::filesystem::path &target) const
{
    // Without keepDates nothing is touched, and the empty text means success.
    return placement_.keepDates ? copyFileTimes(sources_[row], target) : std::string();
}
