#pragma once

#include "imaging/Jpeg.h"
#include "files/ReplaceFile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// What a run does with a target file that is there already, for the whole
// run: the command's --on-exists.
enum class OnExists {
    Skip,    // leave it and go on
    Replace, // replace it, the rows' own originals too
    Stop,    // end the run
};

// An answer to the window's replace question about one target.
enum class ReplaceAnswer {
    DontReplace,    // leave this one
    DontReplaceAny, // leave this one and every later one
    ReplaceAll,     // replace this one and every later one
    Stop,           // end the run
};

enum class TargetAction { Replace, Keep, Stop };

// The one rule for targets that are there, that the window's question and
// the command's --on-exists both answer. An answer that holds for the rest
// of the run is kept; "Replace all" given about another file does not reach
// the rows' own originals: those are asked about in any case.
class ExistingTargetPolicy {
public:
    // Asks about each target until an answer holds for the rest.
    ExistingTargetPolicy() = default;
    // One answer for the whole run, never asking.
    explicit ExistingTargetPolicy(OnExists standing);

    // `original`: the target is the row's own source. `ask` is called only
    // where no earlier answer holds.
    TargetAction decide(bool original, const std::function<ReplaceAnswer()> &ask);

private:
    bool replaceAll_ = false;
    bool replaceOriginals_ = false;
    bool keepAll_ = false;
    bool stopAll_ = false;
};

// A link or any other entry at the target counts, even one that leads nowhere.
bool targetExists(const std::filesystem::path &target);

enum class TargetWrite { Written, Kept, Failed, Stopped };

// Writes a row's file at `target`, made by `encode` only when it is to be
// written. A file there, also one that comes there between the look and the
// write, goes to the policy; only a Replace replaces. `failure` tells why a
// write failed.
TargetWrite writeTarget(const std::filesystem::path &target, bool original, ExistingTargetPolicy &policy,
                        const std::function<ReplaceAnswer()> &ask, const std::function<EncodedFile()> &encode,
                        FileWrite &failure);
