// The bounds every decode is held to: declared sizes, the memory budget,
// files that end early, and cancelling a decode under way.

#include "HostileFiles.h"

#include "batch/AcceptanceQueue.h"
#include "imaging/DecodeBudget.h"
#include "imaging/DecodeCancel.h"
#include "imaging/DecodeLimits.h"
#include "imaging/Decoding.h"
#include "imaging/FileCheck.h"
#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "imaging/Render.h"

#include <vips/vips8>

#include <QtTest>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

void writeAll(const fs::path &path, const std::string &bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any check reads the file; a failed write is not reported.
    std::ofstream(path, std::ios::binary) << bytes;
}


// Grey noise, so that every kind's data is long enough to cut in the middle.
vips::VImage noise(int width, int height, int bands)
{
    vips::VImage image = vips::VImage::gaussnoise(width, height, vips::VImage::option()->set("sigma", 60));
    // Each further band is its own noise, so the colour channels differ and the encoders cannot
    // share work between them.
    for (int band = 1; band < bands; ++band)
        image = image.bandjoin(vips::VImage::gaussnoise(width, height, vips::VImage::option()->set("sigma", 60)));
    // The interpretation makes one band read as grey and three as sRGB, which the savers below
    // need to pick a grey or colour layout.
    return image.cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", bands == 1 ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB));
}

// Takes over the caller's reference to `blob`: the bytes are copied out before the reference is
// dropped, so the blob must not be used after this call.
std::string bufferOf(VipsBlob *blob)
{
    size_t size = 0;
    const void *data = vips_blob_get(blob, &size);
    std::string bytes(static_cast<const char *>(data), size);
    vips_area_unref(VIPS_AREA(blob));
    return bytes;
}

// The first half of the file, and with `ending` after it.
std::string cut(const std::string &bytes, const std::string &ending = {})
{
    // Integer halving keeps the shorter half of an odd size, for example 50 of 101 bytes; `ending`
    // lets a cut file still end the way a whole one does.
    return bytes.substr(0, bytes.size() / 2) + ending;
}

} // namespace

// The temporary directory is shared by every slot and removed with its files when the test object
// is destroyed; slowTiff and slowInterlacedPng reuse what an earlier slot wrote there.
class BoundsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    fs::path path(const QString &name) const { return fs::path(dir_.filePath(name).toStdString()); }

