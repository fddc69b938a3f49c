#include "imaging/Render.h"

#include "imaging/Decoding.h"

#include <vips/vips8>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// Moving a slider renders the same source again and again; its decoded pixels
// are kept so that only the reduction runs. Large decodes are not kept.
constexpr int keptSources = 2;
constexpr int64_t largestKeptPixels = 48'000'000;
// Decodes started ahead of their render and not yet taken by it: how many at
// most, how many pixels they may hold together, how many run at once, and
// how much working memory those running may need together (one always runs).
constexpr size_t largestAhead = 4;
constexpr int64_t aheadPixels = 48'000'000;
constexpr int aheadRunning = 2;
constexpr int64_t aheadWorkingBytes = 160 << 20;

struct DecodeKey {
    std::filesystem::path path;
    uintmax_t fileBytes;
    int64_t fileModified;
    int shrink;
    bool operator==(const DecodeKey &) const = default;
};

std::list<std::pair<DecodeKey, vips::VImage>> &keptDecodes()
{
    static std::list<std::pair<DecodeKey, vips::VImage>> kept;
    return kept;
}

struct DecodeAhead {
    DecodeKey key;
    int64_t pixels;
    std::shared_future<vips::VImage> image;
};

std::list<DecodeAhead> &decodesAhead()
{
    static std::list<DecodeAhead> ahead;
    return ahead;
}

// Lets the decodes ahead run a few at a time, within a memory budget, in the
// order they were asked for, so that the next render's source is always among
// the first; a decode that would not fit next to those running lets a later,
// smaller one go first. Those that wait when they are forgotten do not run.
class AheadGate {
public:
    struct Ticket {
        uint64_t number;
        uint64_t generation;
        int64_t workingBytes;
    };

    Ticket take(int64_t workingBytes)
    {
        const std::lock_guard lock(mutex_);
        const Ticket ticket{issued_++, generation_, workingBytes};
        waiting_.emplace(ticket.number, workingBytes);
        return ticket;
    }

    // False when the ticket was forgotten; then the decode is not wanted.
    bool enter(const Ticket &ticket)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return mayEnter(ticket); });
        waiting_.erase(ticket.number);
        const bool wanted = ticket.generation == generation_;
        if (wanted) {
            ++running_;
            workingBytes_ += ticket.workingBytes;
        }
        changed_.notify_all();
        return wanted;
    }

    void leave(const Ticket &ticket)
    {
        const std::lock_guard lock(mutex_);
        --running_;
        workingBytes_ -= ticket.workingBytes;
        changed_.notify_all();
    }

    void forgetWaiting()
    {
        const std::lock_guard lock(mutex_);
        ++generation_;
        changed_.notify_all();
    }

private:
    bool fits(int64_t bytes) const
    {
        return running_ < aheadRunning && (running_ == 0 || workingBytes_ + bytes <= aheadWorkingBytes);
    }

    bool mayEnter(const Ticket &ticket) const
    {
        // A forgotten decode leaves at once, without running.
        if (ticket.generation != generation_)
            return true;
        if (!fits(ticket.workingBytes))
            return false;
        for (const auto &[number, bytes] : waiting_) {
            if (number == ticket.number)
                return true;
            if (fits(bytes))
                return false;
        }
        return true;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<uint64_t, int64_t> waiting_;
    uint64_t issued_ = 0;
    uint64_t generation_ = 0;
    int running_ = 0;
    int64_t workingBytes_ = 0;
};

AheadGate &aheadGate()
{
    static AheadGate gate;
    return gate;
}

// The picture in the file's own orientation, before the quarter turns, is
// what a render reduces; this is its size for an output of `output`.
PixelSize storedOutputSize(const Picture &source, PixelSize output)
{
    const PictureSource &from = source.source();
    const int orientation = from.pixels ? 1 : from.orientation;
    const bool sideways = orientationSwapsSides(orientation) != (source.quarterTurns() % 2 == 1);
    return sideways ? PixelSize{output.height, output.width} : output;
}

int shrinkFor(const PictureSource &from, PixelSize stored)
{
    return loadShrinkFor(from, {2 * stored.width, 2 * stored.height});
}

void keep(const DecodeKey &key, const vips::VImage &image)
{
    if (int64_t(image.width()) * image.height() > largestKeptPixels)
        return;
    auto &kept = keptDecodes();
    kept.emplace_front(key, image);
    if (kept.size() > keptSources)
        kept.pop_back();
}

vips::VImage decoded(const PictureSource &source, int shrink)
{
    if (source.pixels)
        return *source.pixels;
    const DecodeKey key{source.path, source.fileBytes, source.fileModified, shrink};
    auto &kept = keptDecodes();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == key) {
            kept.splice(kept.begin(), kept, it);
            return it->second;
        }
    }
    auto &ahead = decodesAhead();
    for (auto it = ahead.begin(); it != ahead.end(); ++it) {
        if (it->key == key) {
            const std::shared_future<vips::VImage> pending = it->image;
            ahead.erase(it);
            // A failed decode ahead throws here, as the decode itself would.
            const vips::VImage image = pending.get();
            keep(key, image);
            return image;
        }
    }
    vips::VImage image = decodeStored(source, shrink);
    // A huge picture streams through the reduction instead of filling memory.
    if (int64_t(image.width()) * image.height() > largestKeptPixels)
        return image;
    image = image.copy_memory();
    keep(key, image);
    return image;
}

