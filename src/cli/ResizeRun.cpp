#include "cli/ResizeRun.h"

#include "batch/OutputNames.h"
#include "batch/RunNames.h"
#include "batch/SourceReading.h"
#include "batch/WriteFailure.h"
#include "cli/Inputs.h"
#include "imaging/DecodeBudget.h"
#include "imaging/DecodeCancel.h"
#include "imaging/Decoding.h"
#include "imaging/RenderAhead.h"
#include "imaging/ReplaceFile.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// What the workers made of one input, for the writer to take in list order.
struct Outcome {
    std::string error; // why the input is not written
    EncodedFile file;  // empty in a dry run
    bool fits = true;  // false: over the size limit even at the lowest quality
};

std::string verdictText(FileVerdict verdict)
{
    switch (verdict) {
    case FileVerdict::Picture:
        return {};
    case FileVerdict::NotAPicture:
        return "not a picture";
    case FileVerdict::TooLarge:
        return "too large";
    case FileVerdict::Damaged:
        return "damaged";
    }
    return "damaged";
}

// A source removed or made unreadable after it was listed cannot be read,
// whatever its decode made of it.
std::string failureText(const RunInput &input, const std::string &decodeFailure)
{
    if (const int error = sourceReadError(input.path))
        return cannotReadText(error);
    return decodeFailure;
}

Outcome resizeInput(const RunInput &input, const CliOptions &options, const DecodeCancel &cancel)
{
    if (!input.error.empty())
        return {input.error, {}};
    FileVerdict verdict = FileVerdict::NotAPicture;
    Picture picture = Picture::fromFile(input.path, &verdict);
    if (picture.isNull())
        return {failureText(input, verdictText(verdict)), {}};
    for (int turn = 0; turn < options.quarterTurns; ++turn)
        picture = picture.quarterTurned();
    // The check and the render hold their memory in turn; the larger share
    // waits until it fits beside the other jobs' shares.
    const PixelSize output = rowOutputSize(picture, options.output.sizeRule);
    const int64_t bytes = std::max(picture.source().workingBytes, renderWorkingBytes(picture, output));
    if (!DecodeBudget::shared().enter(bytes, cancel))
        return {"stopped", {}};
    Outcome outcome;
    if (options.dryRun) {
        if (!decodesWhole(picture, &cancel))
            outcome.error = failureText(input, "damaged");
    } else {
        // The render's own decode is the check wherever it reads all of the data.
        const bool keepAlpha = formatFacts(options.output.format).keepsAlpha;
        const CheckedRender checked = checkAndRender(picture, output, options.output.brightness, &cancel, keepAlpha);
        if (!checked.decodesWhole) {
            outcome.error = failureText(input, "damaged");
        } else {
            const RenderResult rendered = checked.render.picture.isNull()
                                              ? renderUncached(picture, output, options.output.brightness, &cancel, keepAlpha)
                                              : checked.render;
            if (rendered.picture.isNull()) {
                outcome.file.error = rendered.error;
            } else {
                RowFile file = encodeRowFile(rendered.picture, picture, options.output);
                outcome.file = std::move(file.file);
                outcome.fits = file.fits;
            }
        }
    }
    DecodeBudget::shared().leave(bytes);
    if (cancel.isCancelled())
        outcome.error = "stopped";
    if (outcome.error.empty() && !outcome.file.error.empty())
        outcome.error = "cannot resize: " + outcome.file.error;
    return outcome;
}

// Results come back in any order and are taken in list order; workers stay
// at most a few inputs ahead of the writer, so that what waits is small.
class Pipeline {
public:
    Pipeline(const std::vector<RunInput> &inputs, const CliOptions &options)
        : inputs_(inputs), options_(options), outcomes_(inputs.size()), ahead_(size_t(options.jobs) * 2)
    {
        for (int i = 0; i < options.jobs; ++i)
            workers_.emplace_back([this] { work(); });
    }

    ~Pipeline()
    {
        stop();
        for (std::thread &worker : workers_)
            worker.join();
    }

    // The outcome of input `index`, once it is there; nothing when `interrupted`
    // is set meanwhile.
    std::optional<Outcome> take(size_t index, const std::atomic<int> &interrupted)
    {
        std::unique_lock lock(mutex_);
        while (!outcomes_[index]) {
            if (interrupted.load())
                return std::nullopt;
            changed_.wait_for(lock, std::chrono::milliseconds(50));
        }
        Outcome outcome = std::move(*outcomes_[index]);
        outcomes_[index].reset();
        taken_ = index + 1;
        changed_.notify_all();
        return outcome;
    }

    // Cancels the decodes under way and starts no more.
    void stop()
    {
        cancel_.cancel();
        DecodeBudget::shared().wake();
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    void work()
    {
        for (;;) {
            size_t index = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stopped_ || next_ >= inputs_.size() || next_ < taken_ + ahead_; });
                if (stopped_ || next_ >= inputs_.size())
                    return;
                index = next_++;
            }
            Outcome outcome = resizeInput(inputs_[index], options_, cancel_);
            const std::lock_guard lock(mutex_);
            outcomes_[index] = std::move(outcome);
            changed_.notify_all();
        }
    }

    const std::vector<RunInput> &inputs_;
    const CliOptions &options_;
    std::vector<std::optional<Outcome>> outcomes_;
    const size_t ahead_;
    DecodeCancel cancel_;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t next_ = 0;
    size_t taken_ = 0;
    bool stopped_ = false;
    std::vector<std::thread> workers_;
};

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

