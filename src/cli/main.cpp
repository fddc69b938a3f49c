// pictavo-resize: the window's batch run from the command line, writing the
// same files for the same sources and settings, with no display.

#include "Version.h"
#include "cli/CliOptions.h"
#include "cli/PresetList.h"
#include "cli/ResizeRun.h"
#include "imaging/Imaging.h"

#include <glib.h>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<int> interrupted{0};

void noteSignal(int signal)
{
    interrupted.store(signal);
}

// Ctrl+C, or a job manager's stop, lets the files being written finish.
void catchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void ignoreLibraryWarning(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

// Each file's problem is reported in one line of our own; the image
// library's warnings about the same damaged or stopped decode would add
// lines of their own that name no file.
void silenceLibraryWarnings()
{
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, ignoreLibraryWarning, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    const ParsedCommandLine parsed = parseCommandLine(argc, argv, storedPrefsPath());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pictavo-resize: %s\nTry 'pictavo-resize --help' for more information.\n",
                     parsed.error.c_str());
        return exitWrongCommandLine;
    }
    if (!parsed.settingsError.empty()) {
        std::fprintf(stderr, "pictavo-resize: %s\n", parsed.settingsError.c_str());
        return exitWrongCommandLine;
    }
    if (parsed.options.action == CliOptions::Action::Help) {
        std::fputs(usageText().c_str(), stdout);
        return exitAllWritten;
    }
    if (parsed.options.action == CliOptions::Action::Version) {
        std::puts("pictavo-resize " PICTAVO_VERSION);
        return exitAllWritten;
    }
    if (parsed.options.action == CliOptions::Action::ListPresets) {
        std::vector<std::string> notices;
        const std::string list = presetList(notices);
        for (const std::string &notice : notices)
            std::fprintf(stderr, "pictavo-resize: %s\n", notice.c_str());
        std::fputs(list.c_str(), stdout);
        return exitAllWritten;
    }
    if (!parsed.settingsNotice.empty())
        std::fprintf(stderr, "pictavo-resize: %s\n", parsed.settingsNotice.c_str());
    for (const std::string &notice : parsed.presetNotices)
        std::fprintf(stderr, "pictavo-resize: %s\n", notice.c_str());
    catchStopSignals();
    silenceLibraryWarnings();
    if (!startImaging()) {
        std::fputs("pictavo-resize: the image library cannot start\n", stderr);
        return exitSomeFailed;
    }
    return runResize(parsed.options, interrupted);
}
