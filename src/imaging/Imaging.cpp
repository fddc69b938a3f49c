#include "imaging/Imaging.h"

#include <vips/vips8>

#include <malloc.h>

bool startImaging()
{
    static const bool started = [] {
        // Large pixel buffers come and go on many threads. With an allocator
        // arena per thread the freed ones pile up unused; one arena keeps a
        // batch run at about two thirds of the memory and costs no speed.
        mallopt(M_ARENA_MAX, 1);
        // A decode's buffers (tens of MB) would otherwise go back to the
        // system as each one is freed and be faulted in, page by page, by
        // the next decode: a third of a batch's processor time on 2 cores.
        // Kept in the heap, they are reused; long operations give the
        // memory back when they end (releaseFreedMemory).
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        if (VIPS_INIT("pictavo") != 0)
            return false;
        // The library's operation cache would keep answering with a file's old
        // pixels after the file changed on disk; our own cache checks the file.
        vips_cache_set_max(0);
        return true;
    }();
    return started;
}

void releaseFreedMemory()
{
    malloc_trim(0);
}
