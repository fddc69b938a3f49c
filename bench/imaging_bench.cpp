// Times the imaging work a user waits for, through the program's own windows
// run headless: adding a folder of images, selecting a row, moving the size
// slider; and, for comparison with adding, a full-size decode of the same
// files. Each run prints one line ending with the peak memory of the process,
// so every measurement needs a process of its own. bench/imaging.sh runs them.
// Usage: imaging_bench add FOLDER      adds every file of FOLDER
//        imaging_bench decode FOLDER   decodes every file of FOLDER at full size
//        imaging_bench select FOLDER   alternates between its two files
//        imaging_bench slider FOLDER   moves the slider with its first file shown
//        imaging_bench pieces FOLDER   times the parts of adding and showing each file

// Before any Qt header: GLib names a member `signals`, a macro in Qt.
#include <vips/vips8>

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "platform/LocalPath.h"
#include "imaging/Decoding.h"
#include "imaging/FileCheck.h"
#include "imaging/Imaging.h"
#include "imaging/Render.h"
#include "metadata/checkEXIF.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "viewer/SelectedSource.h"
#include "canvas/PictureImage.h"
#include "support/ScriptedDesktop.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double maximum(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

QStringList filesOf(const QString &folder)
{
    QStringList files;
    for (const QFileInfo &item : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        files.append(item.absoluteFilePath());
    return files;
}

int failure(const std::string &message)
{
    std::fprintf(stderr, "imaging_bench: %s\n", message.c_str());
    return 1;
}

std::filesystem::path pathOf(const QString &file)
{
    return QFile::encodeName(file).toStdString();
}

// Every pixel at full size, as a render at the file's own size needs them.
void decodeInFull(const Picture &picture)
{
    decodeStored(picture.source(), 1).avg();
}

int measureFullDecode(const QString &folder)
{
    const QStringList files = filesOf(folder);
    if (files.isEmpty())
        return failure("no files in " + folder.toStdString());
    const auto start = Clock::now();
    try {
        for (const QString &file : files) {
            const Picture picture = Picture::fromFile(pathOf(file));
            if (picture.isNull())
                return failure("no picture in " + file.toStdString());
            decodeInFull(picture);
        }
    } catch (const vips::VError &error) {
        return failure(error.what());
    }
    const double ms = msSince(start);
    std::printf("full decode %s: %lld images, %.1f ms per image, peak memory %.1f MiB\n",
                qPrintable(QFileInfo(folder).fileName()), static_cast<long long>(files.size()), ms / files.size(),
                peakMiB());
    return 0;
}

int measureAdding(const QString &folder)
{
    const qsizetype files = filesOf(folder).size();
    const auto start = Clock::now();
    listWin()->LoadFolder(localPath(folder));
    const double ms = msSince(start);
    const int rows = listWin()->imageList->rowCount();
    if (files == 0 || rows != files)
        return failure(std::to_string(rows) + " rows listed for " + std::to_string(files) + " files");
    std::printf("add %s: %d images, %.1f ms per image, peak memory %.1f MiB\n",
                qPrintable(QFileInfo(folder).fileName()), rows, ms / rows, peakMiB());
    return 0;
}

// A first run shows the selected row 640 pixels wide; the figures are for that.
bool hasFirstRunSize()
{
    return optionsWin()->Slider1->value() == 640 && optionsWin()->RadioButtonH->isChecked();
}

int measureSelecting(const QString &folder)
{
    listWin()->LoadFolder(localPath(folder));
    if (listWin()->imageList->rowCount() != 2)
        return failure("select needs a folder of two images");
    if (!hasFirstRunSize())
        return failure("the size is not 640 pixels wide");
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
        const int row = i % 2;
        const Picture before = mainWin()->pic;
        // The render cache keeps the last decodes; a row selected anew is one
        // whose file is not among them.
        clearRenderCache();
        const auto start = Clock::now();
        listWin()->imageList->setListIndex(row);
        QCoreApplication::processEvents();
        times.push_back(msSince(start));
        const Picture shown = mainWin()->pic;
        if (listWin()->imageList->listIndex() != row || shown.isSameObject(before) || shown.width() != 640)
            return failure("selecting row " + std::to_string(row) + " shows a picture " + std::to_string(shown.width())
                           + " pixels wide, not a new one 640 wide");
    }
    const PixelSize source = selectedSource().size();
    std::printf("select: %zu selections of %d x %d images shown 640 wide, median %.1f ms, max %.1f ms, "
                "peak memory %.1f MiB\n",
                times.size(), source.width, source.height, median(times), maximum(times), peakMiB());
    return 0;
}

