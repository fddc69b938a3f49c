// Rows prepared on workers, taken in list order: the same pixels and bytes as
// a render and encoding on their own, the pool's order, bound and cancel,
// the renders offered to the viewer and the files kept from adding.

#include "support/PatternPicture.h"
#include "support/PictureBytes.h"

#include "batch/AcceptanceQueue.h"
#include "batch/KeptRenders.h"
#include "batch/OfferedRenders.h"
#include "batch/OrderedAhead.h"
#include "batch/RowPreparation.h"
#include "imaging/DecodeLimits.h"
#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The settings differ from the defaults only in size rule and brightness; the tests below expect a
// size of 300 to give rows 300 pixels wide.
OutputSettings widthRule(int width, int brightness = 0)
{
    OutputSettings settings;
    settings.sizeRule.size = width;
    settings.brightness = brightness;
    return settings;
}

} // namespace

class RowPreparationTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Writes a copy of image tagged with an EXIF orientation. It is saved as PNG when the name
    // ends in .png, and otherwise as a quality-95 JPEG, progressive when asked.
    fs::path save(const QString &name, const vips::VImage &image, int orientation = 1, bool progressive = false)
    {
        const fs::path target(dir_.filePath(name).toStdString());
        // The copy lets the orientation be set without touching the caller's image.
        vips::VImage tagged = image.copy();
        tagged.set(VIPS_META_ORIENTATION, orientation);
        if (name.endsWith(QLatin1String(".png")))
            tagged.pngsave(target.c_str());
        else
            tagged.jpegsave(target.c_str(), vips::VImage::option()->set("Q", 95)->set("interlace", progressive));
        return target;
    }

