#include "batch/SourceReading.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int sourceReadError(const std::filesystem::path &source)
{
    // Not blocking: a named pipe put in a source's place must not hang the run.
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}
