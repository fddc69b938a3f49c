// Reads the metadata of every file given, as the image list does when
// images are added, and prints what that costs per file: the bytes read
// from the file and the time taken.
// Usage: metadata_bench FILE...

#include "ExifInfo.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Bytes this process has read through system calls so far (Linux).
long long bytesReadBySystem()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: metadata_bench FILE...\n");
        return 2;
    }
    long long fetched = 0;
    long long entries = 0;
    long long fileBytes = 0;
    const long long systemBefore = bytesReadBySystem();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i < argc; ++i) {
        ExifInfo reader;
        reader.ProcessFile(std::filesystem::path(argv[i]));
        if (reader.Instream) {
            fetched += reader.Instream->bytesFetched();
            fileBytes += reader.Instream->length();
        }
        entries += static_cast<long long>(reader.ExifDict.count());
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long long systemRead = bytesReadBySystem() - systemBefore;
    const int files = argc - 1;
    const double micros = std::chrono::duration<double, std::micro>(elapsed).count();
    std::printf("files: %d, average size %.1f MB, %.1f entries each\n", files,
                fileBytes / 1e6 / files, double(entries) / files);
    std::printf("bytes read per file: %lld by the reader, %lld by system calls\n",
                fetched / files, systemRead / files);
    std::printf("time per file: %.1f us\n", micros / files);
    return 0;
}
