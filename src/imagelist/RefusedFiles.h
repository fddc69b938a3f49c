#pragma once

#include "imaging/Picture.h"

#include <QString>

#include <filesystem>
#include <vector>

// The files an add did not take, and why, told once when the add ends.
class RefusedFiles {
public:
    // Beyond this many names, the rest are only counted.
    static constexpr int namesShown = 10;

    void add(const std::filesystem::path &file, FileVerdict verdict);
    bool isEmpty() const { return files_.empty(); }
    void clear() { files_.clear(); }
    // The message box text: a heading, then one line per file.
    QString message() const;

private:
    struct Refused {
        std::filesystem::path file;
        FileVerdict verdict;
    };
    std::vector<Refused> files_;
};
