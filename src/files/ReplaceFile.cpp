#include "files/ReplaceFile.h"

#include "files/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string systemError(const char *what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// The permissions and owner that the new file takes over from the file it
// replaces. A new file, or one replacing a link, is made with 0666 less the
// umask, as any new file.
struct Ownership {
    mode_t mode;
    uid_t user;
    gid_t group;
};

std::optional<Ownership> ownershipFor(const std::filesystem::path &target)
{
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return Ownership{mode_t(old.st_mode & 07777), old.st_uid, old.st_gid};
    return std::nullopt;
}

// Giving the file away is for the system's administrator; anyone else keeps
// the file as their own, with the old permissions.
bool applyOwnership(int fd, const std::optional<Ownership> &ownership)
{
    if (!ownership)
        return true;
    if (::fchown(fd, ownership->user, ownership->group) != 0 && errno != EPERM)
        return false;
    // After the owner: changing the owner clears the set-user-id bits.
    return ::fchmod(fd, ownership->mode) == 0;
}

bool writePieces(int fd, const std::vector<std::string_view> &pieces)
{
    for (const std::string_view piece : pieces) {
        if (!writeAll(fd, piece))
            return false;
    }
    // A write that the file system only buffered can still fail here.
    return ::fsync(fd) == 0;
}

constexpr std::string_view hiddenPrefix = ".pictavo-";
constexpr size_t hiddenLetters = 6;
constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isHiddenName(std::string_view name)
{
    if (name.size() != hiddenPrefix.size() + hiddenLetters || !name.starts_with(hiddenPrefix))
        return false;
    return name.substr(hiddenPrefix.size()).find_first_not_of(letters) == std::string_view::npos;
}

// A hidden name in `folder` that nothing has yet, taken by `take`, which
// fails with EEXIST when the name is in use.
template<typename Take>
std::optional<std::filesystem::path> takeFreshName(const std::filesystem::path &folder, Take take)
{
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(hiddenPrefix);
        for (size_t i = 0; i < hiddenLetters; ++i)
            name += letters[pick(random)];
        const std::filesystem::path candidate = folder / name;
        if (take(candidate))
            return candidate;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

FileWrite failure(const char *what, int error)
{
    return {error, systemError(what, error)};
}

FileWrite targetThere()
{
    return failure("the file exists", EEXIST);
}

// The rename is on disk only once the folder is; the data was already.
void syncFolder(const std::filesystem::path &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Moves the complete file at the hidden name `from` to `target`: over it when
// replacing, else only where nothing is there, in one step either way.
FileWrite moveIntoPlace(const std::filesystem::path &from, const std::filesystem::path &target,
                        IfTargetExists ifExists)
{
    if (ifExists == IfTargetExists::Replace) {
        if (::rename(from.c_str(), target.c_str()) == 0)
            return {};
        const int error = errno;
        ::unlink(from.c_str());
        return failure("cannot replace the file", error);
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    int error = errno;
    // File systems without the flag still refuse a link to a taken name.
    if (error == EINVAL || error == ENOSYS) {
        if (::link(from.c_str(), target.c_str()) == 0) {
            ::unlink(from.c_str());
            return {};
        }
        error = errno;
    }
    ::unlink(from.c_str());
    return error == EEXIST ? targetThere() : failure("cannot name the file", error);
}

struct Written {
    FileWrite result;
    bool unsupported = false; // the folder takes no unnamed files: write it the other way
};

// Writes into a file without a name. A new target gets it as its name
// directly, so that no hidden name ever shows; a replaced one gets it through
// a hidden name, for the moment between naming and replacing.
Written writeUnnamed(const std::filesystem::path &folder, const std::filesystem::path &target,
                     const std::vector<std::string_view> &pieces, const std::optional<Ownership> &ownership,
                     IfTargetExists ifExists)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        const bool unsupported = error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
        return {failure("cannot create a file in the folder", error), unsupported};
    }
    if (!applyOwnership(fd, ownership) || !writePieces(fd, pieces)) {
        const int error = errno;
        ::close(fd);
        return {failure("cannot write the file", error)};
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const auto linkTo = [&self](const std::filesystem::path &name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    std::optional<std::filesystem::path> hidden;
    FileWrite result;
    if (linkTo(target)) {
        // Named already.
    } else if (errno == EEXIST && ifExists == IfTargetExists::Replace) {
        hidden = takeFreshName(folder, linkTo);
        if (!hidden)
            result = failure("cannot name the file", errno);
    } else {
        result = errno == EEXIST ? targetThere() : failure("cannot name the file", errno);
    }
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    // Without /proc the file cannot be named: written again the other way.
    if (result.error == ENOENT)
        return {result, true};
    if (result.error != 0)
        return {result};
    if (closeError != 0) {
        ::unlink((hidden ? *hidden : target).c_str());
        return {failure("cannot write the file", closeError)};
    }
    if (hidden)
        return {moveIntoPlace(*hidden, target, ifExists)};
    return {};
}

// Where the file system has no unnamed files: a hidden named one, removed
// when the write fails.
FileWrite writeNamed(const std::filesystem::path &folder, const std::filesystem::path &target,
                     const std::vector<std::string_view> &pieces, const std::optional<Ownership> &ownership,
                     IfTargetExists ifExists)
{
    int fd = -1;
    const std::optional<std::filesystem::path> name = takeFreshName(folder, [&fd](const std::filesystem::path &name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
    });
    if (!name)
        return failure("cannot create a file in the folder", errno);
    const bool complete = applyOwnership(fd, ownership) && writePieces(fd, pieces);
    int error = errno;
    const bool closed = ::close(fd) == 0;
    if (complete && !closed)
        error = errno;
    if (!complete || !closed) {
        ::unlink(name->c_str());
        return failure("cannot write the file", error);
    }
    return moveIntoPlace(*name, target, ifExists);
}

} // namespace

FileWrite writeFile(const std::filesystem::path &target, const std::vector<std::string_view> &pieces,
                    IfTargetExists ifExists)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::optional<Ownership> ownership =
        ifExists == IfTargetExists::Replace ? ownershipFor(target) : std::nullopt;
    Written written = writeUnnamed(folder, target, pieces, ownership, ifExists);
    FileWrite result = written.unsupported ? writeNamed(folder, target, pieces, ownership, ifExists)
                                           : std::move(written.result);
    if (result.error == 0)
        syncFolder(folder);
    return result;
}

std::string replaceFile(const std::filesystem::path &target, const std::vector<std::string_view> &pieces)
{
    return writeFile(target, pieces, IfTargetExists::Replace).reason;
}

void removeLeftoverFiles(const std::filesystem::path &folder)
{
    DIR *entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    const time_t limit = ::time(nullptr) - 60;
    const uid_t self = ::geteuid();
    while (const dirent *entry = ::readdir(entries)) {
        if (!isHiddenName(entry->d_name))
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode) && status.st_uid == self && status.st_mtime < limit)
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    ::closedir(entries);
}
