#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class DecodeCancel;

// The memory of the decodes running in this process, whoever runs them: a
// decode waits until its share fits next to the others within the
// side-by-side bytes, sideBySideDecodeBytes (DecodeLimits.h). One always
// runs, whatever its share.
class DecodeBudget {
public:
    static DecodeBudget &shared();

    // False when `cancel` was cancelled while it waited.
    bool enter(int64_t bytes, const DecodeCancel &cancel);
    // Enters only when the decode fits beside those running now and none is
    // waiting.
    bool tryEnter(int64_t bytes);
    void leave(int64_t bytes);
    // Lets the decodes waiting see that they were cancelled.
    void wake();

private:
    DecodeBudget() = default;

    std::mutex mutex_;
    std::condition_variable changed_;
    int64_t used_ = 0;
    int decoding_ = 0;
    int waiting_ = 0;
};

// What a decode that does not fit beside those running does: wait for its
// turn, or give way, so that its worker can decode a smaller file meanwhile
// and come back to it.
enum class WhenNoRoom { Wait, GiveWay };

// One decode's share of the shared budget, given back however the decode
// ends: an exception that skipped the return would leave the share taken,
// and every later decode that does not fit beside it waiting for ever.
class DecodeShare {
public:
    // entered() is false when `cancel` ended the wait, or when the decode
    // gave way.
    DecodeShare(int64_t bytes, const DecodeCancel &cancel, WhenNoRoom whenNoRoom = WhenNoRoom::Wait)
        : bytes_(bytes)
        , entered_(whenNoRoom == WhenNoRoom::Wait ? DecodeBudget::shared().enter(bytes, cancel)
                                                  : DecodeBudget::shared().tryEnter(bytes))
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
