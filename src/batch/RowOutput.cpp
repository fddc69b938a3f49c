#include "batch/RowOutput.h"

#include "imaging/RenderAhead.h"

PixelSize rowOutputSize(const Picture &source, const SizeRule &rule)
{
    return outputSize(source.size(), rule);
}

EncodedFile encodeRow(const Picture &rendered, int quality)
{
    return encodeJpeg(rendered, quality, outputDotsPerInch);
}

std::string writeRow(const Picture &rendered, const std::filesystem::path &target, int quality)
{
    return writeJpeg(rendered, target, quality, outputDotsPerInch);
}

EncodedFile renderAndEncodeRow(const Picture &source, const OutputSettings &settings, const DecodeCancel *cancel)
{
    const RenderResult rendered = renderUncached(source, rowOutputSize(source, settings.sizeRule), settings.brightness, cancel);
    if (rendered.picture.isNull())
        return {{}, rendered.error};
    return encodeRow(rendered.picture, settings.quality);
}
