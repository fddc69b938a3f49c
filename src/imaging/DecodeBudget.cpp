#include "imaging/DecodeBudget.h"

#include "imaging/DecodeCancel.h"
#include "imaging/DecodeLimits.h"

DecodeBudget &DecodeBudget::shared()
{
    static DecodeBudget budget;
    return budget;
}

DecodeBudget::DecodeBudget()
    : sideBySideBytes_(sideBySideDecodeBytes)
{
}

void DecodeBudget::setSideBySideBytes(int64_t bytes)
{
    const std::lock_guard lock(mutex_);
    sideBySideBytes_ = bytes;
    changed_.notify_all();
}

bool DecodeBudget::enter(int64_t bytes, const DecodeCancel &cancel)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return cancel.isCancelled() || decoding_ == 0 || used_ + bytes <= sideBySideBytes_; });
    if (cancel.isCancelled())
        return false;
    ++decoding_;
    used_ += bytes;
    return true;
}

void DecodeBudget::leave(int64_t bytes)
{
    const std::lock_guard lock(mutex_);
    --decoding_;
    used_ -= bytes;
    changed_.notify_all();
}

void DecodeBudget::wake()
{
    const std::lock_guard lock(mutex_);
    changed_.notify_all();
}
