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
    if (!rendered.isNull())
        offered().push_back({renderKeyOf(source, output, brightness), keepsAlphaOf(source, keepAlpha), rendered});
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
