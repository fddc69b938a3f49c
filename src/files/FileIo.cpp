/*
 * Wraps read, write, pwrite and pread so that a call cut short by EINTR is retried. The
 * whole-buffer calls loop, moving on by each call's count, until every byte is done. writeAll and
 * writeAllAt share one loop and differ only in whether the file's own offset moves.
 */
#include "files/FileIo.h"

#include <cerrno>
#include <unistd.h>

ssize_t readSome(int fd, void *buffer, size_t size)
{
    ssize_t got = 0;
    do {
        got = ::read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

namespace {

// Calls `writeSome(data, size, done)` until every byte is written.
template <typename WriteSome>
bool writeWhole(std::string_view bytes, WriteSome writeSome)
{
    for (size_t done = 0; done < bytes.size();) {
        // `done` is passed on so that pwrite's offset advances with the bytes already written.
        const ssize_t written = writeSome(bytes.data() + done, bytes.size() - done, done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // Setting errno lets callers report a zero-byte write like any other failure.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += size_t(written);
    }
    return true;
}

} // namespace

bool writeAll(int fd, std::string_view bytes)
{
    return writeWhole(bytes, [fd](const char *data, size_t size, size_t) { return ::write(fd, data, size); });
}

bool writeAllAt(int fd, std::string_view bytes, int64_t offset)
{
    return writeWhole(bytes, [fd, offset](const char *data, size_t size, size_t done) {
        return ::pwrite(fd, data, size, offset + int64_t(done));
    });
}

// The string's size, set by the caller, is the number of bytes to read.
bool readAllAt(int fd, std::string &bytes, int64_t offset)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, offset + int64_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}
