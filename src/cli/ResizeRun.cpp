#include "cli/ResizeRun.h"

#include "batch/SourceReading.h"
#include "cli/Inputs.h"
#include "cli/RunWriter.h"
#include "imaging/DecodeBudget.h"
#include "imaging/DecodeCancel.h"
#include "imaging/Decoding.h"
#include "imaging/Render.h"
#include "files/ReplaceFile.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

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
    if (picture.isNull()) {
        if (const int error = sourceReadError(input.path))
            return {cannotReadText(error), {}};
        return {verdictText(verdict), {}, true, verdict == FileVerdict::NotAPicture};
    }
    for (int turn = 0; turn < options.quarterTurns; ++turn)
        picture = picture.quarterTurned();
    // The check and the render hold their memory in turn; the larger share
    // waits until it fits beside the other jobs' shares.
    const PixelSize output = rowOutputSize(picture, options.output.sizeRule);
    const int64_t bytes = std::max(picture.source().workingBytes, renderWorkingBytes(picture, output));
    const DecodeShare share(bytes, cancel);
    if (!share.entered())
        return {"stopped", {}};
    Outcome outcome;
    outcome.size = output;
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

} // namespace

int runResize(const CliOptions &options, const std::atomic<int> &interrupted)
{
    if (!options.dryRun)
        removeLeftoverFiles(options.outputDir);
    const std::vector<RunInput> all = gatherInputs(options);
    const std::vector<RunInput> inputs = options.shardCount > 1 ? shardShare(all, options) : all;
    // Every input counts as a source not to be replaced, also those of other
    // shards and those that fail.
    RunWriter writer(options, all, inputs.size());
    Pipeline pipeline(inputs, options);
    for (size_t i = 0; i < inputs.size() && !writer.stopped() && !interrupted.load(); ++i) {
        writer.showProgress(i);
        const std::optional<Outcome> outcome = pipeline.take(i, interrupted);
        if (!outcome)
            break;
        writer.take(inputs[i], *outcome);
    }
    pipeline.stop();
    return writer.finish(interrupted.load());
}
