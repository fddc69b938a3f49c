/*
 * Keeps encoded JPEG renders in one process-wide store, keyed by RenderKey and guarded by a mutex.
 * used_ tracks the bytes held, against keptRendersBudgetBytes. keep replaces an entry with the
 * same key, then refuses whatever would pass the budget. take hands a file out only when its
 * encoding matches, then erases it. Only pictures backed by a file take part.
 */
#include "imaging/KeptRenders.h"

#include "imaging/RenderKey.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace {

struct Kept {
    RenderKey key;
    KeptEncoding encoding;
    std::string jpeg;
};

class Store {
public:
    // This is true while anything below the budget is held, so a large next file can still be
    // refused by keep.
    bool fits()
    {
        const std::lock_guard lock(mutex_);
        return used_ < keptRendersBudgetBytes;
    }

    bool keep(Kept kept)
    {
        const std::lock_guard lock(mutex_);
        // An older entry for the key is dropped first, so it is not counted twice; it stays
        // dropped even when the new file is refused.
        if (const auto same = find(kept.key); same != kept_.end())
            erase(same);
        // For example, with 50,000,000 bytes held, a file of 400,000 bytes would reach 50,400,000,
        // which is over the 50,331,648-byte budget, so it is not kept.
        if (used_ + int64_t(kept.jpeg.size()) > keptRendersBudgetBytes)
            return false;
        used_ += int64_t(kept.jpeg.size());
        kept_.push_back(std::move(kept));
        return true;
    }

    bool has(const RenderKey &key)
    {
        const std::lock_guard lock(mutex_);
        return find(key) != kept_.end();
    }

    std::optional<std::string> take(const RenderKey &key, const KeptEncoding &encoding)
    {
        const std::lock_guard lock(mutex_);
        const auto found = find(key);
        // When the key matches but the encoding differs, nothing is handed out and the entry stays
        // kept.
        if (found == kept_.end() || !(found->encoding == encoding))
            return std::nullopt;
        std::string jpeg = std::move(found->jpeg);
        erase(found);
        return jpeg;
    }

    void clear()
    {
        const std::lock_guard lock(mutex_);
        kept_.clear();
        used_ = 0;
    }

private:
    // A linear search; std::list keeps the iterator valid for erase.
    std::list<Kept>::iterator find(const RenderKey &key)
    {
        return std::find_if(kept_.begin(), kept_.end(), [&key](const Kept &kept) { return kept.key == key; });
    }

    void erase(std::list<Kept>::iterator kept)
    {
        used_ -= int64_t(kept->jpeg.size());
        kept_.erase(kept);
    }

    std::mutex mutex_;
    std::list<Kept> kept_;
    int64_t used_ = 0;
};

Store &store()
{
    // Built on first use; initialising a function-local static is thread-safe in C++.
    static Store kept;
    return kept;
}

// A picture from fromPixels carries pixels and is left out; only pictures read from a file are
// keyed.
bool isFileSource(const Picture &source)
{
    return !source.isNull() && !source.source().pixels;
}

} // namespace

bool keptRenderFits()
{
    return store().fits();
}

bool keepRender(const Picture &source, PixelSize output, int brightness, const KeptEncoding &encoding, std::string jpeg)
{
    // An empty encoding is never kept.
    if (!isFileSource(source) || jpeg.empty())
        return false;
    return store().keep({renderKeyOf(source, output, brightness), encoding, std::move(jpeg)});
}

bool hasKeptRender(const Picture &source, PixelSize output, int brightness)
{
    return isFileSource(source) && store().has(renderKeyOf(source, output, brightness));
}

std::optional<std::string> takeKeptJpeg(const Picture &source, PixelSize output, int brightness,
                                        const KeptEncoding &encoding)
{
    if (!isFileSource(source))
        return std::nullopt;
    return store().take(renderKeyOf(source, output, brightness), encoding);
}

void forgetKeptRenders()
{
    store().clear();
}