private slots:
    void initTestCase()
    {
        // Every later slot decodes through the imaging layer, so the run stops here if it cannot
        // start.
        QVERIFY(startImaging());
    }

    void pixelLimit_data()
    {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<bool>("allowed");
        // 16384 × 8192 = 134,217,728 and 40000 × 5000 = 200,000,000 pass while 40000 × 5001 =
        // 200,040,000 fails, so the bound lies between the two.
        QTest::newRow("a sphere of 16384 x 8192") << qint64(16384) << qint64(8192) << true;
        QTest::newRow("a strip of 40000 x 5000") << qint64(40000) << qint64(5000) << true;
        QTest::newRow("one pixel more") << qint64(40000) << qint64(5000) + 1 << false;
        QTest::newRow("a GIF's largest screen") << qint64(65535) << qint64(65535) << false;
        QTest::newRow("a side of 0") << qint64(0) << qint64(5000) << false;
        // The product is 2^64, which does not fit in qint64, so this row expects a refusal that
        // does not rest on a wrapped product.
        QTest::newRow("past 64 bits") << (qint64(1) << 32) << (qint64(1) << 32) << false;
    }

    void pixelLimit()
    {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(bool, allowed);
        QCOMPARE(pixelsAllowed(width, height), allowed);
    }

    void workingMemoryFromTheHeader_data()
    {
        QTest::addColumn<QString>("loader");
        QTest::addColumn<int>("bands");
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<QString>("chroma");
        QTest::addColumn<qint64>("held");
        // 108,000,000 still fits in int, so the products in the rows below do not overflow before
        // they become qint64.
        const qint64 pixels = 12000 * 9000;
        QTest::newRow("baseline JPEG streams") << "jpegload_source" << 3 << false << "4:2:0" << qint64(0);
        QTest::newRow("progressive JPEG 4:2:0") << "jpegload_source" << 3 << true << "4:2:0" << 3 * pixels;
        QTest::newRow("progressive JPEG 4:4:4") << "jpegload_source" << 3 << true << "4:4:4" << 6 * pixels;
        QTest::newRow("progressive grey JPEG") << "jpegload_source" << 1 << true << "" << 2 * pixels;
        QTest::newRow("PNG streams") << "pngload_source" << 3 << false << "" << qint64(0);
        QTest::newRow("interlaced PNG") << "pngload_source" << 3 << true << "" << 3 * pixels;
        QTest::newRow("TIFF streams") << "tiffload_source" << 3 << false << "" << qint64(0);
        QTest::newRow("GIF") << "gifload_source" << 3 << false << "" << 8 * pixels;
        QTest::newRow("WebP") << "webpload_source" << 3 << false << "" << 6 * pixels;
        QTest::newRow("JPEG 2000") << "jp2kload_source" << 3 << false << "" << 12 * pixels;
    }

    void workingMemoryFromTheHeader()
    {
        QFETCH(QString, loader);
        QFETCH(int, bands);
        QFETCH(bool, interlaced);
        QFETCH(QString, chroma);
        QFETCH(qint64, held);
        // Fields in declaration order; the fifth is 1 here and 16 in the next slot.
        const DecodeFacts facts{loader.toStdString(), 12000, 9000, bands, 1, interlaced, chroma.toStdString()};
        // A window of 256 rows of the full width: for three bands 12000 × 3 × 256 = 9,216,000
        // bytes, so the progressive 4:2:0 row expects 9,216,000 + 324,000,000 = 333,216,000.
        const qint64 rows = 12000 * bands * 256;
        QCOMPARE(qint64(decodeWorkingBytes(facts)), rows + held);
    }

    void workingMemoryPastRepresentation()
    {
        // 2^40 × 2^40 is 2^80 pixels before bands are counted, past any int64, and -1 is the
        // expected answer for a size that cannot be represented.
        const DecodeFacts facts{"tiffload_source", int64_t(1) << 40, int64_t(1) << 40, 65535, 16, false, ""};
        QCOMPARE(decodeWorkingBytes(facts), int64_t(-1));
    }

    void refusesHostileHeaders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const auto row = [](const char *what, const char *name, const std::string &bytes) {
            QTest::newRow(what) << name << QByteArray::fromStdString(bytes);
        };
        row("GIF of a 65535 x 65535 screen and frame", "screen.gif", hostile::gif(65535, 65535, 65535, 65535));
        // The frame is one pixel, yet the row expects a refusal, so the declared screen counts and
        // not only the frame.
        row("GIF of a 65535 x 65535 screen and a 1 x 1 frame", "one-pixel-frame.gif", hostile::gif(65535, 65535, 1, 1));
        row("SVG of 1000000 x 1000000 px", "huge.svg", hostile::svg(1'000'000, 1'000'000));
        row("PGM of 100000000 x 100000000", "huge.pgm", hostile::pgm("100000000", "100000000"));
        row("PGM with a side past 64 bits", "endless.pgm", hostile::pgm("1", "123456789012345678901234567890"));
        row("progressive JPEG of 30000 x 30000", "huge.jpg", hostile::progressiveJpeg(30000, 30000, 1));
        // 14000 × 14000 = 196,000,000 pixels is under the pixel bound, so this refusal has to come
        // from working memory: the file is made without subsampling, so the 4:4:4 rule gives 14000
        // × 3 × 256 + 6 × 196,000,000 = 1,186,752,000 bytes.
        row("progressive JPEG past the memory budget", "budget.jpg", hostile::progressiveJpeg(14000, 14000, 3));
        row("PNG of 50000 x 50000", "huge.png", hostile::png(50000, 50000));
        row("TIFF of 60000 x 60000", "huge.tif", hostile::tiff(60000, 60000));
        // 128,000,000 pixels is within the pixel bound; the row expects a refusal because the
        // header promises pixels the file does not hold.
        row("BMP of 16000 x 8000 without data", "empty.bmp", hostile::bmp(16000, 8000));
    }

    void refusesHostileHeaders()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        writeAll(path(name), bytes.toStdString());
        // Refused from the header: no picture even before a decode.
        QVERIFY(Picture::fromFile(path(name)).isNull());
        QVERIFY(acceptPicture(path(name)).isNull());
        QVERIFY(readJpeg(path(name)).isNull());
    }

    void acceptsTheSameKindsWithinTheLimits()
    {
        // The same generators at small sizes are accepted at the sizes they declare, so the
        // refusals above come from those sizes and not from how the bytes are built.
        writeAll(path("small-progressive.jpg"), hostile::progressiveJpeg(16, 16, 3));
        QCOMPARE(acceptPicture(path("small-progressive.jpg")).size(), (PixelSize{16, 16}));
        writeAll(path("small.svg"), hostile::svg(300, 200));
        QCOMPARE(acceptPicture(path("small.svg")).size(), (PixelSize{300, 200}));
        writeAll(path("small.gif"), hostile::gif(1, 1, 1, 1));
        QCOMPARE(acceptPicture(path("small.gif")).size(), (PixelSize{1, 1}));
    }

    void refusesWhatEndsEarly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        const vips::VImage colour = noise(256, 192, 3);
        const std::string baseline = bufferOf(colour.jpegsave_buffer(vips::VImage::option()->set("Q", 90)));
        const std::string progressive =
            bufferOf(colour.jpegsave_buffer(vips::VImage::option()->set("Q", 90)->set("interlace", true)));
        const std::string png = bufferOf(colour.pngsave_buffer());
        const std::string gif = bufferOf(colour.gifsave_buffer());
        const std::string tiff = bufferOf(colour.tiffsave_buffer());
        const std::string webp = bufferOf(colour.webpsave_buffer(vips::VImage::option()->set("lossless", true)));
        const std::string pgm = hostile::pgm("256", "192");
        // The JPEG end-of-image marker, appended to cut files so they end as a whole one does.
        const std::string end("\xFF\xD9", 2);
        const auto row = [](const char *what, const char *name, const std::string &bytes, bool accepted) {
            QTest::newRow(what) << name << QByteArray::fromStdString(bytes) << accepted;
        };
        row("baseline JPEG", "whole.jpg", baseline, true);
        row("baseline JPEG whose data ends before its end marker", "segment.jpg", cut(baseline, end), false);
        row("baseline JPEG cut short", "short.jpg", cut(baseline), false);
        row("baseline JPEG with stray bytes before its end marker", "stray.jpg",
            baseline.substr(0, baseline.size() - 2) + std::string(2, '\0') + end, true);
        row("progressive JPEG whose data ends before its end marker", "segment-progressive.jpg", cut(progressive, end), false);
        row("PNG cut short", "short.png", cut(png), false);
        row("GIF cut short", "short.gif", cut(gif), false);
        row("TIFF cut short", "short.tif", cut(tiff), false);
        row("WebP cut short", "short.webp", cut(webp), false);
        // The header declares 256 × 192 = 49,152 one-byte pixels, while the generator writes only
        // 16 bytes of data.
        row("PGM with less data than its header declares", "short.pgm", pgm, false);
    }

    void refusesWhatEndsEarly()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        writeAll(path(name), bytes.toStdString());
        QCOMPARE(!acceptPicture(path(name)).isNull(), accepted);
    }

    void cancelledDecodesGiveNoPicture()
    {
        const fs::path file = path("fine.png");
        writeAll(file, bufferOf(noise(64, 48, 3).pngsave_buffer()));
        // The file is first shown to be accepted, so the null below comes from the cancel alone.
        QVERIFY(!acceptPicture(file).isNull());
        DecodeCancel cancel;
        // Cancelled before any call, so each function below has to give up even though it has not
        // started work.
        cancel.cancel();
        QVERIFY(acceptPicture(file, &cancel).isNull());
        const Picture picture = Picture::fromFile(file);
        QVERIFY(!decodesWhole(picture, &cancel));
        QVERIFY(!renderUncached(picture, {32, 24}, 0, &cancel).error.empty());
        // The same render with no cancel pointer succeeds, so the error above is the cancel's.
        QVERIFY(renderUncached(picture, {32, 24}, 0).error.empty());
    }

    void cancelEndsALongCheck()
    {
        const fs::path fine = path("after.png");
        writeAll(fine, bufferOf(noise(64, 48, 3).pngsave_buffer()));
        // The slow TIFF is first and the fine PNG second, so the cancel reaches the PNG before its
        // check begins.
        AcceptanceQueue checks({slowTiff(), fine});
        // A result within 100 ms would mean the TIFF check ended before it could be cancelled, and
        // there would be nothing to test.
        if (checks.waitForNext(std::chrono::milliseconds(100)))
            QSKIP("the check ended before it could be cancelled");
        checks.cancel();
        // A zero wait has to report a result at once: the cancel ends the long check without
        // waiting for it to finish.
        QVERIFY(checks.waitForNext(std::chrono::milliseconds(0)));
        QVERIFY(checks.next().picture.isNull());
        // Even the fine PNG gives no picture once the queue is cancelled.
        QVERIFY(checks.next().picture.isNull());
        // Not cancelled, the same files are pictures.
        AcceptanceQueue again({slowTiff(), fine});
        QVERIFY(!again.next().picture.isNull());
        QVERIFY(!again.next().picture.isNull());
    }

    // Two large decodes take turns; a small one runs beside a large one, and
    // a lone decode larger than the side-by-side share still runs.
    void budgetLetsDecodesRunSideBySideOnlyWhileTheyFit()
    {
        // The budget is shared by the whole process, so every entry below is matched by a leave;
        // anything left entered would hold back later decodes.
        DecodeBudget &budget = DecodeBudget::shared();
        const DecodeCancel never;
        const int64_t large = sideBySideDecodeBytes * 3 / 4;
        // Alone, a request of twice the side-by-side share still enters.
        QVERIFY(budget.enter(sideBySideDecodeBytes * 2, never));
        budget.leave(sideBySideDecodeBytes * 2);

        QVERIFY(budget.enter(large, never));
        // With S for sideBySideDecodeBytes, 3S/4 plus S/4 is exactly S, so both fit side by side.
        QVERIFY(budget.enter(sideBySideDecodeBytes - large, never));
        std::atomic<bool> entered = false;
        // A second 3S/4 would make 7S/4 in use, more than S, so this thread has to wait.
        std::thread second([&] {
            entered = budget.enter(large, never);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QVERIFY(!entered);
        // With the small decode gone, 3S/4 + 3S/4 = 3S/2 is still more than S, so the thread keeps
        // waiting.
        budget.leave(sideBySideDecodeBytes - large);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QVERIFY(!entered);
        // Once nothing else is running the waiting decode enters alone.
        budget.leave(large);
        second.join();
        QVERIFY(entered);
        budget.leave(large);

        // A cancel ends the wait without entering.
        QVERIFY(budget.enter(large, never));
        DecodeCancel cancel;
        // Starts at -1 so that a 0 shows the thread really returned false, not that it never ran.
        std::atomic<int> answer = -1;
        std::thread waiting([&] {
            answer = budget.enter(large, cancel);
        });
        cancel.cancel();
        // The wake follows the cancel so that the blocked enter checks its cancel again and
        // returns false instead of waiting on.
        budget.wake();
        waiting.join();
        QCOMPARE(answer.load(), 0);
        budget.leave(large);

        // Giving way: a decode enters at once where it fits, else not at all;
        // alone it always enters.
        QVERIFY(budget.tryEnter(sideBySideDecodeBytes * 2));
        // tryEnter never waits: beside a 2S decode even one byte is refused.
        QVERIFY(!budget.tryEnter(1));
        budget.leave(sideBySideDecodeBytes * 2);
        QVERIFY(budget.tryEnter(large));
        // 3S/2 would exceed S, so the second large decode is refused at once rather than queued.
        QVERIFY(!budget.tryEnter(large));
        QVERIFY(budget.tryEnter(sideBySideDecodeBytes - large));
        // The large decode from the line above is still entered and is the one the waiter below
        // waits behind.
        budget.leave(sideBySideDecodeBytes - large);

        // A decode waiting for room goes first: a small one that would fit
        // beside the running one gives way to it.
        std::atomic<bool> waited = false;
        std::thread waiter([&] {
            waited = budget.enter(large, never);
        });
        bool refused = false;
        // The small request fits beside the running large one until the waiter is queued; retrying
        // for up to 2000 attempts with 1 ms pauses gives the thread time to start waiting, after
        // which the small one is refused.
        for (int attempt = 0; attempt < 2000 && !refused; ++attempt) {
            refused = !budget.tryEnter(sideBySideDecodeBytes - large);
            if (!refused) {
                budget.leave(sideBySideDecodeBytes - large);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        QVERIFY(refused);
        // The waiter has not entered, so the small refusal was the waiter being given its turn and
        // not a lack of room left by the waiter itself.
        QVERIFY(!waited);
        budget.leave(large);
        waiter.join();
        QVERIFY(waited);
        // With the waiter's 3S/4 running, S/4 fits again and is taken at once.
        QVERIFY(budget.tryEnter(sideBySideDecodeBytes - large));
        budget.leave(sideBySideDecodeBytes - large);
        // Releases the decode the waiter entered, leaving the shared budget empty.
        budget.leave(large);
    }

    void cancelStopsADecodeUnderWay_data()
    {
        QTest::addColumn<QString>("kind");
        // Read and evaluated a strip at a time; decoded whole in one call.
        QTest::newRow("TIFF") << "tiff";
        QTest::newRow("interlaced PNG") << "png";
    }

    void cancelStopsADecodeUnderWay()
    {
        QFETCH(QString, kind);
        // Both files are valid, so any null result comes only from the cancel.
        const fs::path file = kind == "tiff" ? slowTiff() : slowInterlacedPng();
        QVERIFY(!Picture::fromFile(file).isNull());
        DecodeCancel cancel;
        std::atomic<bool> done = false;
        Picture result;
        std::thread decoding([&] {
            result = acceptPicture(file, &cancel);
            done = true;
        });
        // Gives the decode 100 ms to start before the cancel is set.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Recorded before the cancel: a decode that had already finished cannot show that a cancel
        // stops it.
        const bool endedFirst = done;
        cancel.cancel();
        decoding.join();
        if (endedFirst)
            QSKIP("the decode ended before it could be cancelled");
        QVERIFY(result.isNull());
    }

private:
    // 144 megapixels of deflate data: seconds to check.
    fs::path slowTiff()
    {
        const fs::path file = path("slow.tif");
        if (!fs::exists(file))
            vips::VImage::black(12000, 12000).cast(VIPS_FORMAT_UCHAR).tiffsave(
                file.c_str(), vips::VImage::option()->set("compression", VIPS_FOREIGN_TIFF_COMPRESSION_DEFLATE));
        return file;
    }

    fs::path slowInterlacedPng()
    {
        const fs::path file = path("slow-interlaced.png");
        if (!fs::exists(file))
            vips::VImage::black(10000, 10000).cast(VIPS_FORMAT_UCHAR).pngsave(
                file.c_str(), vips::VImage::option()->set("interlace", true)->set("compression", 1));
        return file;
    }
};

QTEST_APPLESS_MAIN(BoundsTest)
#include "tst_bounds.moc"
