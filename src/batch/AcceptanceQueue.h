#pragma once

#include "batch/OrderedAhead.h"
#include "batch/RowOutput.h"
#include "imaging/Decoding.h"
#include "imaging/Picture.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A file's answer: its picture, or no picture and why; for a picture, also
// whether it carries EXIF entries ("yes" or "no"), read on the same worker.
struct CheckedFile {
    Picture picture;
    FileVerdict verdict = FileVerdict::NotAPicture;
    std::string exif;
};

// Checks a run of files as acceptPicture does, a few files ahead of the one
// asked for, on other cores: a loop over a folder then overlaps the decoding
// of its files while it still takes their answers one by one, in order.
// Checks run side by side only as far as their memory, estimated from each
// file's header, fits sideBySideDecodeBytes together, across every queue of the
// process; one always runs.
class AcceptanceQueue {
public:
    // An absent file is answered with no picture and not opened. With
    // `keepAt` (plain JPEG settings), the files that pass are also rendered
    // and kept as their files, as far as the kept renders' budget allows,
    // where the render's decode is the check.
    explicit AcceptanceQueue(std::vector<std::optional<std::filesystem::path>> files,
                             std::optional<OutputSettings> keepAt = std::nullopt);
    // Cancels the checks still running and does not wait for them: they end
    // on their own, holding their share of the budget until then.
    ~AcceptanceQueue();
    AcceptanceQueue(const AcceptanceQueue &) = delete;
    AcceptanceQueue &operator=(const AcceptanceQueue &) = delete;

    // True when the next file's answer is there, waiting at most `wait`.
    bool waitForNext(std::chrono::milliseconds wait) const;
    // The answer for the next file.
    CheckedFile next();

    // Offers the render of the run's last file, when it was answered with a
    // picture rendered to be kept, to the viewer (OfferedRenders.h): the row
    // that adding selects last shows without a decode of its own.
    void offerLastRender() const;

    // Safe on any thread, the user-interface thread while another waits in
    // waitForNext say. From then on every answer is no picture, given at
    // once; the checks under way stop at their next tile of pixels.
    void cancel();

private:
    struct Answer {
        CheckedFile checked;
        OutputShape output{};
        Picture render; // made to be kept; null otherwise
    };
    // Nothing when the file's decode gave way, to be tried again.
    static std::optional<Answer> check(const std::filesystem::path &file, const DecodeCancel &cancel,
                                       WhenNoRoom whenNoRoom, const std::optional<OutputSettings> &keepAt,
                                       bool offers);

    // Shared with the checks, which may outlive the queue.
    const std::shared_ptr<const std::vector<std::optional<std::filesystem::path>>> files_;
    const std::optional<OutputSettings> keepAt_;
    OrderedAhead<Answer> checks_;
    Answer lastRendered_;
};
