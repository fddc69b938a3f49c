/*
 * Copies the access and modification times of one file onto another with stat and utimensat, and
 * returns empty text or the failed step with the system's message.
 */
#include "files/FileTimes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

std::string copyFileTimes(const std::filesystem::path &source, const std::filesystem::path &target)
{
    struct stat status {};
    if (::stat(source.c_str(), &status) != 0)
        return std::string("cannot read the source's dates: ") + std::strerror(errno);
    // Access time first, then modification time: the order utimensat reads them in.
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    if (::utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return std::string("cannot set the file's dates: ") + std::strerror(errno);
    return {};
}
