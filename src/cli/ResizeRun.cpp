#include "cli/ResizeRun.h"

#include "batch/OrderedAhead.h"
#include "batch/RowPreparation.h"
#include "batch/SourceReading.h"
#include "cli/Inputs.h"
#include "cli/RunWriter.h"

#include <chrono>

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

// Nothing when the input's decode gave way, to be tried again.
std::optional<Outcome> resizeInput(const RunInput &input, const CliOptions &options, const DecodeCancel &cancel,
                                   WhenNoRoom whenNoRoom)
{
    if (!input.error.empty())
        return Outcome{input.error, {}};
    const PreparedRow row =
        prepareRow(input.path, options.quarterTurns, options.output,
                   options.dryRun ? RowPreparation::Check : RowPreparation::CheckAndRender, cancel, whenNoRoom);
    if (row.gaveWay)
        return std::nullopt;
    if (row.source.isNull()) {
        if (const int error = sourceReadError(input.path))
            return Outcome{cannotReadText(error), {}};
        return Outcome{verdictText(row.verdict), {}, true, row.verdict == FileVerdict::NotAPicture};
    }
    if (row.stopped)
        return Outcome{"stopped", {}};
    Outcome outcome;
    outcome.size = row.output.size();
    if (row.damaged) {
        outcome.error = failureText(input, "damaged");
    } else if (!options.dryRun) {
        if (row.render.picture.isNull()) {
            outcome.file.error = row.render.error;
        } else {
            outcome.file = row.file.file;
            outcome.fits = row.file.fits;
        }
    }
    if (cancel.isCancelled())
        outcome.error = "stopped";
    if (outcome.error.empty() && !outcome.file.error.empty())
        outcome.error = "cannot resize: " + outcome.file.error;
    return outcome;
}

} // namespace

int runResize(const CliOptions &options, const std::atomic<int> &interrupted)
{
    const std::vector<RunInput> all = gatherInputs(options);
    const std::vector<RunInput> inputs = options.shardCount > 1 ? shardShare(all, options) : all;
    // Every input counts as a source not to be replaced, also those of other
    // shards and those that fail.
    RunWriter writer(options, all, inputs.size());
    // Workers stay a few inputs ahead of the writer, so that what waits is
    // small. They hold copies: a worker may end after the run.
    OrderedAhead<Outcome> outcomes(inputs.size(), size_t(options.jobs), size_t(options.jobs) * 8,
                                   [inputs, options](size_t index, const DecodeCancel &cancel, WhenNoRoom whenNoRoom) {
                                       return resizeInput(inputs[index], options, cancel, whenNoRoom);
                                   });
    for (size_t i = 0; i < inputs.size() && !writer.stopped() && !interrupted.load(); ++i) {
        writer.showProgress(i);
        while (!outcomes.waitForNext(std::chrono::milliseconds(50)) && !interrupted.load()) {
        }
        if (interrupted.load())
            break;
        writer.take(inputs[i], outcomes.next());
    }
    // The files being decoded are closed before the counts are told.
    outcomes.finish();
    return writer.finish(interrupted.load());
}
