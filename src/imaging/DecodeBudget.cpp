#include "imaging/DecodeBudget.h"

#include "imaging/DecodeCancel.h"
#include "imaging/DecodeLimits.h"

DecodeBudget &DecodeBudget::shared()
{
    static DecodeBudget budget;
    return budget;
}

bool DecodeBudget::enter(int64_t bytes, const DecodeCancel &cancel)
{
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.wait(lock, [&] { return cancel.isCancelled() || decoding_ == 0 || used_ + bytes <= sideBySideDecodeBytes; });
    --waiting_;
    if (cancel.isCancelled())
        return false;
    ++decoding_;
    used_ += bytes;
    return true;
}

bool DecodeBudget::tryEnter(int64_t bytes)
{
    const std::lock_guard lock(mutex_);
    // A decode waiting for room goes first, or a run of smaller ones that
    // fit could keep it waiting for ever.
    if (waiting_ > 0 || (decoding_ != 0 && used_ + bytes > sideBySideDecodeBytes))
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
