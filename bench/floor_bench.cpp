// The floor of the speed benchmarks: the program's own work on each file,
// done in one process, on one thread, one file after another: the render
// (the decode at the render's shrink, the Lanczos-3 reduction to the output
// size, the turn of a file with an EXIF orientation) and the JPEG encoding
// to memory, as the command writes a file at these settings. The render is
// the one the command and the checks call, which keeps no decode between
// files, and the library's operation cache is off, so every file is decoded.
// Reading each header, which picks the shrink, is timed apart and left out
// of the floor, as the old floor measured with `vips` processes left it out.
// bench/speed.sh and bench/cli.sh run it.
// Usage: floor_bench [--output FOLDER] WIDTH QUALITY CORES SOURCE...
//   prints a line for each source, then:
//   files: N timed, M left out
//   sum: header H ms (not in the floor), render R ms, encode E ms, floor work F ms
//   floor work's processor time: C ms
//   floor_ms: F / CORES
//   On a machine busy with other work F grows while C stays near what F
//   would be on an idle one.
//   With --output, each encoding is also written, untimed, as FOLDER/BASE.jpg,
//   so that its bytes can be compared with the program's files.

#include "batch/RowOutput.h"
#include "imaging/Encoding.h"
#include "imaging/Imaging.h"
#include "imaging/Render.h"

#include <vips/vips8>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Times {
    double header = 0;
    double render = 0;
    double encode = 0;
    double processor = 0;
};

double processorMs()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

bool writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file.flush());
}

int usage()
{
    std::fputs("usage: floor_bench [--output FOLDER] WIDTH QUALITY CORES SOURCE...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path output;
    if (args.size() >= 2 && args[0] == "--output") {
        output = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 4)
        return usage();
    const int width = std::atoi(args[0].c_str());
    const int quality = std::atoi(args[1].c_str());
    const int cores = std::atoi(args[2].c_str());
    if (width < 1 || quality < 1 || quality > 100 || cores < 1)
        return usage();
    if (!startImaging()) {
        std::fputs("floor_bench: the image library does not start\n", stderr);
        return 1;
    }
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    vips_cache_set_max_mem(0);
    vips_cache_set_max_files(0);

    const SizeRule rule{width, true, false};
    const FileEncoding encoding{OutputFormat::Jpeg, quality, outputDotsPerInch};
    Times sum;
    int timed = 0;
    int leftOut = 0;
    for (auto source = args.begin() + 3; source != args.end(); ++source) {
        const std::filesystem::path path = *source;
        Times times;
        Clock::time_point start = Clock::now();
        const Picture picture = Picture::fromFile(path);
        times.header = msSince(start);
        if (picture.isNull()) {
            std::printf("%s: left out, no picture\n", path.c_str());
            ++leftOut;
            continue;
        }
        const OutputShape shape = outputShape(picture.size(), rule);
        const double processorStart = processorMs();
        start = Clock::now();
        const RenderResult rendered = renderUncached(picture, shape, 0);
        times.render = msSince(start);
        if (rendered.picture.isNull()) {
            std::printf("%s: left out, %s\n", path.c_str(), rendered.error.c_str());
            ++leftOut;
            continue;
        }
        start = Clock::now();
        const EncodedFile file = encodePicture(rendered.picture, encoding);
        times.encode = msSince(start);
        times.processor = processorMs() - processorStart;
        if (!file.error.empty()) {
            std::printf("%s: left out, %s\n", path.c_str(), file.error.c_str());
            ++leftOut;
            continue;
        }
        if (!output.empty() && !writeFile(output / path.filename().replace_extension(".jpg"), file.bytes)) {
            std::fprintf(stderr, "floor_bench: cannot write into %s\n", output.c_str());
            return 1;
        }
        std::printf("%s: %dx%d, header %.1f ms, render %.1f ms, encode %.1f ms\n", path.c_str(), shape.size().width,
                    shape.size().height, times.header, times.render, times.encode);
        sum.header += times.header;
        sum.render += times.render;
        sum.encode += times.encode;
        sum.processor += times.processor;
        ++timed;
    }
    const double work = sum.render + sum.encode;
    std::printf("files: %d timed, %d left out\n", timed, leftOut);
    std::printf("sum: header %.0f ms (not in the floor), render %.0f ms, encode %.0f ms, floor work %.0f ms\n",
                sum.header, sum.render, sum.encode, work);
    std::printf("floor work's processor time: %.0f ms\n", sum.processor);
    std::printf("floor_ms: %.0f\n", work / cores);
    return 0;
}
