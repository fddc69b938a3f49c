#pragma once

// The names of the written files, as bytes: a file name on Linux is bytes,
// and a name found on disk must reach the written file unchanged.

#include <filesystem>
#include <string>
#include <string_view>

// The name without a known picture extension: only the last extension, and
// only one of a kind the program reads (jpg, png, heic, webp, ...), in any
// letter case.
std::string stripExtension(std::string_view fileName);

// A row's first name: its file's name without a known picture extension.
std::string rowNameOf(const std::filesystem::path &file);

// `index` in decimal, with leading zeros, cut to its last `digits` digits:
// the 1000th row with 3 digits numbers 000 again.
std::string sequenceNumber(int index, int digits);

// The name the renaming gives to the row at `index`, counted from 0.
std::string renamedRowName(std::string_view base, std::string_view separator, int index, int digits);

// The written file's name: the row's name, the suffix, the format's extension.
std::string outputFileName(std::string_view rowName, std::string_view suffix, std::string_view extension = ".jpg");

// The name given to a file from a subfolder whose name an earlier file of
// the same run took: "IMG_01" numbered 2 is "IMG_01-2".
std::string numberedRowName(std::string_view rowName, int number);

// True for a row name and suffix that would leave the chosen folder, or name
// no file in it.
bool isRefusedName(std::string_view rowNameAndSuffix);