// One line on a terminal, rewritten as the run goes on.
class Progress {
public:
    Progress(bool shown, size_t count) : shown_(shown), count_(count) {}
    void show(size_t done)
    {
        if (shown_)
            std::fprintf(stderr, "\r\033[K%zu / %zu", done, count_);
    }
    // Clears the line before any other text goes to the terminal.
    void clear()
    {
        if (shown_)
            std::fputs("\r\033[K", stderr);
    }

private:
    bool shown_;
    size_t count_;
};

// What the run does with a target that is there: true to go on to the next
// input, false to stop the run.
bool meetExistingTarget(const std::filesystem::path &target, const CliOptions &options,
                        const std::function<void(const std::string &)> &note)
{
    if (options.onExists == OnExists::Stop) {
        note(target.native() + " exists, stopped");
        return false;
    }
    if (!options.quiet)
        note(target.native() + " exists, skipped");
    return true;
}

std::vector<std::filesystem::path> pathsOf(const std::vector<RunInput> &inputs)
{
    std::vector<std::filesystem::path> paths;
    paths.reserve(inputs.size());
    for (const RunInput &input : inputs)
        paths.push_back(input.path);
    return paths;
}

} // namespace

int runResize(const CliOptions &options, const std::atomic<int> &interrupted)
{
    std::error_code error;
    if (!options.dryRun && !std::filesystem::is_directory(options.outputDir, error)) {
        std::filesystem::create_directories(options.outputDir, error);
        if (error) {
            report(options.outputDir.native() + ": cannot make the output folder: " + error.message());
            return exitSomeFailed;
        }
    }
    if (!options.dryRun)
        removeLeftoverFiles(options.outputDir);
    const std::vector<RunInput> all = gatherInputs(options);
    // Every input counts as a source not to be replaced, also those of other
    // shards and those that fail.
    RunNames names(options.outputDir, pathsOf(all));
    const std::vector<RunInput> inputs = options.shardCount > 1 ? shardShare(all, options) : all;
    Progress progress(!options.quiet && isatty(STDERR_FILENO), inputs.size());
    const auto note = [&progress](const std::string &text) {
        progress.clear();
        report(text);
    };

    int failed = 0;
    int accepted = 0;
    bool stopped = false;
    int overLimit = 0;
    const std::string_view extension = formatFacts(options.output.format).extension;
    const IfTargetExists ifExists =
        options.onExists == OnExists::Replace ? IfTargetExists::Replace : IfTargetExists::Keep;
    Pipeline pipeline(inputs, options);
    for (size_t i = 0; i < inputs.size() && !stopped && !interrupted.load(); ++i) {
        progress.show(i);
        std::optional<Outcome> outcome = pipeline.take(i, interrupted);
        if (!outcome)
            break;
        const RunInput &input = inputs[i];
        if (!outcome->error.empty()) {
            note(input.path.native() + ": " + outcome->error);
            ++failed;
            continue;
        }
        // Numbers go to the pictures in list order, as in the window, where
        // only pictures are rows; shards number by place in the whole list,
        // so that no two machines give out the same number.
        const int number = options.shardCount > 1 ? int(input.position) : accepted;
        ++accepted;
        const std::string rowName = options.renameBase
                                        ? renamedRowName(*options.renameBase, options.separator, number, options.digits)
                                        : rowNameOf(input.path);
        const std::filesystem::path asked = options.outputDir / outputFileName(rowName, options.suffix, extension);
        if (isRefusedName(rowName + options.suffix)) {
            note(input.path.native() + ": refused name " + asked.native());
            ++failed;
            continue;
        }
        const RunNames::Name name = names.give(input.position, rowName, options.suffix, extension);
        const std::filesystem::path target = options.outputDir / name.fileName;
        if (name.numbered)
            note(input.path.native() + ": named " + target.native()
                 + (name.askedIsSource ? ", since " + asked.native() + " is another input"
                                       : ", since an earlier input took " + asked.native()));
        const bool existed = targetExists(target);
        if (existed && ifExists == IfTargetExists::Keep) {
            stopped = !meetExistingTarget(target, options, note);
            continue;
        }
        if (options.dryRun) {
            progress.clear();
            printLine(stdout, input.path.native() + " -> " + target.native());
            continue;
        }
        const FileWrite written = writeFile(target, {outcome->file.bytes}, ifExists);
        if (written.error == EEXIST) {
            // It came there after the look above.
            stopped = !meetExistingTarget(target, options, note);
            continue;
        }
        if (written.error != 0) {
            note(input.path.native() + ": cannot write " + target.native() + ": " + written.reason);
            ++failed;
            if (failsEveryLaterWrite(written.error)) {
                note(options.outputDir.native() + ": stopped, since no later file can be written there either");
                stopped = true;
            }
            continue;
        }
        if (name.ownSource && existed)
            note(input.path.native() + ": replaced by its resized copy");
        if (!options.quiet) {
            progress.clear();
            printLine(stdout, target.native());
        }
        if (!outcome->fits) {
            note(overLimitText(input, target, outcome->file.bytes.size(), options.output));
            ++overLimit;
        }
    }
    pipeline.stop();
    progress.clear();
    if (const int signal = interrupted.load())
        return 128 + signal;
    if (failed > 0 || stopped)
        return exitSomeFailed;
    return overLimit > 0 ? exitOverLimit : exitAllWritten;
}
