#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

// Reads and writes that a signal does not cut short: each call is retried
// after EINTR, and the whole-buffer ones go on until every byte is done.

// read(2), retried after EINTR.
ssize_t readSome(int fd, void *buffer, size_t size);

// False with errno set; a write that takes no byte counts as ENOSPC.
bool writeAll(int fd, std::string_view bytes);
bool writeAllAt(int fd, std::string_view bytes, int64_t offset);

// Fills `bytes` whole from `offset`; false at an error or an early end.
bool readAllAt(int fd, std::string &bytes, int64_t offset);
