#pragma once

#include "settings/Preset.h"

#include <string>

// What a preset does, in one line of English for pictavo-resize
// --list-presets, whose texts are all English: its size, then only what
// differs from a plain run. For example: longest side 1600 px, JPEG quality
// 80, at most 300 KB, beside each picture in "resized".
std::string presetDescription(const Preset &preset);
