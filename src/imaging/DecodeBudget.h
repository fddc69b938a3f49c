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
