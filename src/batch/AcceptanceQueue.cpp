/*
 * Checks a list of candidate files on worker threads and hands back their verdicts through next.
 * Each worker runs check, which prepares the row and, when output settings are given and
 * keptRenderFits allows, also renders it and keeps the render and its file bytes. Only the answer
 * for the last entry holding a path carries rendered pixels; next remembers it so offerLastRender
 * can offer it afterwards. Empty list entries get a default Answer with no work done.
 */
#include "batch/AcceptanceQueue.h"

#include "batch/KeptRenders.h"
#include "batch/OfferedRenders.h"
#include "batch/RowPreparation.h"
#include "imaging/Imaging.h"
#include "metadata/checkEXIF.h"

#include <algorithm>
#include <thread>


// The check, with the render and its file made on the way where they are to
// be kept.
std::optional<AcceptanceQueue::Answer> AcceptanceQueue::check(const std::filesystem::path &file,
                                                              const DecodeCancel &cancel, WhenNoRoom whenNoRoom,
                                                              const std::optional<OutputSettings> &keepAt, bool offers)
{
    // keeps is decided once per call: with no keepAt, or no room for kept renders, the file is
    // only checked.
    const bool keeps = keepAt && keptRenderFits();
    const PreparedRow row = prepareRow(file, 0, keepAt.value_or(OutputSettings{}),
                                       keeps ? RowPreparation::CheckAndRender : RowPreparation::Check, cancel,
                                       whenNoRoom);
    // A row that gave way yields no answer at all rather than a verdict.
    if (row.gaveWay)
        return std::nullopt;
    Answer answer;
    if (row.source.isNull()) {
        answer.checked.verdict = row.verdict;
        return answer;
    }
    // A stop, damage or cancellation after decoding all count as Damaged, so a cancelled check
    // never reports a Picture.
    if (row.stopped || row.damaged || cancel.isCancelled()) {
        answer.checked.verdict = FileVerdict::Damaged;
        return answer;
    }
    answer.checked.picture = row.source;
    answer.checked.verdict = FileVerdict::Picture;
    answer.checked.exif = checkEXIF(file);
    if (keeps && !row.render.picture.isNull() && row.file.file.error.empty()) {
        keepRender(row.source, row.output, keepAt->brightness, {keepAt->quality, outputDotsPerInch},
                   row.file.file.bytes);
        // Only the last file's pixels wait to be offered: the answers done
        // ahead of the one taken would otherwise hold a picture each.
        if (offers) {
            answer.output = row.output;
            answer.render = row.render.picture;
        }
    }
    return answer;
}

namespace {

size_t lastFileIndex(const std::vector<std::optional<std::filesystem::path>> &files)
{
    const auto last = std::find_if(files.rbegin(), files.rend(), [](const auto &file) { return file.has_value(); });
    // Index of the last entry holding a path, or files.size() when there is none, so no index
    // matches. Example: {a, none, b, none} gives rend - last = 3, so index 2.
    return last == files.rend() ? files.size() : size_t(files.rend() - last - 1);
}

} // namespace

AcceptanceQueue::AcceptanceQueue(std::vector<std::optional<std::filesystem::path>> files,
                                 std::optional<OutputSettings> keepAt)
    : files_(std::make_shared<const std::vector<std::optional<std::filesystem::path>>>(std::move(files)))
    , keepAt_(std::move(keepAt))
    , checks_(files_->size(), std::max(1u, std::thread::hardware_concurrency()),
              4 * std::max(1u, std::thread::hardware_concurrency()),
              [files = files_, keepAt = keepAt_, last = lastFileIndex(*files_)](size_t index, const DecodeCancel &cancel,
                                                                                   WhenNoRoom whenNoRoom) {
                  const std::optional<std::filesystem::path> &file = (*files)[index];
                  return file ? check(*file, cancel, whenNoRoom, keepAt, index == last) : Answer{};
              })
{
}

AcceptanceQueue::~AcceptanceQueue()
{
    checks_.cancel();
    releaseFreedMemory();
}

void AcceptanceQueue::cancel()
{
    checks_.cancel();
}

bool AcceptanceQueue::waitForNext(std::chrono::milliseconds wait) const
{
    return checks_.waitForNext(wait);
}

CheckedFile AcceptanceQueue::next()
{
    Answer answer = checks_.next();
    // The answer is copied before its checked part is moved out, so lastRendered_ keeps the
    // picture that offerLastRender passes on.
    if (!answer.render.isNull())
        lastRendered_ = answer;
    return std::move(answer.checked);
}

void AcceptanceQueue::offerLastRender() const
{
    if (keepAt_ && !lastRendered_.render.isNull())
        offerRender(lastRendered_.checked.picture, lastRendered_.output, keepAt_->brightness, false,
                    lastRendered_.render);
}
