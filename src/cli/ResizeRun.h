#pragma once

#include "cli/CliOptions.h"

#include <atomic>

// Exit statuses of the command.
inline constexpr int exitAllWritten = 0;
inline constexpr int exitSomeFailed = 1;
inline constexpr int exitWrongCommandLine = 2;
// Every input written or skipped, but some over --max-size even at the
// lowest quality (written all the same, as the window does).
inline constexpr int exitOverLimit = 3;

// Resizes every input of `options` into the output folder, as the window's
// batch run does: in list order as far as anyone can see, while up to
// options.jobs pictures are checked and rendered side by side. Reports on
// standard output and standard error. Once `interrupted` holds a signal
// number, the files being written are finished, nothing new is started, and
// the status is 128 + that number. Returns the exit status.
int runResize(const CliOptions &options, const std::atomic<int> &interrupted);
