#pragma once

#include "imaging/Picture.h"

#include <vips/vips8>

#include <condition_variable>
#include <future>
#include <list>
#include <mutex>
#include <thread>

// Decoded sources kept between renders, so that moving a slider re-runs only
// the reduction. Decodes of the neighbouring shrink factors of the source last
// shown are prepared on another core, so that a slider crossing from one
// factor to the next finds its decode ready. Entries are keyed by the file's
// path, size, time and the factor: a kept decode is exactly what a fresh one
// would be. Used from one thread.
class DecodeCache {
public:
    ~DecodeCache();

    // The file's pixels at 1/shrink (see decodeStored), kept when small enough.
    vips::VImage decoded(const PictureSource &source, int shrink);
    // Starts decoding the factors next to `shrink` in the background.
    void prepareNeighbours(const PictureSource &source, int shrink);
    void clear();

private:
    struct Key {
        std::filesystem::path path;
        uintmax_t fileBytes;
        int64_t fileModified;
        int shrink;
        bool operator==(const Key &) const = default;
    };
    struct Kept {
        Key key;
        int64_t pixels;
        std::shared_future<vips::VImage> image;
    };
    struct Job {
        Key key;
        PictureSource source;
        std::promise<vips::VImage> result;
    };

    static Key keyOf(const PictureSource &source, int shrink);
    std::list<Kept>::iterator find(const Key &key);
    // Forgets the least recently used decodes beyond what may be kept.
    void trim();
    void dropWaitingJobs();
    void work();

    std::list<Kept> kept_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::list<Job> waiting_;
    bool stopping_ = false;
    std::thread worker_;
};

DecodeCache &decodeCache();
