#pragma once

// What a row becomes before it is written, made on a worker: its source read
// and turned, checked where asked, rendered and encoded. The window's batch
// run and the command both prepare their rows here, so that a row is made
// one way.

#include "batch/RowOutput.h"
#include "imaging/DecodeBudget.h"
#include "imaging/Decoding.h"

#include <filesystem>

class DecodeCancel;

enum class RowPreparation {
    // The row was checked when it was added: render and encode it, or take
    // the file kept from then.
    Render,
    // Prove that the file decodes whole, then render and encode it.
    CheckAndRender,
    // Only prove that the file decodes whole.
    Check,
};

struct PreparedRow {
    Picture source; // turned; null when the file is not a picture
    FileVerdict verdict = FileVerdict::NotAPicture;
    OutputShape output{};
    bool damaged = false; // a check found that the file does not decode whole
    bool stopped = false; // cancelled before its turn to decode came
    bool gaveWay = false; // its decode did not fit beside those running: to be prepared again
    RenderResult render;  // the picture written: the kept file's, read back, when there was one
    RowFile file;
};

// Within the shared decode budget: the decode's memory, or, where it
// renders, the larger of the decode's and the render's.
PreparedRow prepareRow(const std::filesystem::path &path, int quarterTurns, const OutputSettings &settings,
                       RowPreparation how, const DecodeCancel &cancel, WhenNoRoom whenNoRoom = WhenNoRoom::Wait);
