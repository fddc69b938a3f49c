#pragma once

#include <QByteArray>

#include <filesystem>

// A settings file on disk as the window and pictavo-resize both meet it: what
// may be read, what may be replaced, and why a file is left alone. A file
// that is there but cannot be used may still hold the user's settings, so
// the program never replaces it with first-run values.

enum class SettingsFileState {
    Missing, // nothing at the path: a first run
    Refused, // something there that the program neither uses nor replaces
    Read,
};

enum class Refusal {
    Unreadable,  // opening or reading failed; `error` says why
    NotAFile,    // a folder, a FIFO, a device
    Link,        // a symbolic link that is not followed (see readSettingsFile)
    NotSettings, // the contents are not those of the settings file expected
};

struct SettingsFileContents {
    SettingsFileState state = SettingsFileState::Missing;
    Refusal refusal = Refusal::Unreadable; // when Refused
    int error = 0;                         // the errno, when Unreadable
    QByteArray bytes;                      // when Read
};

// Whether `file` holds settings of the kind expected at a path.
using SettingsCheck = bool (*)(const QByteArray &file);

// The file at `path`. A symbolic link is followed only when it, each link
// after it and the regular file they lead to all belong to the user the
// program runs as, so that a program run by the administrator never follows
// a link that someone else made. Only a regular file is opened, and without
// blocking, so that a FIFO at the path cannot hold up start-up.
SettingsFileContents readSettingsFile(const std::filesystem::path &path, SettingsCheck isSettings);

// Puts `contents` in the file at `path` (the file its links lead to), whole
// or not at all, as replaceFile does. Nothing is written when `found`, what
// reading found at start-up, was refused or holds `contents` already, nor
// when the path has since become something reading would refuse.
void writeSettingsFile(const std::filesystem::path &path, const SettingsFileContents &found,
                       const QByteArray &contents);
