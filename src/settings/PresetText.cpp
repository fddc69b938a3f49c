/*
 * Builds the one-line description of a preset by collecting phrases in a fixed order, the size
 * first, then optional ones only where their setting differs from a plain run, then the placement,
 * and joins them with ", ".
 */
#include "settings/PresetText.h"

#include "imaging/OutputFormat.h"

#include <algorithm>
#include <vector>

namespace {

std::string pixels(int size)
{
    return std::to_string(size) + " px";
}

std::string box(const OutputPrefs &output)
{
    // For 800 by 600 this gives "800 x 600 px".
    return std::to_string(output.sizeWidth) + " x " + pixels(output.sizeHeight);
}

std::string sizeText(const Preset &preset)
{
    const OutputPrefs &output = preset.output;
    switch (output.sizeMethod) {
    case SizeMethod::WidthOrHeight:
        // Width or Height takes its size from the preset's own fields, not from OutputPrefs: size
        // 640 bounding the height gives "height 640 px".
        return (preset.boundsWidth ? "width " : "height ") + pixels(preset.size);
    case SizeMethod::LongestSide:
        return "longest side " + pixels(output.sizeEdge);
    case SizeMethod::ShortestSide:
        return "shortest side " + pixels(output.sizeEdge);
    case SizeMethod::Fit:
        return "within " + box(output);
    case SizeMethod::Fill:
        return "fill " + box(output)
               + (output.cropFocus == CropFocus::Centre ? ", centred" : ", on what draws the eye");
    case SizeMethod::Percentage:
        return std::to_string(output.scalePercent) + "% of each side";
    }
    // Reached only for a value outside the cases above; the phrase is then empty.
    return {};
}

std::string formatText(const Preset &preset)
{
    const OutputFormatFacts &facts = formatFacts(preset.output.format);
    std::string text(facts.name);
    // A format without a quality setting shows only its name, whatever the preset's quality.
    if (facts.usesQuality)
        text += " quality " + std::to_string(preset.quality);
    return text;
}

std::string placementText(const OutputPlacement &placement)
{
    switch (placement.where) {
    case OutputPlacement::Where::OneFolder:
        return "into the output folder";
    case OutputPlacement::Where::KeepTree:
        return "into the output folder, in the subfolders of their sources";
    case OutputPlacement::Where::Beside:
        return "beside each picture in \"" + placement.besideName + "\"";
    }
    return {};
}

} // namespace

std::string presetDescription(const Preset &preset)
{
    const OutputPrefs &output = preset.output;
    std::vector<std::string> parts{sizeText(preset)};
    if (preset.doNotEnlarge)
        parts.emplace_back("not enlarged");
    if (output.sharpen)
        parts.emplace_back("sharpened");
    parts.push_back(formatText(preset));
    if (preset.brightness != 0)
        parts.push_back("brightness " + std::string(preset.brightness > 0 ? "+" : "") + std::to_string(preset.brightness));
    if (output.keepPhotoInformation)
        parts.emplace_back(output.keepLocation ? "with the photo information and location" : "with the photo information");
    // A zero or negative limit adds nothing.
    if (output.maxKilobytes > 0)
        parts.push_back("at most " + std::to_string(output.maxKilobytes) + " KB");
    if (!preset.suffix.empty())
        parts.push_back("suffix \"" + preset.suffix + "\"");
    parts.push_back(placementText(output.placement));
    if (output.placement.keepDates)
        parts.emplace_back("with their sources' dates");
    // parts always holds the size phrase, so front() and begin() + 1 are valid.
    std::string text = parts.front();
    for (auto part = parts.begin() + 1; part != parts.end(); ++part)
        text += ", " + *part;
    return text;
}
