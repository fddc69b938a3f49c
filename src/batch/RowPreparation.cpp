/*
 * Builds a PreparedRow in steps that may return early: read and turn the source, take a matching
 * kept plain JPEG, enter the shared decode budget, then check, render and encode as the mode asks.
 * An early return leaves the later fields at their defaults, so callers read verdict, stopped,
 * gaveWay and damaged before render and file.
 */
#include "batch/RowPreparation.h"

#include "batch/KeptRenders.h"
#include "imaging/DecodeBudget.h"
#include "imaging/DecodeCancel.h"
#include "imaging/Jpeg.h"

#include <algorithm>

PreparedRow prepareRow(const std::filesystem::path &path, int quarterTurns, const OutputSettings &settings,
                       RowPreparation how, const DecodeCancel &cancel, WhenNoRoom whenNoRoom)
{
    PreparedRow row;
    row.source = Picture::fromFile(path, &row.verdict);
    // A file that is no picture returns with only its verdict set.
    if (row.source.isNull())
        return row;
    for (int turn = 0; turn < quarterTurns; ++turn)
        row.source = row.source.quarterTurned();
    // The turns come first, so the shape follows the turned size.
    row.output = rowOutputShape(row.source, settings.sizeRule);
    if (how == RowPreparation::Render && writesPlainJpeg(settings)) {
        if (std::optional<std::string> kept = takeKeptJpeg(row.source, row.output, settings.brightness,
                                                           {settings.quality, outputDotsPerInch})) {
            row.render = {readJpegBytes(*kept), {}};
            row.file = {{std::move(*kept), {}}, settings.quality, true};
            return row;
        }
    }
    const bool frames = how != RowPreparation::Check && keepsFrames(row.source, settings);
    const int64_t decodeBytes = row.source.source().workingBytes;
    const int64_t renderBytes = frames ? framesWorkingBytes(row.source, row.output) : renderWorkingBytes(row.source, row.output);
    // A check asks only for the decode's bytes; a render asks for the larger, so a 40 MB decode
    // with a 60 MB render asks for 60 MB.
    const DecodeShare share(how == RowPreparation::Check ? decodeBytes : std::max(decodeBytes, renderBytes), cancel,
                            whenNoRoom);
    if (!share.entered()) {
        // A cancelled row counts as stopped, never as having given way.
        row.gaveWay = whenNoRoom == WhenNoRoom::GiveWay && !cancel.isCancelled();
        row.stopped = !row.gaveWay;
        return row;
    }
    const bool keepAlpha = formatFacts(settings.format).keepsAlpha;
    if (how == RowPreparation::Check) {
        row.damaged = !decodesWhole(row.source, &cancel);
        return row;
    }
    if (frames) {
        // Decoding every frame reads the whole file: that is its check.
        row.render = renderFrames(row.source, row.output, settings.brightness, &cancel);
        // A successful or cancelled frame render is never called damaged; only a failed one in
        // CheckAndRender is tested by a whole decode.
        row.damaged = how == RowPreparation::CheckAndRender && row.render.picture.isNull() && !cancel.isCancelled()
                      && !decodesWhole(row.source, &cancel);
        if (!row.damaged && !row.render.picture.isNull())
            row.file = encodeRowFile(row.render.picture, row.source, settings);
        return row;
    }
    if (how == RowPreparation::CheckAndRender) {
        // The render's own decode is the check wherever it reads all of the data.
        CheckedRender checked = checkAndRender(row.source, row.output, settings.brightness, &cancel, keepAlpha);
        row.damaged = !checked.decodesWhole;
        if (row.damaged)
            return row;
        row.render = std::move(checked.render);
    }
    // Reached in Render mode, or when the check passed but gave no picture.
    if (row.render.picture.isNull())
        row.render = renderUncached(row.source, row.output, settings.brightness, &cancel, keepAlpha);
    if (!row.render.picture.isNull())
        row.file = encodeRowFile(row.render.picture, row.source, settings);
    return row;
}
