#include "checkEXIF.h"

#include "ExifInfo.h"

std::string checkEXIF(const std::optional<std::filesystem::path> &file)
{
    if (!file)
        return "no";
    ExifInfo reader;
    reader.ProcessFile(file);
    // Equal to joining every key and value and testing for an empty text.
    for (size_t i = 0; i < reader.ExifDict.count(); ++i) {
        if (!reader.ExifDict.key(i).empty() || !reader.ExifDict.value(i).empty())
            return "yes";
    }
    return "no";
}
