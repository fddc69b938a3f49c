#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

namespace vips {
class VImage;
class VSource;
}

// Stops decodes from another thread, the user's stop key say. Once cancel()
// is called, every evaluation watched by this object fails at its next tile
// of pixels, and one watched later fails at its first.
class DecodeCancel {
public:
    // Safe on any thread, as often as wanted.
    void cancel() { cancelled_->store(true); }
    bool isCancelled() const { return cancelled_->load(); }

    // Makes the evaluation of `image`, and of every image computed from it,
    // fail once cancelled. The image may outlive this object.
    void watch(const vips::VImage &image) const;

    // The file as the library's source, whose reads fail once cancelled: a
    // decoder that reads the whole file in one call stops at its next read.
    // Throws vips::VError when the file cannot be opened.
    vips::VSource open(const std::filesystem::path &path) const;

private:
    // Shared with the images watched, which may be kept after the decode.
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};
