#include "imaging/KeptRenders.h"

#include "imaging/RenderKey.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace {

struct Kept {
    RenderKey key;
    std::optional<Picture> pixels;
    std::optional<std::string> jpeg;
    KeptEncoding encoding;
    int64_t bytes = 0;
};

int64_t pixelBytes(PixelSize output)
{
    return 3 * int64_t(output.width) * output.height;
}

class Store {
public:
    bool fits(int64_t bytes)
    {
        const std::lock_guard lock(mutex_);
        return used_ + bytes <= keptRendersBudgetBytes;
    }

    bool keep(Kept kept)
    {
        const std::lock_guard lock(mutex_);
        if (const auto same = find(kept.key); same != kept_.end())
            erase(same);
        if (used_ + kept.bytes > keptRendersBudgetBytes)
            return false;
        used_ += kept.bytes;
        kept_.push_back(std::move(kept));
        return true;
    }

    template <typename Take>
    auto take(const RenderKey &key, Take take) -> decltype(take(std::declval<Kept &>()))
    {
        const std::lock_guard lock(mutex_);
        const auto found = find(key);
        if (found == kept_.end())
            return std::nullopt;
        auto taken = take(*found);
        if (!found->pixels && !found->jpeg)
            erase(found);
        return taken;
    }

    void clear()
    {
        const std::lock_guard lock(mutex_);
        kept_.clear();
        used_ = 0;
    }

private:
    std::list<Kept>::iterator find(const RenderKey &key)
    {
        return std::find_if(kept_.begin(), kept_.end(), [&key](const Kept &kept) { return kept.key == key; });
    }

    void erase(std::list<Kept>::iterator kept)
    {
        used_ -= kept->bytes;
        kept_.erase(kept);
    }

    std::mutex mutex_;
    std::list<Kept> kept_;
    int64_t used_ = 0;
};

Store &store()
{
    static Store kept;
    return kept;
}

bool isFileSource(const Picture &source)
{
    return !source.isNull() && !source.source().pixels;
}

} // namespace

bool keptRenderFits(PixelSize output)
{
    return store().fits(pixelBytes(output));
}

bool keepRender(const Picture &source, PixelSize output, int brightness, const Picture &rendered,
                const KeptEncoding &encoding, std::string jpeg)
{
    if (!isFileSource(source) || rendered.isNull())
        return false;
    const int64_t bytes = pixelBytes(output) + int64_t(jpeg.size());
    return store().keep({renderKeyOf(source, output, brightness), rendered, std::move(jpeg), encoding, bytes});
}

bool hasKeptPixels(const Picture &source, PixelSize output, int brightness)
{
    if (!isFileSource(source))
        return false;
    return store()
        .take(renderKeyOf(source, output, brightness),
              [](Kept &kept) -> std::optional<bool> { return kept.pixels.has_value(); })
        .value_or(false);
}

std::optional<RenderResult> takeKeptPixels(const Picture &source, PixelSize output, int brightness)
{
    if (!isFileSource(source))
        return std::nullopt;
    return store().take(renderKeyOf(source, output, brightness), [](Kept &kept) -> std::optional<RenderResult> {
        if (!kept.pixels)
            return std::nullopt;
        RenderResult result{*kept.pixels, {}};
        kept.pixels.reset();
        return result;
    });
}

std::optional<std::string> takeKeptJpeg(const Picture &source, PixelSize output, int brightness,
                                        const KeptEncoding &encoding)
{
    if (!isFileSource(source))
        return std::nullopt;
    return store().take(renderKeyOf(source, output, brightness), [&encoding](Kept &kept) -> std::optional<std::string> {
        if (!kept.jpeg || kept.encoding.quality != encoding.quality || kept.encoding.dotsPerInch != encoding.dotsPerInch)
            return std::nullopt;
        std::optional<std::string> jpeg = std::move(kept.jpeg);
        kept.jpeg.reset();
        return jpeg;
    });
}

void forgetKeptRenders()
{
    store().clear();
}
