#include "imaging/Imaging.h"

#include <vips/vips8>

bool startImaging()
{
    static const bool started = [] {
        if (VIPS_INIT("pictavo") != 0)
            return false;
        // The library's operation cache would keep answering with a file's old
        // pixels after the file changed on disk; our own cache checks the file.
        vips_cache_set_max(0);
        return true;
    }();
    return started;
}
