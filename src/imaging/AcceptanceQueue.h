#pragma once

#include "imaging/Picture.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <optional>
#include <vector>

// Checks a run of files with acceptPicture, a few files ahead of the one
// asked for, on other cores: a loop over a folder then overlaps the decoding
// of its files while it still takes their answers one by one, in order.
class AcceptanceQueue {
public:
    // An absent file is answered with no picture and not opened.
    explicit AcceptanceQueue(std::vector<std::optional<std::filesystem::path>> files);
    // Waits for the checks still running.
    ~AcceptanceQueue();

    // True when the next file's answer is there, waiting at most `wait`.
    bool waitForNext(std::chrono::milliseconds wait) const;
    // The answer for the next file: the picture, or no picture.
    Picture next();

private:
    void startChecks();

    std::vector<std::optional<std::filesystem::path>> files_;
    size_t started_ = 0;
    std::deque<std::future<Picture>> running_;
    size_t ahead_;
};
