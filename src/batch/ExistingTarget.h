#pragma once

#include <filesystem>

// What a run does with a target file that is there already: the three
// answers of the window's replace question.
enum class OnExists {
    Skip,    // leave it and go on ("Don't replace")
    Replace, // replace it, and every later one ("Replace all")
    Stop,    // end the run ("Stop")
};

// A link or any other entry at the target counts, even one that leads nowhere.
bool targetExists(const std::filesystem::path &target);
