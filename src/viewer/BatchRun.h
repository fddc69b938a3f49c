#pragma once

#include "batch/RowOutput.h"
#include "settings/OutputPrefs.h"

#include <QByteArray>

#include <filesystem>
#include <vector>

// One file of a batch run, taken before the run begins.
struct BatchRow {
    std::filesystem::path path;
    QByteArray name; // the output name without suffix and extension, as bytes
    int quarterTurns = 0;
    std::filesystem::path subfolder; // below the folder added with its subfolders; empty otherwise
    bool fromFolder = false;         // found in a folder: a file that is no picture is passed over
};

struct Batch {
    std::vector<BatchRow> rows;
    OutputPrefs prefs; // the format and the placement
    OutputSettings settings;
    QByteArray suffix;
    std::filesystem::path folder; // the chosen folder; empty beside the pictures
    // "Resize All...": each row is shown in the viewer as it is written, and
    // each failure is told in a box. A quick run has no viewer, and names its
    // failures in the message at the end.
    bool shownInViewer = true;
};

// Writes every row of `batch` with the progress window up and the stop key
// heard, asking before it replaces a file, and ends with the completion or
// the stop message. Every window may be closed during it. True when every
// row was written, or left as it was at the user's word.
bool runBatch(const Batch &batch);
