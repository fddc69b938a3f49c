#include "cli/RunWriter.h"

#include "batch/OutputNames.h"
#include "batch/WriteFailure.h"
#include "cli/ResizeRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

void printLine(FILE *stream, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void report(const std::string &text)
{
    printLine(stderr, "pictavo-resize: " + text);
}

// "a/IMG_01.jpg: out/IMG_01.jpg is 612 KB, over the 500 KB limit even at
// quality 1"; KB are of 1024 bytes, rounded up, so that a file one byte over
// never reads as within.
std::string overLimitText(const RunInput &input, const std::filesystem::path &target, size_t bytes,
                          const OutputSettings &output)
{
    const std::string why = formatFacts(output.format).usesQuality
                                ? " even at quality 1"
                                : " (" + std::string(formatFacts(output.format).name) + " is lossless)";
    return input.path.native() + ": " + target.native() + " is " + std::to_string((bytes + 1023) / 1024)
           + " KB, over the " + std::to_string(output.maxKilobytes) + " KB limit" + why;
}

std::vector<std::filesystem::path> pathsOf(const std::vector<RunInput> &inputs)
{
    std::vector<std::filesystem::path> paths;
    paths.reserve(inputs.size());
    for (const RunInput &input : inputs)
        paths.push_back(input.path);
    return paths;
}

std::vector<std::filesystem::path> subfoldersOf(const std::vector<RunInput> &inputs)
{
    std::vector<std::filesystem::path> subfolders;
    subfolders.reserve(inputs.size());
    for (const RunInput &input : inputs)
        subfolders.push_back(input.subfolder);
    return subfolders;
}

// "12 written, 3 skipped, 1 failed"; a dry run has "12 to write".
std::string summaryText(int written, int skipped, int failed, bool dryRun)
{
    return std::to_string(written) + (dryRun ? " to write, " : " written, ") + std::to_string(skipped) + " skipped, "
           + std::to_string(failed) + " failed";
}

// The empty text, or why the output folder cannot be made.
std::string makeFolder(const std::filesystem::path &folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return {};
    std::filesystem::create_directories(folder, error);
    return error ? folder.native() + ": cannot make the output folder: " + error.message() : std::string();
}

// The command never asks: its one answer holds for the whole run.
ReplaceAnswer noQuestion()
{
    return ReplaceAnswer::DontReplace;
}

} // namespace

RunWriter::RunWriter(const CliOptions &options, const std::vector<RunInput> &all, size_t count)
    : options_(options),
      places_(options.placement, options.outputDir, pathsOf(all), subfoldersOf(all)),
      progressShown_(!options.quiet && isatty(STDERR_FILENO)),
      count_(count),
      extension_(formatFacts(options.output.format).extension),
      existing_(options.onExists)
{
}

void RunWriter::showProgress(size_t done)
{
    if (progressShown_)
        std::fprintf(stderr, "\r\033[K%zu / %zu", done, count_);
}

// Clears the progress line before any other text goes to the terminal.
void RunWriter::clearProgress()
{
    if (progressShown_)
        std::fputs("\r\033[K", stderr);
}

void RunWriter::take(const RunInput &input, const Outcome &outcome)
{
    if (!outcome.error.empty()) {
        refuse(input, outcome);
        return;
    }
    // Numbers go to the pictures in list order, as in the window, where
    // only pictures are rows; shards number by place in the whole list,
    // so that no two machines give out the same number.
    const int number = options_.shardCount > 1 ? int(input.position) : accepted_;
    ++accepted_;
    const std::string rowName = options_.renameBase
                                    ? renamedRowName(*options_.renameBase, options_.separator, number, options_.digits)
                                    : rowNameOf(input.path);
    const std::filesystem::path folder = places_.folderOf(input.position);
    const std::filesystem::path asked = folder / outputFileName(rowName, options_.suffix, extension_);
    if (isRefusedName(rowName + options_.suffix)) {
        fail(input.path.native() + ": refused name " + asked.native());
        return;
    }
    const RunNames::Name name = places_.give(input.position, rowName, options_.suffix, extension_);
    const std::filesystem::path target = folder / name.fileName;
    if (name.numbered)
        note(input.path.native() + ": named " + target.native()
             + (name.askedIsSource ? ", since " + asked.native() + " is another input"
                                   : ", since an earlier input took " + asked.native()));
    if (!options_.dryRun) {
        write(input, outcome, target, name.ownSource, name.ownSource && targetExists(target));
        return;
    }
    const TargetAction action =
        targetExists(target) ? existing_.decide(name.ownSource, noQuestion) : TargetAction::Replace;
    if (action != TargetAction::Replace) {
        meetExistingTarget(target, action);
    } else {
        ++tally_.written;
        printOut(input.path.native() + " -> " + target.native() + " (" + std::to_string(outcome.size.width) + " x "
                 + std::to_string(outcome.size.height) + ")");
    }
}

