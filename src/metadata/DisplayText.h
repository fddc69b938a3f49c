#pragma once

#include <string>
#include <string_view>

// Bytes made safe to print: valid UTF-8 stays as it is, control bytes and
// bytes that are not UTF-8 become \xNN. With `keepLineBreaks`, line feeds
// and tabs stay as they are.
std::string displayText(std::string_view bytes, bool keepLineBreaks = false);
