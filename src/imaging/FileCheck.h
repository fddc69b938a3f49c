#pragma once

#include "imaging/Picture.h"

#include <filesystem>

class DecodeCancel;

// The file as a picture when its header passes the limits and it decodes
// whole (decodesWhole); no picture otherwise. Safe on any thread. The
// batch's row preparation takes the same two steps with the decode budget
// between them; this is the one-step form for tools.
Picture acceptPicture(const std::filesystem::path &path, const DecodeCancel *cancel = nullptr);
