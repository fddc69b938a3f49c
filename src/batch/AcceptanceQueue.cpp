#include "batch/AcceptanceQueue.h"

#include "imaging/DecodeBudget.h"
#include "imaging/DecodeCancel.h"
#include "imaging/DecodeLimits.h"
#include "imaging/Decoding.h"
#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "imaging/Render.h"

#include <algorithm>
#include <thread>

namespace {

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
    : files_(std::make_shared<const std::vector<std::optional<std::filesystem::path>>>(std::move(files)))
    , checks_(files_->size(), std::max(1u, std::thread::hardware_concurrency()),
              std::max(1u, std::thread::hardware_concurrency()),
              [files = files_, render = std::move(render)](size_t index, const DecodeCancel &cancel) {
                  const std::optional<std::filesystem::path> &file = (*files)[index];
                  return file ? check(*file, cancel, render) : CheckedPicture{};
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
