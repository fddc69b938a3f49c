/*
 * Tests a preset name against each rule in turn and returns the first one it breaks, or None.
 */
#include "settings/PresetName.h"

#include <algorithm>

PresetNameRefusal presetNameRefusal(std::string_view name)
{
    if (name.empty())
        return PresetNameRefusal::Empty;
    if (name.front() == '.')
        return PresetNameRefusal::Hidden;
    if (name.front() == '-')
        return PresetNameRefusal::Option;
    if (name.find('/') != std::string_view::npos)
        return PresetNameRefusal::Slash;
    if (std::any_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; }))
        return PresetNameRefusal::Control;
    // Checked last, so a 300-byte name that begins with "." is refused as Hidden, not TooLong.
    if (name.size() > kLongestPresetName)
        return PresetNameRefusal::TooLong;
    return PresetNameRefusal::None;
}
