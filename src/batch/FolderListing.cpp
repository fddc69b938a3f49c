/*
 * Lists a folder's entries in a file manager's order and gathers the files a run takes from a
 * folder, optionally with its subfolders. folderItems reads and sorts one folder. folderFiles
 * walks the tree through addFolderFiles, which takes a folder's own candidates first and then
 * descends into each eligible subfolder in the sorted order.
 */
#include "batch/FolderListing.h"

#include <QCollator>
#include <QFile>
#include <QLocale>

#include <algorithm>

namespace {

QString shownName(const std::filesystem::path &path)
{
    // The raw bytes of the name are decoded with the locale's file name encoding, and the collator
    // compares that decoded form.
    const std::string bytes = path.filename().native();
    return QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void addFolderFiles(const std::filesystem::path &folder, bool recursive, const PassedOverFolder &passedOver,
                    std::vector<std::filesystem::path> &files)
{
    std::vector<std::filesystem::path> subfolders;
    for (const FolderItem &item : folderItems(folder)) {
        if (item.isCandidate())
            files.push_back(item.path);
        else if (recursive && item.isFolder && !item.isLink && !item.hidden && !(passedOver && passedOver(item.path)))
            subfolders.push_back(item.path);
    }
    // Subfolders are walked only after every file of this folder is added, so a folder's own files
    // come before any of its subfolders' files.
    for (const std::filesystem::path &subfolder : subfolders)
        addFolderFiles(subfolder, recursive, passedOver, files);
}

} // namespace

std::vector<FolderItem> folderItems(const std::filesystem::path &folder)
{
    std::vector<FolderItem> items;
    std::error_code error;
    // An error opening or advancing the iterator ends the listing with the entries read so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path &path = it->path();
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        const bool isLink = it->is_symlink(typeError);
        items.push_back({path, isFolder, isLink, path.filename().native().starts_with('.')});
    }
    // The C locale has no collation rules, and so no numeric order.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The byte-order sort comes first and the collating sort is stable, so names the collator
    // calls equal keep their byte order.
    std::sort(items.begin(), items.end(), [](const FolderItem &a, const FolderItem &b) { return a.path < b.path; });
    std::stable_sort(items.begin(), items.end(), [&collator](const FolderItem &a, const FolderItem &b) {
        return collator.compare(shownName(a.path), shownName(b.path)) < 0;
    });
    return items;
}

std::vector<std::filesystem::path> folderFiles(const std::filesystem::path &folder, bool recursive,
                                               const PassedOverFolder &passedOver)
{
    std::vector<std::filesystem::path> files;
    addFolderFiles(folder, recursive, passedOver, files);
    return files;
}
