#include "batch/AcceptanceQueue.h"

#include "imaging/DecodeBudget.h"
#include "imaging/DecodeCancel.h"
#include "imaging/DecodeLimits.h"
#include "imaging/Decoding.h"
#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "imaging/Render.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

// Checks whose queue is gone, still ending after a cancel; the process waits
// for them only when it exits.
void keepUntilDone(std::deque<std::future<CheckedPicture>> &checks)
{
    // Made first, so that the budget outlives the checks waited for at exit.
    DecodeBudget::shared();
    static std::mutex mutex;
    static std::vector<std::future<CheckedPicture>> ending;
    const std::lock_guard lock(mutex);
    std::erase_if(ending, [](const std::future<CheckedPicture> &check) {
        return check.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    for (std::future<CheckedPicture> &check : checks)
        ending.push_back(std::move(check));
}

// Checks the file, rendering it on the way where the render's decode is the
// check, and keeps that render.
bool checkAndKeep(const Picture &picture, PixelSize output, const RenderRequest &request, const DecodeCancel &cancel)
{
    const CheckedRender checked = checkAndRender(picture, output, request.brightness, &cancel);
    if (checked.decodesWhole && !checked.render.picture.isNull()) {
        const EncodedFile jpeg = encodeJpeg(checked.render.picture, request.encoding.quality, request.encoding.dotsPerInch);
        if (jpeg.error.empty())
            keepRender(picture, output, request.brightness, request.encoding, jpeg.bytes);
    }
    return checked.decodesWhole;
}

CheckedPicture check(const std::filesystem::path &file, const DecodeCancel &cancel,
                     const std::optional<RenderRequest> &request)
{
    // The header alone tells the memory the decode will hold.
    FileVerdict verdict = FileVerdict::NotAPicture;
    Picture picture = Picture::fromFile(file, &verdict);
    if (picture.isNull())
        return {{}, verdict};
    const PixelSize output = request ? outputSize(picture.size(), request->rule) : PixelSize{};
    const int64_t renderBytes = request && keptRenderFits() ? renderWorkingBytes(picture, output) : -1;
    const int64_t bytes = std::max(picture.source().workingBytes, renderBytes);
    const DecodeShare share(bytes, cancel);
    if (!share.entered())
        return {{}, FileVerdict::Damaged};
    const bool whole = renderBytes >= 0 ? checkAndKeep(picture, output, *request, cancel) : decodesWhole(picture, &cancel);
    if (!whole || cancel.isCancelled())
        return {{}, FileVerdict::Damaged};
    return {picture, FileVerdict::Picture};
}

} // namespace

AcceptanceQueue::AcceptanceQueue(std::vector<std::optional<std::filesystem::path>> files,
                                 std::optional<RenderRequest> render)
    : files_(std::move(files))
    , ahead_(std::max(1u, std::thread::hardware_concurrency()))
    , cancel_(std::make_shared<DecodeCancel>())
    , render_(std::move(render))
{
    startChecks();
}

AcceptanceQueue::~AcceptanceQueue()
{
    cancel();
    keepUntilDone(running_);
    releaseFreedMemory();
}

void AcceptanceQueue::cancel()
{
    cancel_->cancel();
    DecodeBudget::shared().wake();
}

void AcceptanceQueue::startChecks()
{
    while (running_.size() < ahead_ && started_ < files_.size()) {
        const std::optional<std::filesystem::path> &file = files_[started_++];
        if (file && !cancel_->isCancelled()) {
            // The check shares the cancel, not the queue, so that it may outlive the queue.
            running_.push_back(std::async(std::launch::async, [path = *file, cancel = cancel_, render = render_] {
                return check(path, *cancel, render);
            }));
        } else {
            std::promise<CheckedPicture> none;
            none.set_value({});
            running_.push_back(none.get_future());
        }
    }
}

bool AcceptanceQueue::waitForNext(std::chrono::milliseconds wait) const
{
    return running_.empty() || cancel_->isCancelled()
           || running_.front().wait_for(wait) == std::future_status::ready;
}

CheckedPicture AcceptanceQueue::next()
{
    // Once cancelled, the answer comes without waiting for the check.
    if (running_.empty() || cancel_->isCancelled())
        return {};
    CheckedPicture checked = running_.front().get();
    running_.pop_front();
    startChecks();
    return checked;
}
