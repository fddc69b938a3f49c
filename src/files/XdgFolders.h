#pragma once

#include <filesystem>

// The user's folders by the XDG base directory rules, as the environment
// spells them: $XDG_CONFIG_HOME (or $XDG_CACHE_HOME) when it is an absolute
// path, else ~/.config (or ~/.cache) where $HOME is one; else empty. The
// window, the command and the render store all find their folders here.
std::filesystem::path configHome();
std::filesystem::path cacheHome();
