#include "batch/AcceptanceQueue.h"

#include "batch/KeptRenders.h"
#include "batch/RowPreparation.h"
#include "imaging/Imaging.h"

#include <algorithm>
#include <thread>

namespace {

// The check, with the render and its file made on the way where they are to
// be kept.
CheckedPicture check(const std::filesystem::path &file, const DecodeCancel &cancel,
                     const std::optional<OutputSettings> &keepAt)
{
    const bool keeps = keepAt && keptRenderFits();
    const PreparedRow row = prepareRow(file, 0, keepAt.value_or(OutputSettings{}),
                                       keeps ? RowPreparation::CheckAndRender : RowPreparation::Check, cancel);
    if (row.source.isNull())
        return {{}, row.verdict};
    if (row.stopped || row.damaged || cancel.isCancelled())
        return {{}, FileVerdict::Damaged};
    if (keeps && !row.render.picture.isNull() && row.file.file.error.empty())
        keepRender(row.source, row.output, keepAt->brightness, {keepAt->quality, outputDotsPerInch},
                   row.file.file.bytes);
    return {row.source, FileVerdict::Picture};
}

} // namespace

AcceptanceQueue::AcceptanceQueue(std::vector<std::optional<std::filesystem::path>> files,
                                 std::optional<OutputSettings> keepAt)
    : files_(std::make_shared<const std::vector<std::optional<std::filesystem::path>>>(std::move(files)))
    , checks_(files_->size(), std::max(1u, std::thread::hardware_concurrency()),
              std::max(1u, std::thread::hardware_concurrency()),
              [files = files_, keepAt = std::move(keepAt)](size_t index, const DecodeCancel &cancel) {
                  const std::optional<std::filesystem::path> &file = (*files)[index];
                  return file ? check(*file, cancel, keepAt) : CheckedPicture{};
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

CheckedPicture AcceptanceQueue::next()
{
    return checks_.next();
}
