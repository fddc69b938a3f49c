#pragma once

#include <filesystem>
#include <string>

// Gives `target` the access and modification times of `source`, to the
// nanosecond where the file systems keep them. A link at `target` is not
// gone through. Returns the empty text, or why the times were not set.
std::string copyFileTimes(const std::filesystem::path &source, const std::filesystem::path &target);
