// Each output format's encoding time and total size, on the renders of a
// folder of photos at the same visual quality: JPEG at quality 75 sets the
// mean PSNR (against the unencoded renders) that WebP and AVIF are matched
// to, each at the quality whose mean PSNR comes closest; PNG is lossless.
// The renders are made first and held in memory, so that only the encoding
// is timed, one file after another. bench/formats.sh runs it.
// Usage: formats_bench FOLDER [WIDTH]

#include "imaging/Decoding.h"
#include "imaging/FileCheck.h"
#include "imaging/Encoding.h"
#include "imaging/Imaging.h"
#include "imaging/Render.h"

#include <glib.h>
#include <vips/vips8>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The HEIF loader warns of every AVIF's colour description it leaves aside.
void ignoreLibraryWarning(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

using Encoder = std::function<std::string(const Picture &)>;
// The encoder at a quality.
using EncoderAt = std::function<Encoder(int quality)>;

struct Pass {
    double seconds = 0;
    size_t bytes = 0;
    double meanPsnr = 0;
};

double psnr(const Picture &render, const std::string &bytes)
{
    const vips::VImage original = *render.source().pixels;
    const vips::VImage decoded =
        vips::VImage::new_from_buffer(bytes.data(), bytes.size(), "").colourspace(VIPS_INTERPRETATION_sRGB);
    const double meanSquare = (original.cast(VIPS_FORMAT_FLOAT) - decoded.extract_band(0, vips::VImage::option()->set("n", 3)))
                                  .pow(2)
                                  .avg();
    return meanSquare > 0 ? 10 * std::log10(255.0 * 255.0 / meanSquare) : 100;
}

// One encoding of every render: the encoder's time summed, the sizes summed,
// the PSNR averaged.
Pass measure(const std::vector<Picture> &renders, const Encoder &encode)
{
    Pass pass;
    for (const Picture &render : renders) {
        const Clock::time_point start = Clock::now();
        const std::string bytes = encode(render);
        pass.seconds += std::chrono::duration<double>(Clock::now() - start).count();
        pass.bytes += bytes.size();
        pass.meanPsnr += psnr(render, bytes);
    }
    pass.meanPsnr /= double(renders.size());
    return pass;
}

Encoder encoderOf(OutputFormat format, int quality)
{
    return [format, quality](const Picture &render) {
        EncodedFile file = encodePicture(render, {format, quality, 72});
        if (!file.error.empty())
            std::fprintf(stderr, "formats_bench: %s\n", file.error.c_str());
        return file.bytes;
    };
}

// AVIF at an effort other than the program's, to show what the choice saves.
Encoder avifAtEffort(int quality, int effort)
{
    return [quality, effort](const Picture &render) {
        const size_t size = size_t(render.width()) * size_t(render.height()) * 3;
        const vips::VImage image =
            vips::VImage::new_from_memory(const_cast<unsigned char *>(render.pixelData()), size, render.width(),
                                          render.height(), 3, VIPS_FORMAT_UCHAR)
                .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
        VipsBlob *blob = image.heifsave_buffer(vips::VImage::option()
                                                   ->set("compression", VIPS_FOREIGN_HEIF_COMPRESSION_AV1)
                                                   ->set("Q", quality)
                                                   ->set("bitdepth", 8)
                                                   ->set("effort", effort)
                                                   ->set("strip", true));
        size_t length = 0;
        const void *data = vips_blob_get(blob, &length);
        std::string bytes(static_cast<const char *>(data), length);
        vips_area_unref(VIPS_AREA(blob));
        return bytes;
    };
}

// The quality from `low` to `high` whose mean PSNR is nearest `target`: a
// bisection for the lowest quality that reaches it (PSNR grows with
// quality), then the nearer of it and the one below. Every pass is kept, so
// none is made twice.
int matchingQuality(const std::vector<Picture> &renders, const EncoderAt &encoderAt, double target,
                    std::map<int, Pass> &passes, int low = 1, int high = 100)
{
    const auto at = [&](int quality) -> const Pass & {
        auto found = passes.find(quality);
        if (found == passes.end())
            found = passes.emplace(quality, measure(renders, encoderAt(quality))).first;
        return found->second;
    };
    while (low < high) {
        const int middle = (low + high) / 2;
        if (at(middle).meanPsnr >= target)
            high = middle;
        else
            low = middle + 1;
    }
    if (passes.contains(low - 1) && std::abs(at(low - 1).meanPsnr - target) < std::abs(at(low).meanPsnr - target))
        return low - 1;
    return low;
}

void printRow(const char *format, const std::string &quality, const Pass &pass, const Pass &jpeg, size_t files)
{
    const std::string psnrText = pass.meanPsnr >= 100 ? "exact" : std::to_string(pass.meanPsnr).substr(0, 5);
    std::printf("%-22s %-9s %9.2f %10.0f %9.1f %10s %9.2f %9.2f\n", format, quality.c_str(), pass.seconds,
                double(pass.bytes) / 1024, double(pass.bytes) / 1024 / double(files), psnrText.c_str(),
                double(pass.bytes) / double(jpeg.bytes), pass.seconds / jpeg.seconds);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || !startImaging()) {
        std::fputs("Usage: formats_bench FOLDER [WIDTH]\n", stderr);
        return 2;
    }
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, ignoreLibraryWarning, nullptr);
    const int width = argc > 2 ? std::atoi(argv[2]) : 1024;
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(argv[1]))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Picture> renders;
    for (const std::filesystem::path &file : files) {
        const Picture source = acceptPicture(file);
        const RenderResult rendered =
            source.isNull() ? RenderResult{} : renderUncached(source, outputShape(source.size(), {width, true, false}), 0);
        if (rendered.picture.isNull()) {
            std::fprintf(stderr, "formats_bench: %s: not rendered\n", file.c_str());
            continue;
        }
        renders.push_back(rendered.picture);
    }
    if (renders.empty())
        return 1;
    std::printf("%zu renders %d pixels wide, each encoded in turn\n\n", renders.size(),
                width);

    const Pass jpeg = measure(renders, encoderOf(OutputFormat::Jpeg, 75));
    std::map<int, Pass> webpPasses;
    std::map<int, Pass> avifPasses;
    std::map<int, Pass> slowAvifPasses;
    const int webpQuality = matchingQuality(
        renders, [](int quality) { return encoderOf(OutputFormat::WebP, quality); }, jpeg.meanPsnr, webpPasses);
    const int avifQuality = matchingQuality(
        renders, [](int quality) { return encoderOf(OutputFormat::Avif, quality); }, jpeg.meanPsnr, avifPasses);
    // The library's default effort gives more PSNR at a quality, never less:
    // its match lies at or below the program's.
    const int slowAvifQuality = matchingQuality(
        renders, [](int quality) { return avifAtEffort(quality, 4); }, jpeg.meanPsnr, slowAvifPasses,
        std::max(1, avifQuality - 12), avifQuality);
    // The matched passes again, now that the machine is warm, for their times.
    const Pass png = measure(renders, encoderOf(OutputFormat::Png, 0));
    const Pass webp = measure(renders, encoderOf(OutputFormat::WebP, webpQuality));
    const Pass avif = measure(renders, encoderOf(OutputFormat::Avif, avifQuality));
    const Pass slowAvif = slowAvifPasses.at(slowAvifQuality);

    std::printf("%-22s %-9s %9s %10s %9s %10s %9s %9s\n", "format", "quality", "encode s", "total KB", "KB/file",
                "PSNR dB", "size/JPEG", "time/JPEG");
    printRow("JPEG", "75", jpeg, jpeg, renders.size());
    printRow("PNG", "lossless", png, jpeg, renders.size());
    printRow("WebP", std::to_string(webpQuality), webp, jpeg, renders.size());
    printRow("AVIF (effort 2)", std::to_string(avifQuality), avif, jpeg, renders.size());
    printRow("AVIF (effort 4)", std::to_string(slowAvifQuality), slowAvif, jpeg, renders.size());

    std::printf("\nthe search: quality = mean PSNR dB / total KB (JPEG 75: %.2f dB)\n", jpeg.meanPsnr);
    for (const auto &[name, passes] : {std::pair{"WebP", &webpPasses}, std::pair{"AVIF (effort 2)", &avifPasses},
                                       std::pair{"AVIF (effort 4)", &slowAvifPasses}}) {
        std::printf("  %s:", name);
        for (const auto &[quality, pass] : *passes)
            std::printf(" %d = %.2f / %.0f;", quality, pass.meanPsnr, double(pass.bytes) / 1024);
        std::printf("\n");
    }
    return 0;
}
