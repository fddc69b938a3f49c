#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for: the help, the version, or a start with the
// given files and folders added as a drop of them would add them.
struct CommandLine {
    enum class Request { Start, Help, Version, Mistake };

    Request request = Request::Start;
    // The parser's message when the request is Mistake.
    QString mistake;
    // The operands as the file system spells them, made absolute against the
    // current folder, in their order on the command line.
    std::vector<std::filesystem::path> items;
    // --resize-with PRESET: the items are resized with that preset, with no
    // window but the progress window. The name as bytes.
    std::optional<std::string> resizeWith;
};

// Reads argv without an application object, so that the help and the version
// need no display. Qt's own options (-style, -platform, ...) are no mistake:
// QApplication takes them out of argv, and a second reading after it has
// done so gives the items.
CommandLine readCommandLine(int argc, const char *const *argv);

// Prints the help or the version on standard output, or the mistake and the
// usage on standard error; returns the exit status (0, or 2 for a mistake).
// Needs a QCoreApplication for the program's name and path.
int answerOnTerminal(const CommandLine &commandLine);

// `item` made absolute against the current folder, without "." segments or
// repeated slashes. ".." stays: behind a symbolic link it is not the lexical parent.
std::filesystem::path absoluteItem(const std::filesystem::path &item);
