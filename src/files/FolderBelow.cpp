/*
 * Makes a folder path one step at a time under a base. It holds one open descriptor for the folder
 * reached so far, and makes and opens each next step relative to it, so a step's name is never
 * looked up from the base again. The first failing step ends the walk, and reasonOf words the
 * message.
 */
#include "files/FolderBelow.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string reasonOf(const std::filesystem::path &folder, int error)
{
    if (error == ELOOP)
        return folder.native() + " is a symbolic link, not followed";
    if (error == ENOTDIR)
        return folder.native() + " is not a folder";
    return folder.native() + ": cannot make the folder: " + std::strerror(error);
}

} // namespace

std::string makeFolderBelow(const std::filesystem::path &base, const std::filesystem::path &relative)
{
    int fd = ::open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return reasonOf(base, errno);
    std::filesystem::path reached = base;
    std::string reason;
    for (const std::filesystem::path &step : relative) {
        const std::string &name = step.native();
        if (name.empty() || name == ".")
            continue;
        reached /= step;
        // A "/" step comes from an absolute `relative`. Like "..", it would leave the base.
        if (name == ".." || name == "/") {
            reason = reached.native() + " leaves " + base.native();
            break;
        }
        // EEXIST is accepted, so an existing step is reused; the openat below then checks that it
        // is a folder and not a link.
        if (::mkdirat(fd, name.c_str(), 0777) != 0 && errno != EEXIST) {
            reason = reasonOf(reached, errno);
            break;
        }
        // O_NOFOLLOW: a link put in the way is not gone through.
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            int error = errno;
            struct stat status {};
            // Whatever errno openat gave, a step that is a symbolic link is reported as a link.
            if (::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
                error = ELOOP;
            reason = reasonOf(reached, error);
            break;
        }
        ::close(fd);
        fd = next;
    }
    ::close(fd);
    return reason;
}