private slots:
    void initTestCase()
    {
        // Every test below decodes or renders pictures, which needs the imaging start to succeed
        // first.
        QVERIFY(startImaging());
    }

    void preparedRowsAreTheRendersAlone()
    {
        // Turned, sideways, PNG, progressive and plain sources, prepared side
        // by side and taken in order; each compared with a render and an
        // encoding of its own.
        struct Row {
            fs::path path;
            int quarterTurns;
        };
        // Row two is stored with orientation 6, the EXIF value for a picture on its side, and row
        // four is the progressive one; the quarter turns are applied after loading.
        const std::vector<Row> rows = {
            {save("ahead-1.jpg", srgbPatternPicture(1200, 900)), 1},
            {save("ahead-2.jpg", srgbPatternPicture(900, 1200), 6), 0},
            {save("ahead-3.png", srgbPatternPicture(800, 600)), 0},
            {save("ahead-4.jpg", srgbPatternPicture(1000, 800), 1, true), 2},
            {save("ahead-5.jpg", srgbPatternPicture(600, 400)), 3},
        };
        const OutputSettings settings = widthRule(300, 5);
        std::vector<std::string> pixels;
        std::vector<std::string> files;
        for (const Row &row : rows) {
            Picture source = Picture::fromFile(row.path);
            for (int turn = 0; turn < row.quarterTurns; ++turn)
                source = source.quarterTurned();
            // Brightness 5 matches the settings, so this reference is what prepareRow should make
            // from the same inputs.
            const RenderResult alone = renderUncached(source, rowOutputShape(source, settings.sizeRule), 5);
            pixels.push_back(bytesOf(alone.picture));
            files.push_back(encodeRowFile(alone.picture, source, settings).file.bytes);
        }
        // Confirms that the progressive source really is progressive, so that path is exercised.
        QVERIFY(Picture::fromFile(rows[3].path).source().progressive);
        for (const RowPreparation how : {RowPreparation::Render, RowPreparation::CheckAndRender}) {
            // The numbers after the count are the worker count and how far beyond the item taken
            // jobs may start, as the later pool tests use them; each job prepares the row at its
            // index.
            OrderedAhead<PreparedRow> prepared(rows.size(), 3, 4, [&](size_t index, const DecodeCancel &cancel, WhenNoRoom) {
                return prepareRow(rows[index].path, rows[index].quarterTurns, settings, how, cancel);
            });
            for (size_t i = 0; i < rows.size(); ++i) {
                // next blocks until row i is ready, so rows come back in list order even when
                // later ones finish first.
                const PreparedRow row = prepared.next();
                QVERIFY2(!row.damaged && !row.stopped, qPrintable(QString::number(i)));
                QVERIFY2(bytesOf(row.render.picture) == pixels[i], qPrintable(QString::number(i)));
                QVERIFY2(row.file.file.bytes == files[i], qPrintable(QString::number(i)));
                QCOMPARE(row.output.size().width, 300);
            }
            // The pool is finished before the loop builds another one for the next preparation
            // mode.
            prepared.finish();
        }
    }

    void aFileDamagedAfterItsHeaderFails()
    {
        const fs::path file = save("damaged.jpg", srgbPatternPicture(800, 600));
        const std::string whole = readAll(file);
        // Halving the file keeps its header but loses the rest of the compressed data.
        writeAll(file, whole.substr(0, whole.size() / 2));
        const DecodeCancel cancel;
        // Check alone still opens the source from the intact header, but marks the row damaged.
        const PreparedRow checked = prepareRow(file, 0, widthRule(200), RowPreparation::Check, cancel);
        QVERIFY(!checked.source.isNull());
        QVERIFY(checked.damaged);
        // Rendering the same file gives no picture, an error message and no file bytes.
        const PreparedRow rendered = prepareRow(file, 0, widthRule(200), RowPreparation::Render, cancel);
        QVERIFY(rendered.render.picture.isNull());
        QVERIFY(!rendered.render.error.empty());
        QVERIFY(rendered.file.file.bytes.empty());
        // A file that does not exist gives a null source.
        const PreparedRow missing = prepareRow(dir_.filePath(QStringLiteral("none.jpg")).toStdString(), 0,
                                               widthRule(200), RowPreparation::Render, cancel);
        QVERIFY(missing.source.isNull());
    }

    void aRowWithoutRoomGivesWayOnlyWhenAsked()
    {
        const fs::path file = save("give-way.jpg", srgbPatternPicture(800, 600));
        const DecodeCancel cancel;
        DecodeBudget &budget = DecodeBudget::shared();
        // Taking the side-by-side amount from the shared budget leaves no room for the row's
        // decode; this needs nothing else to hold the budget at this point.
        QVERIFY(budget.tryEnter(sideBySideDecodeBytes));
        const PreparedRow gave = prepareRow(file, 0, widthRule(200), RowPreparation::CheckAndRender, cancel,
                                            WhenNoRoom::GiveWay);
        // Released before any check, so a failed QVERIFY, which returns at once, cannot leave the
        // shared budget held for later tests.
        budget.leave(sideBySideDecodeBytes);
        // Giving way counts as neither a stop nor damage, and no file is made.
        QVERIFY(gave.gaveWay);
        QVERIFY(!gave.stopped && !gave.damaged);
        QVERIFY(gave.file.file.bytes.empty());
        // With the room back, the same call makes the file.
        const PreparedRow made = prepareRow(file, 0, widthRule(200), RowPreparation::CheckAndRender, cancel,
                                            WhenNoRoom::GiveWay);
        QVERIFY(!made.gaveWay);
        QVERIFY(!made.file.file.bytes.empty());
    }

    void resultsComeInOrderWithinTheirBound()
    {
        // Later jobs finish first; none starts more than `ahead` beyond the one
        // taken (this count of those taken may lag the pool's by one).
        constexpr size_t count = 24;
        constexpr size_t ahead = 4;
        std::atomic<size_t> taken = 0;
        std::atomic<bool> beyondBound = false;
        OrderedAhead<size_t> pool(count, 3, ahead, [&](size_t index, const DecodeCancel &, WhenNoRoom) {
            // With taken at 0 and ahead at 4, indices up to 4 may start; index 5 starting before
            // item 0 is taken would set the flag.
            if (index > taken.load() + ahead)
                beyondBound = true;
            // Indices that are multiples of 3 sleep 15 ms and the others 1 ms, so items 1 and 2
            // finish before item 0.
            std::this_thread::sleep_for(std::chrono::milliseconds(index % 3 == 0 ? 15 : 1));
            return index + 100;
        });
        for (size_t i = 0; i < count; ++i) {
            QCOMPARE(pool.next(), i + 100);
            // Updated only after next returns, which is the lag the comment above allows for.
            taken = i + 1;
        }
        QVERIFY(!beyondBound);
        // Past the end, next gives a default-made value, 0 here, and waitForNext reports ready at
        // once.
        QCOMPARE(pool.next(), size_t(0)); // past the end
        QVERIFY(pool.waitForNext(std::chrono::milliseconds(0)));
    }

    void aJobThatGivesWayLetsItsWorkerTakeLaterItems()
    {
        // Item 1 has no room while the long item 0 runs: it gives way, and its
        // worker takes the later items meanwhile. Once its worker has nothing
        // else to take, it waits for room instead; results still come in order.
        std::atomic<bool> firstStarted = false;
        std::atomic<bool> firstEnded = false;
        std::atomic<int> laterDoneWhileFirstRan = 0;
        std::atomic<int> gaveWay = 0;
        std::atomic<bool> secondWaited = false;
        // Two workers, with room for all six items ahead; a job returns std::nullopt to give way.
        OrderedAhead<int> pool(6, 2, 6,
                               [&](size_t index, const DecodeCancel &, WhenNoRoom whenNoRoom) -> std::optional<int> {
                                   if (index == 0) {
                                       firstStarted = true;
                                       std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                       firstEnded = true;
                                   } else if (index == 1) {
                                       // Spins until item 0 has begun, so item 1's choice always
                                       // sees the long item running on the other worker.
                                       while (!firstStarted)
                                           std::this_thread::yield();
                                       if (!firstEnded && whenNoRoom == WhenNoRoom::GiveWay) {
                                           ++gaveWay;
                                           return std::nullopt;
                                       }
                                       // Set on every later call for item 1, so it records whether
                                       // the final, successful call was told to wait.
                                       secondWaited = whenNoRoom == WhenNoRoom::Wait;
                                       while (!firstEnded)
                                           std::this_thread::yield();
                                   } else if (!firstEnded) {
                                       ++laterDoneWhileFirstRan;
                                   }
                                   return int(index) * 10;
                               });
        for (int i = 0; i < 6; ++i)
            QCOMPARE(pool.next(), i * 10);
        QVERIFY(gaveWay.load() >= 1);
        // Exactly four: items 2 to 5 all run on the freed worker within item 0's 300 ms.
        QCOMPARE(laterDoneWhileFirstRan.load(), 4);
        QVERIFY(secondWaited);
    }

    void theItemTakenNextNeverGivesWay()
    {
        // The taker waits for index 0 from the start: it is never asked to give way.
        std::atomic<int> askedToGiveWay = 0;
        // A single item with two workers; the taker's next waits for index 0 from the start.
        OrderedAhead<int> pool(1, 2, 4, [&](size_t, const DecodeCancel &, WhenNoRoom whenNoRoom) {
            askedToGiveWay += whenNoRoom == WhenNoRoom::GiveWay;
            return 7;
        });
        QCOMPARE(pool.next(), 7);
        QCOMPARE(askedToGiveWay.load(), 0);
    }

    void aCancelEndsTheWaitAndTheJobs()
    {
        std::atomic<int> sawCancel = 0;
        // Every job spins until cancelled, so no result can arrive before the cancel.
        OrderedAhead<int> pool(10, 2, 2, [&](size_t index, const DecodeCancel &cancel, WhenNoRoom) {
            while (!cancel.isCancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++sawCancel;
            return int(index) + 1;
        });
        QVERIFY(!pool.waitForNext(std::chrono::milliseconds(20)));
        pool.cancel();
        // After the cancel, the wait ends at once and next gives the default 0 in place of a
        // result; finish then waits for the running jobs.
        QVERIFY(pool.waitForNext(std::chrono::milliseconds(0)));
        QCOMPARE(pool.next(), 0);
        pool.finish();
        QCOMPARE(sawCancel.load(), 2); // the two under way; no job started after the cancel
    }

    void aJobsExceptionComesOutInItsTurn()
    {
        // Item 1 throws; the exception is held until item 1's turn and rethrown by that call to
        // next, and item 2's result still follows.
        OrderedAhead<int> pool(3, 2, 3, [](size_t index, const DecodeCancel &, WhenNoRoom) {
            if (index == 1)
                throw std::runtime_error("broken");
            return int(index) + 1;
        });
        QCOMPARE(pool.next(), 1);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, pool.next());
        QCOMPARE(pool.next(), 3);
    }

    void anOfferedRenderIsTakenOnce()
    {
        const Picture source = Picture::fromFile(save("offered.jpg", srgbPatternPicture(600, 400)));
        const OutputShape output{{300, 200}};
        const RenderResult made = renderUncached(source, output, 0);
        // The offer is matched by source, output shape and brightness, 0 here; the fourth argument
        // is false throughout these tests.
        offerRender(source, output, 0, false, made.picture);
        // Another brightness, or a turn, is another render.
        QVERIFY(!renderTakingOffered(source, output, 1).picture.isSameObject(made.picture));
        // The turned source is asked with the shape swapped to 200 by 300, and still gets its own
        // render.
        QVERIFY(!renderTakingOffered(source.quarterTurned(), {200, 300}, 0).picture.isSameObject(made.picture));
        // A matching request takes the offered picture itself, the same object.
        QVERIFY(renderTakingOffered(source, output, 0).picture.isSameObject(made.picture));
        // A second request finds nothing offered and renders anew: the same bytes, a different
        // object.
        const RenderResult again = renderTakingOffered(source, output, 0);
        QVERIFY(!again.picture.isSameObject(made.picture));
        QVERIFY(bytesOf(again.picture) == bytesOf(made.picture));
        // A later offer for the same inputs replaces an earlier one.
        offerRender(source, output, 0, false, again.picture);
        // This offer, made, replaces the one of again just before it.
        offerRender(source, output, 0, false, made.picture);
        QVERIFY(renderTakingOffered(source, output, 0).picture.isSameObject(made.picture));
        QVERIFY(!renderTakingOffered(source, output, 0).picture.isSameObject(again.picture));
        offerRender(source, output, 0, false, made.picture);
        // Drops the offer still waiting, so the next request renders anew.
        forgetOfferedRenders();
        QVERIFY(!renderTakingOffered(source, output, 0).picture.isSameObject(made.picture));
    }

    void addingOffersTheLastRenderItKept()
    {
        // The row that adding selects last is shown from the render the check
        // made: the viewer's render takes it even once the file's data is
        // spoilt behind the same size and time, which a decode would show.
        const fs::path first = save("first.jpg", srgbPatternPicture(640, 480));
        const fs::path last = save("last.jpg", srgbPatternPicture(800, 600));
        const OutputSettings settings = widthRule(200, 3);
        {
            // Three calls to next walk all three entries, std::nullopt included, before the last
            // render is offered; the block ends the queue before the file is touched.
            AcceptanceQueue checks({first, last, std::nullopt}, settings);
            for (int i = 0; i < 3; ++i)
                checks.next();
            checks.offerLastRender();
        }
        const Picture source = Picture::fromFile(last);
        const OutputShape output = rowOutputShape(source, settings.sizeRule);
        const std::string good = bytesOf(renderUncached(source, output, 3).picture);
        const auto modified = fs::last_write_time(last);
        std::string data = readAll(last);
        // Overwrites the second half of the data apart from its final two bytes.
        std::fill(data.begin() + std::ptrdiff_t(data.size() / 2), data.end() - 2, '\x55');
        writeAll(last, data);
        // Restoring the modification time leaves size and time as before, so only the content
        // differs.
        fs::last_write_time(last, modified);
        // A fresh decode shows the spoilt data, while the viewer's render still takes the one the
        // check made.
        QVERIFY(bytesOf(renderUncached(Picture::fromFile(last), output, 3).picture) != good);
        QVERIFY(bytesOf(renderTakingOffered(Picture::fromFile(last), output, 3).picture) == good);
        // Clears both stores, so later tests start with nothing offered or kept.
        forgetOfferedRenders();
        forgetKeptRenders();
    }

    void aFileKeptFromAddingIsWrittenAsKept()
    {
        const fs::path file = save("kept.jpg", srgbPatternPicture(800, 600));
        const OutputSettings settings = widthRule(400);
        const Picture source = Picture::fromFile(file);
        const OutputShape output = rowOutputShape(source, settings.sizeRule);
        // The kept bytes are a quality-75 JPEG of the render, matching the encoding the default
        // settings ask of prepareRow below.
        const std::string jpeg = encodeJpeg(renderUncached(source, output, 0).picture, 75, outputDotsPerInch).bytes;
        // Kept under source, output shape and brightness 0, with the quality and dots per inch of
        // its encoding.
        QVERIFY(keepRender(source, output, 0, {75, outputDotsPerInch}, jpeg));
        OutputSettings png = settings;
        png.format = OutputFormat::Png;
        const DecodeCancel cancel;
        // Another format renders anew and leaves the kept file for later.
        QVERIFY(prepareRow(file, 0, png, RowPreparation::Render, cancel).file.file.bytes != jpeg);
        // Settings that match the kept encoding hand back the kept bytes, and the render is
        // decoded from those same bytes.
        const PreparedRow kept = prepareRow(file, 0, settings, RowPreparation::Render, cancel);
        QVERIFY(kept.file.file.bytes == jpeg);
        QVERIFY(bytesOf(kept.render.picture) == bytesOf(readJpegBytes(jpeg)));
        // Handed out once, and never to the command's check.
        QVERIFY(!hasKeptRender(source, output, 0));
        forgetKeptRenders();
    }
};

QTEST_GUILESS_MAIN(RowPreparationTest)
#include "tst_rowpreparation.moc"
