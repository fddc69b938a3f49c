#include "settings/SettingsFile.h"

#include "files/FileIo.h"
#include "files/ReplaceFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Larger files are junk; reading them whole would only cost memory.
constexpr qsizetype kLargestSettingsFile = 16 * 1024 * 1024;
// As many links in a row as the kernel itself follows.
constexpr int kLongestLinkChain = 40;

SettingsFileContents inState(SettingsFileState state)
{
    SettingsFileContents contents;
    contents.state = state;
    return contents;
}

SettingsFileContents refused(Refusal refusal, int error = 0)
{
    return {SettingsFileState::Refused, refusal, error, {}};
}

// What a path comes to: a regular file (state Read, not yet read) at `file`,
// nothing, or something refused.
struct Located {
    SettingsFileContents found;
    std::filesystem::path file;
};

// Where a link points. One that can no longer be read (it went after the
// look) gives its folder, which is no regular file and so is refused.
std::filesystem::path linkTarget(const std::filesystem::path &link)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(link, error);
    return target.is_absolute() ? target : link.parent_path() / target;
}

// Every link on the way, and the file at its end, must be the user's own:
// otherwise a link that another user made could lead an administrator's
// save onto any file of the system.
Located locate(const std::filesystem::path &path)
{
    std::filesystem::path at = path;
    for (int links = 0; links <= kLongestLinkChain; ++links) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            if (links > 0)
                return {refused(Refusal::Link), {}};
            if (errno == ENOENT || errno == ENOTDIR)
                return {inState(SettingsFileState::Missing), path};
            return {refused(Refusal::Unreadable, errno), {}};
        }
        const bool ours = info.st_uid == ::geteuid();
        if (S_ISREG(info.st_mode) && (links == 0 || ours))
            return {inState(SettingsFileState::Read), at};
        if (!S_ISLNK(info.st_mode) && links == 0)
            return {refused(Refusal::NotAFile), {}};
        if (!S_ISLNK(info.st_mode) || !ours)
            return {refused(Refusal::Link), {}};
        at = linkTarget(at);
    }
    return {refused(Refusal::Link), {}};
}

bool readAll(int fd, QByteArray &bytes)
{
    char buffer[65536];
    while (bytes.size() < kLargestSettingsFile) {
        const size_t wanted = std::min(sizeof buffer, size_t(kLargestSettingsFile - bytes.size()));
        const ssize_t got = readSome(fd, buffer, wanted);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return true;
}

SettingsFileContents readRegularFile(const std::filesystem::path &file)
{
    // Something else may take the file's place between the look and the
    // open: O_NOFOLLOW keeps a new link from being followed unchecked,
    // O_NONBLOCK keeps a FIFO from blocking the open, and fstat turns it away.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return refused(Refusal::Unreadable, errno);
    SettingsFileContents contents = inState(SettingsFileState::Read);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        contents = refused(Refusal::NotAFile);
    else if (!readAll(fd, contents.bytes))
        contents = refused(Refusal::Unreadable, errno);
    ::close(fd);
    return contents;
}

} // namespace

SettingsFileContents readSettingsFile(const std::filesystem::path &path, SettingsCheck isSettings)
{
    const Located located = locate(path);
    if (located.found.state != SettingsFileState::Read)
        return located.found;
    const SettingsFileContents contents = readRegularFile(located.file);
    if (contents.state == SettingsFileState::Read && !isSettings(contents.bytes))
        return refused(Refusal::NotSettings);
    return contents;
}

void writeSettingsFile(const std::filesystem::path &path, const SettingsFileContents &found,
                       const QByteArray &contents)
{
    if (found.state == SettingsFileState::Refused || (found.state == SettingsFileState::Read && found.bytes == contents))
        return;
    // Looked at again: the path may have changed since start-up.
    const Located located = locate(path);
    if (located.found.state != SettingsFileState::Refused)
        replaceFile(located.file, {std::string_view(contents.constData(), size_t(contents.size()))});
}
