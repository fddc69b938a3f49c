// Hostile and huge files through the program's own add code and batch run,
// headless: dropped onto the list window, then written by "Resize All...".
// bench/hostile.sh runs it.
// Usage:
//   hostile_bench make FOLDER     makes the files (some take a while)
//   hostile_bench add FILE...     drops the files onto the list window (for
//                                 one file, a line with its answer and the
//                                 time), prints the time and the peak memory of
//                                 adding, then writes every row 640 pixels wide
//                                 into a temporary folder with "Resize All..."
//   hostile_bench cancel FILE     cancels a check of FILE after 0.5 s, in a
//                                 queue and on its own, and prints how long the
//                                 queue took to answer and the decode to stop

// Before any Qt header: GLib names a member `signals`, a macro in Qt.
#include <vips/vips8>

#include "HostileFiles.h"

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "batch/AcceptanceQueue.h"
#include "imaging/DecodeCancel.h"
#include "imaging/Decoding.h"
#include "imaging/FileCheck.h"
#include "imaging/Imaging.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <thread>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void writeAll(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

vips::VImage srgb(const vips::VImage &image)
{
    return image.cast(VIPS_FORMAT_UCHAR).copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// Smooth waves in three bands: JPEG data of a camera's size.
vips::VImage photo(int width, int height)
{
    const vips::VImage xy = vips::VImage::xyz(width, height);
    const vips::VImage x = xy.extract_band(0);
    const vips::VImage y = xy.extract_band(1);
    return srgb(((x * 0.05).sin() * 60 + 128 + (y * 0.013).cos() * 50)
                    .bandjoin({(y * 0.031).sin() * 80 + 120, ((x + y) * 0.007).sin() * 90 + 120}));
}

vips::VImage flat(int width, int height, int bands)
{
    return vips::VImage::black(width, height, vips::VImage::option()->set("bands", bands)).cast(VIPS_FORMAT_UCHAR);
}

void make(const fs::path &folder)
{
    fs::create_directories(folder / "twenty");
    const auto at = [&folder](const char *name) { return (folder / name).string(); };
    // The files of the report, as measured.
    writeAll(at("gif-65535-screen.gif"), hostile::gif(65535, 65535, 65535, 65535));
    writeAll(at("svg-1000000.svg"), hostile::svg(1'000'000, 1'000'000));
    writeAll(at("jpeg-progressive-30000.jpg"), hostile::progressiveJpeg(30000, 30000, 1));
    flat(60000, 60000, 1).tiffsave(at("tiff-deflate-60000.tif").c_str(),
                                   vips::VImage::option()->set("compression", VIPS_FOREIGN_TIFF_COMPRESSION_DEFLATE));
    flat(50000, 50000, 1).pngsave(at("png-50000.png").c_str(), vips::VImage::option()->set("compression", 9));
    const vips::VImage camera = photo(12000, 9000).copy_memory();
    const auto progressive = vips::VImage::option()->set("Q", 85)->set("interlace", true);
    camera.jpegsave(at("jpeg-progressive-108mp.jpg").c_str(), progressive);
    for (int i = 1; i <= 20; ++i)
        fs::copy_file(at("jpeg-progressive-108mp.jpg"), folder / "twenty" / ("photo-" + std::to_string(i) + ".jpg"));

    // Our own: the other hostile headers, and real files near the limits.
    writeAll(at("gif-65535-screen-1px-frame.gif"), hostile::gif(65535, 65535, 1, 1));
    writeAll(at("pgm-100000000.pgm"), hostile::pgm("100000000", "100000000"));
    writeAll(at("bmp-16000x8000-no-data.bmp"), hostile::bmp(16000, 8000));
    writeAll(at("jpeg-progressive-14000-444.jpg"), hostile::progressiveJpeg(14000, 14000, 3));
    camera.jpegsave(at("jpeg-baseline-108mp.jpg").c_str(), vips::VImage::option()->set("Q", 85));
    std::ifstream baseline(at("jpeg-baseline-108mp.jpg"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(baseline), std::istreambuf_iterator<char>()};
    writeAll(at("jpeg-baseline-108mp-ends-early.jpg"), bytes.substr(0, bytes.size() / 2) + "\xFF\xD9");
    flat(40000, 5000, 3).pngsave(at("png-panorama-40000x5000.png").c_str(), vips::VImage::option()->set("compression", 9));
    camera.pngsave(at("png-interlaced-108mp.png").c_str(),
                   vips::VImage::option()->set("compression", 1)->set("interlace", true));
    flat(14000, 14000, 3).tiffsave(at("tiff-deflate-14000-rgb.tif").c_str(),
                                   vips::VImage::option()->set("compression", VIPS_FOREIGN_TIFF_COMPRESSION_DEFLATE));
    flat(16383, 8000, 3).webpsave(at("webp-lossless-16383x8000.webp").c_str(), vips::VImage::option()->set("lossless", true));
    photo(8000, 8000).gifsave(at("gif-8000.gif").c_str());
    writeAll(at("svg-14000.svg"), hostile::svg(14000, 14000));
}

double peakMiB()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Through the program's own windows, headless: the files are dropped onto the
// list window (its add loop and checks), then "Resize All..." writes every row
// added, 640 pixels wide, with the folder chooser answered.
int add(int argc, char **argv, const std::vector<fs::path> &files)
{
    QApplication application(argc, argv);
    QTemporaryDir root;
    ScriptedDesktop desktop = installScriptedDesktop(root.path());
    App program;
    program.start();
    QCoreApplication::processEvents();

    const Clock::time_point adding = Clock::now();
    listWin()->Event_DropObject(files);
    const double addSeconds = secondsSince(adding);
    ListBoxPopup *list = listWin()->imageList;
    const int rows = list->rowCount();
    if (files.size() == 1) {
        const std::string answer = rows == 0 ? "refused"
                                             : "added " + list->cell(0, ListWin::Width).toStdString() + "x"
                                                   + list->cell(0, ListWin::Height).toStdString();
        std::printf("%s\t%s\tadd %.2f s\n", files.front().filename().c_str(), answer.c_str(), addSeconds);
    }
    std::printf("adding: %d of %zu files in %.2f s, peak %.0f MiB\n", rows, files.size(), addSeconds, peakMiB());

    int failed = 0;
    if (rows > 0) {
        const QString output = root.filePath(QStringLiteral("output"));
        QDir().mkpath(output);
        desktop.dialogs->messages.clear();
        desktop.dialogs->chosenFolders.enqueue(output);
        const Clock::time_point writing = Clock::now();
        MainWin::saveButton_Action();
        const int written = int(QDir(output).entryList(QDir::Files).size());
        failed = rows - written;
        std::printf("writing: %d files at 640 px wide in %.2f s, %d failed\n", written, secondsSince(writing), failed);
        if (failed > 0)
            std::printf("messages: %s\n", qPrintable(desktop.dialogs->messages.join(QLatin1String(" | "))));
    }
    program.quit();
    return failed == 0 ? 0 : 1;
}

// The stop key 0.5 s into a check: how soon the queue answers, and how soon
// the decode itself stops (a check run on its own thread, cancelled alike).
int cancel(const fs::path &file)
{
    const std::chrono::milliseconds stopAfter(500);
    std::optional<AcceptanceQueue> checks(std::in_place, std::vector<std::optional<fs::path>>{file});
    std::this_thread::sleep_for(stopAfter);
    if (checks->waitForNext(std::chrono::milliseconds(0))) {
        std::printf("%s\tchecked within 0.5 s\n", file.filename().c_str());
        return 0;
    }
    Clock::time_point stop = Clock::now();
    checks->cancel();
    const bool queued = !checks->next().picture.isNull();
    const double answer = secondsSince(stop);
    checks.reset();

    DecodeCancel decodeCancel;
    bool alone = false;
    std::thread decoding([&] { alone = !acceptPicture(file, &decodeCancel).isNull(); });
    std::this_thread::sleep_for(stopAfter);
    stop = Clock::now();
    decodeCancel.cancel();
    decoding.join();
    std::printf("%s\tqueue: %s in %.3f s\tdecode: %s, stopped in %.3f s\n", file.filename().c_str(),
                queued ? "a picture" : "no picture", answer, alone ? "a picture" : "no picture", secondsSince(stop));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!startImaging() || argc < 3) {
        std::fprintf(stderr, "usage: hostile_bench make FOLDER | add FILE... | cancel FILE\n");
        return 2;
    }
    const std::string command = argv[1];
    try {
        if (command == "make") {
            make(argv[2]);
            return 0;
        }
        if (command == "add")
            return add(argc, argv, std::vector<fs::path>(argv + 2, argv + argc));
        if (command == "cancel")
            return cancel(argv[2]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "hostile_bench: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "hostile_bench: unknown command %s\n", command.c_str());
    return 2;
}
