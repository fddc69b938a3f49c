#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

// `pictavo --resize-with PRESET ITEM...`: the items (files, and the files of
// folders) resized with the preset, with no window but the progress window
// and the message at the end; the files go beside the pictures. A second
// request with the same preset while one runs hands its items over, and
// they are resized once the first ones are. Needs the application object;
// returns the exit status: 0, 1 when some file was not written, 2 for a
// preset that cannot be used.
int runQuickResize(const std::string &presetName, const std::vector<std::filesystem::path> &items);

// The hand-over channel of quick runs with `presetName`: one per preset, so
// that a request joins a run of the same preset only.
QString quickRunChannel(const std::string &presetName);
