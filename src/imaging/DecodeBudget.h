#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class DecodeCancel;

// The memory of the decodes running in this process, whoever runs them: a
// decode waits until its share fits next to the others within the
// side-by-side bytes, sideBySideDecodeBytes (DecodeLimits.h) unless the
// process sets another. One always runs, whatever its share.
class DecodeBudget {
public:
    static DecodeBudget &shared();

    // For a process that holds little else, so that its decodes may take
    // more of its memory.
    void setSideBySideBytes(int64_t bytes);

    // False when `cancel` was cancelled while it waited.
    bool enter(int64_t bytes, const DecodeCancel &cancel);
    void leave(int64_t bytes);
    // Lets the decodes waiting see that they were cancelled.
    void wake();

private:
    DecodeBudget();

    std::mutex mutex_;
    std::condition_variable changed_;
    int64_t sideBySideBytes_;
    int64_t used_ = 0;
    int decoding_ = 0;
};

// One decode's share of the shared budget, given back however the decode
// ends: an exception that skipped the return would leave the share taken,
// and every later decode that does not fit beside it waiting for ever.
class DecodeShare {
public:
    // Waits for the share; entered() is false when `cancel` ended the wait.
    DecodeShare(int64_t bytes, const DecodeCancel &cancel)
        : bytes_(bytes), entered_(DecodeBudget::shared().enter(bytes, cancel))
    {
    }
    ~DecodeShare()
    {
        if (entered_)
            DecodeBudget::shared().leave(bytes_);
    }
    DecodeShare(const DecodeShare &) = delete;
    DecodeShare &operator=(const DecodeShare &) = delete;

    bool entered() const { return entered_; }

private:
    int64_t bytes_;
    bool entered_;
};
