#pragma once

#include <source_location>
#include <string>
#include <string_view>

// A tiny assertion helper: failures are printed with their line and counted,
// and finish() turns the count into the exit status.

void expect(bool ok, std::string_view what,
            std::source_location where = std::source_location::current());
void expectEqual(const std::string &actual, const std::string &expected, std::string_view what,
                 std::source_location where = std::source_location::current());
// True when `text` contains `part`; prints `text` otherwise.
void expectContains(const std::string &text, const std::string &part, std::string_view what,
                    std::source_location where = std::source_location::current());
int finish();
