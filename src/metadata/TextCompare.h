#pragma once

#include <string>
#include <string_view>

// Text equality as the reader's comparisons use it: letter case aside
// (ASCII letters; other bytes compare as they are).
bool sameText(std::string_view a, std::string_view b);

std::string lowerCase(std::string_view text);
