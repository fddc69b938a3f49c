#include "batch/OfferedRenders.h"

#include "batch/RenderKey.h"

#include <algorithm>
#include <vector>

namespace {

struct OfferedRender {
    RenderKey key;
    bool withAlpha;
    Picture picture;
};

// A render keeps the alpha only of a source that has one.
bool keepsAlphaOf(const Picture &source, bool keepAlpha)
{
    return keepAlpha && source.hasAlpha();
}

std::vector<OfferedRender> &offered()
{
    static std::vector<OfferedRender> renders;
    return renders;
}

} // namespace

void offerRender(const Picture &source, const OutputShape &output, int brightness, bool keepAlpha, const Picture &rendered)
{
    // Renders offered are taken at once or not at all; the oldest of those
    // not taken go, so that they never pile up.
    constexpr size_t mostOffered = 4;
    if (rendered.isNull())
        return;
    auto &renders = offered();
    OfferedRender offer{renderKeyOf(source, output, brightness), keepsAlphaOf(source, keepAlpha), rendered};
    // The latest offer for the same inputs is the one to show.
    std::erase_if(renders, [&offer](const OfferedRender &render) {
        return render.key == offer.key && render.withAlpha == offer.withAlpha;
    });
    if (renders.size() >= mostOffered)
        renders.erase(renders.begin());
    renders.push_back(std::move(offer));
}

RenderResult renderTakingOffered(const Picture &source, const OutputShape &output, int brightness, bool keepAlpha)
{
    auto &renders = offered();
    const RenderKey key = renderKeyOf(source, output, brightness);
    const bool withAlpha = keepsAlphaOf(source, keepAlpha);
    const auto found = std::find_if(renders.begin(), renders.end(), [&](const OfferedRender &render) {
        return render.key == key && render.withAlpha == withAlpha;
    });
    if (found == renders.end())
        return render(source, output, brightness, keepAlpha);
    const Picture picture = found->picture;
    renders.erase(found);
    return {picture, {}};
}

void forgetOfferedRenders()
{
    offered().clear();
}
