/*
 * Returns true for the listed errno values: folder gone, unwritable or full; any other error gives
 * false.
 */
#include "batch/WriteFailure.h"

#include <cerrno>

bool failsEveryLaterWrite(int error)
{
    switch (error) {
    case ENOENT: // the output folder is gone
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
        return true;
    default:
        return false;
    }
}
