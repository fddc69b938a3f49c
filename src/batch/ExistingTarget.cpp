/*
 * Decides what becomes of a target file that is already there, and writes a row's file around that
 * decision. ExistingTargetPolicy keeps answers that last for the rest of a run. writeTarget asks
 * the policy each time it finds or meets an existing target, and the policy calls `ask` only when
 * no lasting answer covers the case.
 */
#include "batch/ExistingTarget.h"

#include <cerrno>

// A standing Replace sets replaceOriginals_ too, so under --on-exists replace no target, original
// or not, is ever asked about.
ExistingTargetPolicy::ExistingTargetPolicy(OnExists standing)
    : replaceAll_(standing == OnExists::Replace)
    , replaceOriginals_(standing == OnExists::Replace)
    , keepAll_(standing == OnExists::Skip)
    , stopAll_(standing == OnExists::Stop)
{
}

TargetAction ExistingTargetPolicy::decide(bool original, const std::function<ReplaceAnswer()> &ask)
{
    if (stopAll_)
        return TargetAction::Stop;
    if (keepAll_)
        return TargetAction::Keep;
    if (replaceAll_ && (!original || replaceOriginals_))
        return TargetAction::Replace;
    switch (ask()) {
    case ReplaceAnswer::Stop:
        return TargetAction::Stop;
    case ReplaceAnswer::DontReplaceAny:
        keepAll_ = true;
        return TargetAction::Keep;
    case ReplaceAnswer::ReplaceAll:
        replaceAll_ = true;
        // Replace all given about a copy leaves replaceOriginals_ false. A later target that is
        // its row's own source then fails the check above and is asked about again.
        replaceOriginals_ = replaceOriginals_ || original;
        return TargetAction::Replace;
    case ReplaceAnswer::DontReplace:
        break;
    }
    return TargetAction::Keep;
}

bool targetExists(const std::filesystem::path &target)
{
    std::error_code error;
    return std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::not_found && !error;
}

TargetWrite writeTarget(const std::filesystem::path &target, bool original, ExistingTargetPolicy &policy,
                        const std::function<ReplaceAnswer()> &ask, const std::function<EncodedFile()> &encode,
                        FileWrite &failure)
{
    bool exists = targetExists(target);
    std::optional<EncodedFile> file;
    for (;;) {
        if (exists) {
            const TargetAction action = policy.decide(original, ask);
            if (action == TargetAction::Stop)
                return TargetWrite::Stopped;
            if (action == TargetAction::Keep)
                return TargetWrite::Kept;
        }
        // The encoding is kept across rounds of the loop, so a target that appears between the
        // look and the write is not encoded twice.
        if (!file) {
            file = encode();
            if (!file->error.empty()) {
                failure = {-1, file->error};
                return TargetWrite::Failed;
            }
        }
        failure = writeFile(target, {file->bytes}, exists ? IfTargetExists::Replace : IfTargetExists::Keep);
        // EEXIST means a file came to the target after targetExists saw none; the next round puts
        // it to the policy like any existing target.
        if (failure.error != EEXIST)
            return failure.error == 0 ? TargetWrite::Written : TargetWrite::Failed;
        exists = true;
    }
}
