#pragma once

#include "batch/ExistingTarget.h"
#include "batch/OutputPlacement.h"
#include "cli/CliOptions.h"
#include "cli/Inputs.h"
#include "files/ReplaceFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the workers made of one input, for the writer to take in list order.
struct Outcome {
    std::string error; // why the input is not written
    EncodedFile file;  // empty in a dry run
    bool fits = true;  // false: over the size limit even at the lowest quality
    bool notAPicture = false;
    PixelSize size{}; // of the written picture
};

// The writer's side of a run: each input's outcome, taken in list order, is
// named, written and reported, one line on standard output per written file
// and one on standard error per problem; the counts come last.
class RunWriter {
public:
    // `all` are the inputs of every shard, whose sources no name may take;
    // `count` of them are this run's.
    RunWriter(const CliOptions &options, const std::vector<RunInput> &all, size_t count);

    bool stopped() const { return stopped_; }
    // On a terminal, "done / count" on a line of its own, rewritten.
    void showProgress(size_t done);
    void take(const RunInput &input, const Outcome &outcome);
    // Ends the run's report; returns the exit status, 128 + `signal` after one.
    int finish(int signal);

private:
    struct Tally {
        int written = 0; // in a dry run, those that would be
        int skipped = 0; // their target is there, or, found in a folder, not pictures
        int failed = 0;
    };

    void refuse(const RunInput &input, const Outcome &outcome);
    void write(const RunInput &input, const Outcome &outcome, const std::filesystem::path &target, bool ownSource,
               bool replacesSource);
    void meetExistingTarget(const std::filesystem::path &target, TargetAction action);
    void fail(const std::string &text);
    void note(const std::string &text);
    void printOut(const std::string &text);
    void clearProgress();

    const CliOptions &options_;
    RunPlaces places_;
    const bool progressShown_;
    const size_t count_;
    const std::string_view extension_;
    ExistingTargetPolicy existing_;
    Tally tally_;
    int accepted_ = 0;
    int overLimit_ = 0;
    bool stopped_ = false;
    bool folderMade_ = false;
};