int RunWriter::finish(int signal)
{
    clearProgress();
    if (!options_.quiet)
        report(summaryText(tally_.written, tally_.skipped, tally_.failed, options_.dryRun));
    if (signal)
        return 128 + signal;
    if (tally_.failed > 0 || stopped_)
        return exitSomeFailed;
    return overLimit_ > 0 ? exitOverLimit : exitAllWritten;
}

// A folder's file that is not a picture is passed over, as the window
// passes it over; a file named as an input has to be one.
void RunWriter::refuse(const RunInput &input, const Outcome &outcome)
{
    if (outcome.notAPicture && input.inFolder) {
        ++tally_.skipped;
        if (options_.verbose)
            note(input.path.native() + ": not a picture, skipped");
        return;
    }
    fail(input.path.native() + ": " + outcome.error);
}

void RunWriter::write(const RunInput &input, const Outcome &outcome, const std::filesystem::path &target,
                      bool ownSource, bool replacesSource)
{
    // Made at the first file, so that a run that writes nothing leaves
    // no empty folder behind.
    if (!folderMade_ && !options_.outputDir.empty()) {
        if (const std::string error = makeFolder(options_.outputDir); !error.empty()) {
            fail(error);
            stopped_ = true;
            return;
        }
        folderMade_ = true;
    }
    if (const std::string error = places_.makeFolder(input.position); !error.empty()) {
        fail(input.path.native() + ": cannot write " + target.native() + ": " + error);
        return;
    }
    FileWrite written;
    const TargetWrite result = writeTarget(target, ownSource, existing_, noQuestion, [&] { return outcome.file; }, written);
    if (result == TargetWrite::Kept || result == TargetWrite::Stopped) {
        meetExistingTarget(target, result == TargetWrite::Kept ? TargetAction::Keep : TargetAction::Stop);
        return;
    }
    if (result == TargetWrite::Failed) {
        fail(input.path.native() + ": cannot write " + target.native() + ": " + written.reason);
        if (failsEveryLaterWrite(written.error)) {
            const std::filesystem::path &there = options_.outputDir.empty() ? target.parent_path() : options_.outputDir;
            note(there.native() + ": stopped, since no later file can be written there either");
            stopped_ = true;
        }
        return;
    }
    ++tally_.written;
    // The file is written all the same: its dates are only noted.
    if (const std::string error = places_.finishWritten(input.position, target); !error.empty())
        note(target.native() + ": " + error);
    if (replacesSource)
        note(input.path.native() + ": replaced by its resized copy");
    if (!options_.quiet)
        printOut(target.native());
    if (!outcome.fits) {
        note(overLimitText(input, target, outcome.file.bytes.size(), options_.output));
        ++overLimit_;
    }
}

void RunWriter::meetExistingTarget(const std::filesystem::path &target, TargetAction action)
{
    ++tally_.skipped;
    if (action == TargetAction::Stop) {
        note(target.native() + " exists, stopped");
        stopped_ = true;
    } else if (!options_.quiet) {
        note(target.native() + " exists, skipped");
    }
}

void RunWriter::fail(const std::string &text)
{
    ++tally_.failed;
    note(text);
}

void RunWriter::note(const std::string &text)
{
    clearProgress();
    report(text);
}

void RunWriter::printOut(const std::string &text)
{
    clearProgress();
    printLine(stdout, text);
}
