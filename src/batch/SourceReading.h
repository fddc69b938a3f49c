#pragma once

#include <filesystem>

// The errno that opening `source` for reading fails with, or 0 when it opens.
// A source that was removed or made unreadable after it was listed must be
// reported as such, not as a file that is no picture or is damaged.
int sourceReadError(const std::filesystem::path &source);
