#include "imaging/ReplaceFile.h"

#include <cerrno>
#include <cstring>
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

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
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

// A hidden name in `folder` that nothing has yet, taken by `take`, which
// fails with EEXIST when the name is in use.
template<typename Take>
std::optional<std::filesystem::path> takeFreshName(const std::filesystem::path &folder, Take take)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".pictavo-";
        for (int i = 0; i < 6; ++i)
            name += letters[pick(random)];
        const std::filesystem::path candidate = folder / name;
        if (take(candidate))
            return candidate;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

struct Written {
    std::optional<std::filesystem::path> name; // the complete file, named
    std::string error;
    bool unsupported = false;                   // the folder takes no unnamed files
};

// Writes into a file without a name, and names it only when complete.
Written writeUnnamed(const std::filesystem::path &folder, const std::vector<std::string_view> &pieces,
                     const std::optional<Ownership> &ownership)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        const bool unsupported = error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
        return {std::nullopt, systemError("cannot create a file in the folder", error), unsupported};
    }
    if (!applyOwnership(fd, ownership) || !writePieces(fd, pieces)) {
        const int error = errno;
        ::close(fd);
        return {std::nullopt, systemError("cannot write the file", error)};
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::optional<std::filesystem::path> name = takeFreshName(folder, [&self](const std::filesystem::path &name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    const int linkError = errno;
    if (::close(fd) != 0) {
        const int error = errno;
        if (name)
            ::unlink(name->c_str());
        return {std::nullopt, systemError("cannot write the file", error)};
    }
    if (!name) {
        // Without /proc the file cannot be named: written again the other way.
        return {std::nullopt, systemError("cannot name the file", linkError), linkError == ENOENT};
    }
    return {name, {}};
}

// Where the file system has no unnamed files: a hidden named one, removed
// when the write fails.
Written writeNamed(const std::filesystem::path &folder, const std::vector<std::string_view> &pieces,
                   const std::optional<Ownership> &ownership)
{
    int fd = -1;
    const std::optional<std::filesystem::path> name = takeFreshName(folder, [&fd](const std::filesystem::path &name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
    });
    if (!name)
        return {std::nullopt, systemError("cannot create a file in the folder", errno)};
    const bool complete = applyOwnership(fd, ownership) && writePieces(fd, pieces);
    int error = errno;
    const bool closed = ::close(fd) == 0;
    if (complete && !closed)
        error = errno;
    if (!complete || !closed) {
        ::unlink(name->c_str());
        return {std::nullopt, systemError("cannot write the file", error)};
    }
    return {name, {}};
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

} // namespace

std::string replaceFile(const std::filesystem::path &target, const std::vector<std::string_view> &pieces)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::optional<Ownership> ownership = ownershipFor(target);
    Written written = writeUnnamed(folder, pieces, ownership);
    if (written.unsupported)
        written = writeNamed(folder, pieces, ownership);
    if (!written.name)
        return written.error;
    if (::rename(written.name->c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(written.name->c_str());
        return systemError("cannot replace the file", error);
    }
    syncFolder(folder);
    return {};
}
