/*
 * Counts failed checks in one file-local counter and prints each failure on standard error as
 * file, line and text. finish() reads the count after all checks have run and turns it into exit
 * status 0 when nothing failed, else 1.
 */
#include "Check.h"

#include <iostream>

namespace {

int failures = 0;

void fail(std::string_view what, const std::source_location &where)
{
    ++failures;
    // The location comes from the caller's default argument in the header, so the printed line is
    // the check's own, not this helper's.
    std::cerr << where.file_name() << ':' << where.line() << ": FAILED: " << what << '\n';
}

} // namespace

void expect(bool ok, std::string_view what, std::source_location where)
{
    if (!ok)
        fail(what, where);
}

void expectEqual(const std::string &actual, const std::string &expected, std::string_view what,
                 std::source_location where)
{
    if (actual != expected) {
        fail(what, where);
        std::cerr << "    expected: [" << expected << "]\n    actual:   [" << actual << "]\n";
    }
}

void expectContains(const std::string &text, const std::string &part, std::string_view what,
                    std::source_location where)
{
    if (text.find(part) == std::string::npos) {
        fail(what, where);
        std::cerr << "    missing: [" << part << "]\n    in:\n" << text << '\n';
    }
}

int finish()
{
    return failures == 0 ? 0 : 1;
}
