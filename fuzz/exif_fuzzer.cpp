// libFuzzer target: the metadata reader on any bytes, and the escaping of
// everything it found, as the dump tool prints it.

#include "DisplayText.h"
#include "ExifInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ExifInfo reader;
    // The command-line reader's PNG, WebP and HEIF walks are fuzzed too.
    reader.ReadPngWebpHeif = true;
    reader.ProcessBytes(std::string(reinterpret_cast<const char *>(data), size), "fuzz");
    for (size_t i = 0; i < reader.ExifDict.count(); ++i)
        displayText(reader.ExifDict.value(i));
    displayText(reader.XMPMetadata, true);
    displayText(reader.DebugData, true);
    return 0;
}
