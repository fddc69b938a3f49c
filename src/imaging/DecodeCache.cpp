#include "imaging/DecodeCache.h"

#include "imaging/Decoding.h"

#include <algorithm>

namespace {
// What is kept stays within this many pixels (three bytes each) in all.
constexpr int64_t keptPixels = 64'000'000;
constexpr size_t keptEntries = 4;

int64_t pixelsAt(const PictureSource &source, int shrink)
{
    return int64_t(source.stored.width / shrink) * (source.stored.height / shrink);
}
} // namespace

DecodeCache &decodeCache()
{
    static DecodeCache cache;
    return cache;
}

DecodeCache::~DecodeCache()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

DecodeCache::Key DecodeCache::keyOf(const PictureSource &source, int shrink)
{
    return {source.path, source.fileBytes, source.fileModified, shrink};
}

std::list<DecodeCache::Kept>::iterator DecodeCache::find(const Key &key)
{
    return std::find_if(kept_.begin(), kept_.end(), [&key](const Kept &kept) { return kept.key == key; });
}

void DecodeCache::trim()
{
    const auto total = [this] {
        int64_t pixels = 0;
        for (const Kept &kept : kept_)
            pixels += kept.pixels;
        return pixels;
    };
    while (kept_.size() > 1 && (kept_.size() > keptEntries || total() > keptPixels))
        kept_.pop_back();
}

vips::VImage DecodeCache::decoded(const PictureSource &source, int shrink)
{
    if (source.pixels)
        return *source.pixels;
    const Key key = keyOf(source, shrink);
    // A decode still waiting for the other core is done here and now.
    std::list<Job> claimed;
    {
        std::lock_guard lock(mutex_);
        const auto waiting = std::find_if(waiting_.begin(), waiting_.end(), [&key](const Job &job) { return job.key == key; });
        if (waiting != waiting_.end())
            claimed.splice(claimed.begin(), waiting_, waiting);
    }
    if (!claimed.empty()) {
        try {
            claimed.front().result.set_value(decodeStored(source, shrink).copy_memory());
        } catch (...) {
            claimed.front().result.set_exception(std::current_exception());
        }
    }
    if (auto it = find(key); it != kept_.end()) {
        kept_.splice(kept_.begin(), kept_, it);
        // Waits when the decode is still under way on the other core; a
        // failed one is not kept, so that the next render tries afresh.
        try {
            return it->image.get();
        } catch (...) {
            kept_.erase(kept_.begin());
            throw;
        }
    }
    vips::VImage image = decodeStored(source, shrink);
    const int64_t pixels = pixelsAt(source, shrink);
    if (pixels > keptPixels / 2)
        return image;
    image = image.copy_memory();
    std::promise<vips::VImage> ready;
    ready.set_value(image);
    kept_.push_front({key, pixels, ready.get_future().share()});
    trim();
    return image;
}

void DecodeCache::prepareNeighbours(const PictureSource &source, int shrink)
{
    if (source.pixels)
        return;
    dropWaitingJobs();
    // Next to the decode in use, ahead of older sources, which go first.
    auto place = kept_.empty() ? kept_.begin() : std::next(kept_.begin());
    std::list<Job> jobs;
    for (const int neighbour : {shrink / 2, shrink * 2}) {
        if (neighbour < 1 || neighbour > 8)
            continue;
        const Key key = keyOf(source, neighbour);
        const int64_t pixels = pixelsAt(source, neighbour);
        if (pixels > keptPixels / 2 || find(key) != kept_.end())
            continue;
        Job &job = jobs.emplace_back(Job{key, source, {}});
        kept_.insert(place, {key, pixels, job.result.get_future().share()});
    }
    trim();
    if (jobs.empty())
        return;
    {
        std::lock_guard lock(mutex_);
        waiting_.splice(waiting_.end(), jobs);
        if (!worker_.joinable())
            worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void DecodeCache::dropWaitingJobs()
{
    std::list<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(waiting_);
    }
    // Nobody may wait for a decode that will not come.
    for (const Job &job : dropped) {
        if (auto it = find(job.key); it != kept_.end())
            kept_.erase(it);
    }
}

void DecodeCache::clear()
{
    dropWaitingJobs();
    kept_.clear();
}

void DecodeCache::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_)
            return;
        std::list<Job> current;
        current.splice(current.begin(), waiting_, waiting_.begin());
        lock.unlock();
        Job &job = current.front();
        try {
            job.result.set_value(decodeStored(job.source, job.key.shrink).copy_memory());
        } catch (...) {
            vips_error_clear();
            job.result.set_exception(std::current_exception());
        }
        lock.lock();
    }
}
