#pragma once

#include <string>
#include <vector>

// What --list-presets prints: each preset's name and what it does, one a
// line, the descriptions in one column. A preset that cannot be read is
// left out, and `notices` says why; so are the lines of one that are not
// understood.
std::string presetList(std::vector<std::string> &notices);