int measureSlider(const QString &folder)
{
    listWin()->LoadFolder(localPath(folder));
    if (listWin()->imageList->rowCount() < 1)
        return failure("slider needs a folder with an image");
    if (!hasFirstRunSize())
        return failure("the size is not 640 pixels wide");
    listWin()->imageList->setListIndex(0);
    QCoreApplication::processEvents();
    std::vector<int> values;
    for (int value = 610; value <= 700; value += 10)
        values.push_back(value);
    for (int value = 690; value >= 600; value -= 10)
        values.push_back(value);
    std::vector<double> times;
    for (int value : values) {
        const auto start = Clock::now();
        optionsWin()->Slider1->setValue(value);
        QCoreApplication::processEvents();
        times.push_back(msSince(start));
        if (mainWin()->pic.width() != value)
            return failure("the slider at " + std::to_string(value) + " leaves the picture shown "
                           + std::to_string(mainWin()->pic.width()) + " pixels wide");
    }
    std::printf("slider: %zu re-renders between 600 and 700 wide, median %.1f ms, max %.1f ms, peak memory %.1f MiB\n",
                times.size(), median(times), maximum(times), peakMiB());
    return 0;
}

// One line per file: what adding it and showing it 640 wide are made of.
int measurePieces(const QString &folder)
{
    for (const QString &file : filesOf(folder)) {
        const std::filesystem::path path = pathOf(file);
        try {
            const vips::VImage header = vips::VImage::new_from_file(path.c_str());
            const bool interlaced = header.get_typeof("interlaced") != 0 && header.get_int("interlaced") != 0;

            auto start = Clock::now();
            const Picture picture = Picture::fromFile(path);
            const double headerMs = msSince(start);
            if (picture.isNull())
                return failure("no picture in " + path.string());

            const int shrink = loadShrinkFor(picture.source(), {1, 1});
            start = Clock::now();
            acceptPicture(path);
            const double acceptMs = msSince(start);

            start = Clock::now();
            checkEXIF(path);
            const double exifMs = msSince(start);

            start = Clock::now();
            decodeInFull(picture);
            const double fullMs = msSince(start);

            clearRenderCache();
            const OutputShape size = outputShape(picture.size(), SizeRule{});
            start = Clock::now();
            const RenderResult rendered = render(picture, size, 0);
            const double renderMs = msSince(start);
            if (rendered.picture.isNull())
                return failure(rendered.error);
            // The decode is kept now, so this is the reduction alone.
            start = Clock::now();
            render(picture, size, 0);
            const double reduceMs = msSince(start);

            start = Clock::now();
            const QImage image = toQImage(rendered.picture);
            const double imageMs = msSince(start);

            std::printf("pieces %s (%s): header %.1f ms, acceptance (header, decode at 1/%d) %.1f ms, "
                        "EXIF check %.1f ms, full decode %.1f ms, render %d wide %.1f ms, "
                        "render again from the kept decode %.1f ms, QImage %.1f ms\n",
                        qPrintable(QFileInfo(file).fileName()), interlaced ? "interlaced" : "not interlaced",
                        headerMs, shrink, acceptMs, exifMs, fullMs, image.width(), renderMs, reduceMs, imageMs);
        } catch (const vips::VError &error) {
            return failure(error.what());
        }
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "Usage: imaging_bench add|decode|select|slider|pieces FOLDER\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return usage();
    const std::string mode = argv[1];
    const QString folder = QFile::decodeName(argv[2]);
    // The library starts before any clock runs, in every mode alike.
    if (!startImaging())
        return failure("the image library does not start");
    if (mode == "decode")
        return measureFullDecode(folder);
    if (mode == "pieces")
        return measurePieces(folder);
    if (mode != "add" && mode != "select" && mode != "slider")
        return usage();

    QApplication application(argc, argv);
    QTemporaryDir root;
    installScriptedDesktop(root.path());
    App program;
    program.start();
    QCoreApplication::processEvents();
    const int result = mode == "add"      ? measureAdding(folder)
                       : mode == "select" ? measureSelecting(folder)
                                          : measureSlider(folder);
    program.quit();
    return result;
}
