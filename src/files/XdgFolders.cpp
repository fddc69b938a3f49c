/*
 * Finds the user's config and cache folders. An absolute XDG variable wins; otherwise the name
 * goes under an absolute $HOME, so HOME=/home/a alone gives /home/a/.config.
 */
#include "files/XdgFolders.h"

#include <cstdlib>

namespace {

std::filesystem::path userFolder(const char *variable, const char *inHome)
{
    const char *set = std::getenv(variable);
    if (set && set[0] == '/')
        return set;
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::filesystem::path(home) / inHome;
    return {};
}

} // namespace

std::filesystem::path configHome()
{
    return userFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path cacheHome()
{
    return userFolder("XDG_CACHE_HOME", ".cache");
}