// Lanczos reduction (or enlargement) to exactly `size`.
vips::VImage resized(const vips::VImage &image, PixelSize size)
{
    if (image.width() == size.width && image.height() == size.height)
        return image;
    const double hscale = double(size.width) / image.width();
    const double vscale = double(size.height) / image.height();
    vips::VImage out = image.resize(hscale, vips::VImage::option()
                                                ->set("vscale", vscale)
                                                ->set("kernel", VIPS_KERNEL_LANCZOS3));
    // The library rounds its output size; a pixel of difference is cut off or
    // repeated from the edge so that the size is exact.
    if (out.width() > size.width || out.height() > size.height)
        out = out.crop(0, 0, std::min(out.width(), size.width), std::min(out.height(), size.height));
    if (out.width() < size.width || out.height() < size.height)
        out = out.embed(0, 0, size.width, size.height, vips::VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return out;
}

vips::VImage turnedClockwise(const vips::VImage &image, int quarterTurns)
{
    switch (quarterTurns % 4) {
    case 1: return image.rot(VIPS_ANGLE_D90);
    case 2: return image.rot(VIPS_ANGLE_D180);
    case 3: return image.rot(VIPS_ANGLE_D270);
    default: return image;
    }
}

vips::VImage brightened(const vips::VImage &image, int brightness)
{
    if (brightness == 0)
        return image;
    const double amount = brightness;
    return image.linear({1, 1, 1}, {amount, amount, amount}).cast(VIPS_FORMAT_UCHAR);
}

} // namespace

RenderResult render(const Picture &source, PixelSize output, int brightness)
{
    if (source.isNull())
        return {{}, "no picture"};
    if (output.width < 1 || output.height < 1)
        return {{}, "empty output size"};
    try {
        const PictureSource &from = source.source();
        // Reduce first, in the file's own orientation, then turn the small
        // result: a turn needs the whole picture in memory, and the reduced
        // one is the smallest there is.
        const PixelSize stored = storedOutputSize(source, output);
        vips::VImage image = resized(decoded(from, shrinkFor(from, stored)), stored).copy_memory();
        image = turnedClockwise(image.autorot(), source.quarterTurns());
        image = brightened(image, brightness).copy_memory();
        return {Picture::fromPixels(image), {}};
    } catch (const vips::VError &error) {
        vips_error_clear();
        return {{}, error.what()};
    }
}

void decodeAhead(const Picture &source, PixelSize output)
{
    if (source.isNull() || source.source().pixels || output.width < 1 || output.height < 1)
        return;
    auto &ahead = decodesAhead();
    if (ahead.size() >= largestAhead)
        return;
    const PictureSource &from = source.source();
    const DecodeKey key{from.path, from.fileBytes, from.fileModified, shrinkFor(from, storedOutputSize(source, output))};
    const int64_t pixels = int64_t(from.stored.width / key.shrink) * (from.stored.height / key.shrink);
    int64_t held = 0;
    for (const DecodeAhead &entry : ahead)
        held += entry.pixels;
    if (held + pixels > aheadPixels)
        return;
    const auto isKey = [&key](const auto &entry) { return entry.first == key; };
    if (std::any_of(keptDecodes().begin(), keptDecodes().end(), isKey)
        || std::any_of(ahead.begin(), ahead.end(), [&key](const DecodeAhead &entry) { return entry.key == key; }))
        return;
    // The decoded picture, and for a progressive JPEG its coefficients too.
    const int64_t storedPixels = int64_t(from.stored.width) * from.stored.height;
    const AheadGate::Ticket ticket = aheadGate().take(3 * pixels + (from.progressive ? 6 * storedPixels : 0));
    // The handle keeps the source alive while another thread decodes it.
    ahead.push_back({key, pixels, std::async(std::launch::async, [source, shrink = key.shrink, ticket] {
                                           if (!aheadGate().enter(ticket))
                                               return vips::VImage();
                                           try {
                                               vips::VImage image = decodeStored(source.source(), shrink).copy_memory();
                                               aheadGate().leave(ticket);
                                               return image;
                                           } catch (...) {
                                               aheadGate().leave(ticket);
                                               throw;
                                           }
                                       }).share()});
}

void forgetDecodesAhead()
{
    aheadGate().forgetWaiting();
    // Waits for the decodes still running, which hold their files open.
    for (DecodeAhead &entry : decodesAhead())
        entry.image.wait();
    decodesAhead().clear();
}

void clearRenderCache()
{
    forgetDecodesAhead();
    keptDecodes().clear();
}
