// Decoding, acceptance, the render and JPEG files, on pictures made here.

#include "batch/AcceptanceQueue.h"
#include "support/PictureBytes.h"
#include "imaging/Decoding.h"
#include "imaging/FileCheck.h"
#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "imaging/Render.h"

#include <vips/vips8>

#include <QtTest>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

vips::VImage solid(int width, int height, std::vector<double> colour)
{
    // black gives one band, and new_from_image turns it into a constant image with one band per
    // colour value. The result is cast to 8 bits and tagged sRGB, even when it has a single band.
    return vips::VImage::black(width, height).new_from_image(colour).cast(VIPS_FORMAT_UCHAR).copy(
        vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// Left half red, right half blue, so that a turn shows where the halves went.
vips::VImage halves(int width, int height)
{
    // For an odd width, the right half takes the extra column: a width of 101 gives 50 red and 51
    // blue.
    return solid(width / 2, height, {255, 0, 0}).join(solid(width - width / 2, height, {0, 0, 255}), VIPS_DIRECTION_HORIZONTAL);
}

std::vector<double> pixel(const Picture &picture, int x, int y)
{
    // This reads the picture's stored pixels.
    return picture.source().pixels->getpoint(x, y);
}

// Only as many bands as colour holds are compared, so passing three values ignores alpha; pixel
// must have at least that many bands.
bool near(const std::vector<double> &pixel, std::vector<double> colour, double tolerance = 8)
{
    for (size_t i = 0; i < colour.size(); ++i) {
        if (std::abs(pixel[i] - colour[i]) > tolerance)
            return false;
    }
    return true;
}

} // namespace

class RenderTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    fs::path path(const QString &name) const { return fs::path(dir_.filePath(name).toStdString()); }

    fs::path saveJpeg(const QString &name, const vips::VImage &image, int orientation = 1, bool progressive = false)
    {
        // The orientation field is set on a copy rather than on the caller's image.
        vips::VImage tagged = image.copy();
        tagged.set(VIPS_META_ORIENTATION, orientation);
        const fs::path target = path(name);

        size_t size = 0;
        // Quality 95 keeps decoded colours close enough to the solid values for the tolerances
        // used below.
        VipsBlob *blob = tagged.jpegsave_buffer(vips::VImage::option()->set("Q", 95)->set("interlace", progressive));
        const void *data = vips_blob_get(blob, &size);
        writeAll(target, std::string(static_cast<const char *>(data), size));
        // The blob is released only after its bytes have been copied into the string.
        vips_area_unref(VIPS_AREA(blob));
        return target;
    }

    fs::path savePng(const QString &name, const vips::VImage &image)
    {
        const fs::path target = path(name);
        size_t size = 0;
        VipsBlob *blob = image.pngsave_buffer();
        const void *data = vips_blob_get(blob, &size);
        writeAll(target, std::string(static_cast<const char *>(data), size));
        vips_area_unref(VIPS_AREA(blob));
        return target;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startImaging());
    }

    void acceptsWhatDecodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        const std::string jpeg = readAll(saveJpeg("source.jpg", halves(400, 300)));
        const std::string png = readAll(savePng("source.png", halves(40, 30)));
        // Half of a baseline JPEG keeps a valid header but loses coded data.
        writeAll(path("truncated.jpg"), jpeg.substr(0, jpeg.size() / 2));
        writeAll(path("notes.txt"), "not a picture");
        writeAll(path("empty.png"), "");
        // A leading dash, quotes, brackets and non-ASCII letters must all reach the loader
        // unchanged.
        writeAll(path("-leading dash 'quoted' \"été\" [1].jpg"), jpeg);
        // The name has no extension, so the kind can only be found from the bytes.
        writeAll(path("picture without extension]"), png);
        fs::create_symlink(path("source.jpg"), path("link.jpg"));
        fs::create_directory(path("folder.jpg"));
        // A PNG header that declares 30000 x 30000 pixels over a few bytes of data.
        std::string huge = png;
        // Offsets 16 and 20 hold the IHDR width and height, which come after the 8-byte PNG
        // signature and the chunk's length and type.
        const std::string side("\x00\x00\x75\x30", 4);
        huge.replace(16, 4, side);
        huge.replace(20, 4, side);
        // Only 200 bytes are kept, far too few for the declared size.
        writeAll(path("declares-huge.png"), huge.substr(0, 200));
        QTest::newRow("JPEG") << "source.jpg" << true;
        QTest::newRow("PNG") << "source.png" << true;
        QTest::newRow("odd name") << "-leading dash 'quoted' \"été\" [1].jpg" << true;
        QTest::newRow("name ending in a bracket") << "picture without extension]" << true;
        QTest::newRow("symbolic link") << "link.jpg" << true;
        QTest::newRow("truncated JPEG") << "truncated.jpg" << false;
        QTest::newRow("text") << "notes.txt" << false;
        QTest::newRow("empty") << "empty.png" << false;
        QTest::newRow("folder") << "folder.jpg" << false;
        QTest::newRow("missing") << "gone.jpg" << false;
        QTest::newRow("declares a huge size") << "declares-huge.png" << false;
    }

    void acceptsWhatDecodes()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        const Picture picture = acceptPicture(path(name));
        QCOMPARE(!picture.isNull(), accepted);
        // An accepted file is either the 400-pixel JPEG (including through the link and the odd
        // name) or the 40-pixel PNG.
        if (accepted)
            QVERIFY(picture.width() == 400 || picture.width() == 40);
    }

    void checksAheadAnswerInOrder()
    {
        std::vector<std::optional<fs::path>> files;
        for (int i = 0; i < 6; ++i)
            files.push_back(saveJpeg(QString("queued%1.jpg").arg(i), halves(100 + i, 50)));
        // After both inserts, the list is queued0, queued1, none, queued2, missing, queued3,
        // queued4, queued5: eight entries.
        files.insert(files.begin() + 2, std::nullopt);
        files.insert(files.begin() + 4, path("queued-missing.jpg"));
        AcceptanceQueue checks(files);
        QList<int> widths;
        // The loop makes nine calls, one past the end, and that last call must give an empty
        // picture of width 0.
        for (size_t i = 0; i < files.size() + 1; ++i)
            widths.append(checks.next().picture.width());
        // Answers come back in the order asked. The empty entry, the missing file and the call
        // past the end each give width 0.
        QCOMPARE(widths, (QList<int>{100, 101, 0, 102, 0, 103, 104, 105, 0}));
    }

    void shrinksWhileLoadingWhereTheKindAllows()
    {
        const Picture jpeg = Picture::fromFile(saveJpeg("shrinkable.jpg", halves(400, 300)));
        // 100 x 75 is an exact quarter of 400 x 300. A width of 101 needs more than a quarter of
        // 400, so the largest factor still giving at least the target is 2, and the full size
        // gives 1.
        QCOMPARE(loadShrinkFor(jpeg.source(), {100, 75}), 4);
        QCOMPARE(loadShrinkFor(jpeg.source(), {101, 75}), 2);
        QCOMPARE(loadShrinkFor(jpeg.source(), {400, 300}), 1);
        // A PNG is decoded whole, then shrunk the same way.
        const Picture png = Picture::fromFile(savePng("boxed.png", halves(400, 300)));
        QCOMPARE(loadShrinkFor(png.source(), {100, 75}), 4);
        // The PNG is decoded whole and then reduced by the same factor, so it reaches the 100 x 75
        // that a JPEG shrink of 4 gives.
        const vips::VImage boxed = decodeStored(png.source(), 4);
        QCOMPARE(boxed.width(), 100);
        QCOMPARE(boxed.height(), 75);
    }

    void readsKindsOnlyTheGeneralLoaderKnows()
    {
        size_t size = 0;
        // The bitmap is written through libvips' ImageMagick saver, and acceptPicture must read it
        // back.
        VipsBlob *blob = halves(64, 48).magicksave_buffer(vips::VImage::option()->set("format", "bmp"));
        const void *data = vips_blob_get(blob, &size);
        writeAll(path("bitmap.bmp"), std::string(static_cast<const char *>(data), size));
        vips_area_unref(VIPS_AREA(blob));
        const Picture bitmap = acceptPicture(path("bitmap.bmp"));
        QCOMPARE(bitmap.size(), (PixelSize{64, 48}));
        // Pixel (2, 12) of the 32 x 24 render lies in the left, red half.
        QVERIFY(near(pixel(render(bitmap, {32, 24}, 0).picture, 2, 12), {255, 0, 0}, 40));
    }

    void rendersExactSizesWithoutDarkEdges()
    {
        // 1001 x 667 is odd in both directions, so none of the sizes below is a whole-number
        // factor of it.
        const Picture source = Picture::fromFile(saveJpeg("grey.jpg", solid(1001, 667, {200, 150, 100})));
        QVERIFY(!source.isNull());
        // The sizes include shrinks, a doubling, a one-pixel-high strip and 1 x 1. A dark edge
        // from sampling past the border would show at the pixels checked below.
        for (const PixelSize size : {PixelSize{640, 426}, PixelSize{16, 10}, PixelSize{1000, 1}, PixelSize{333, 222},
                                     PixelSize{2002, 1334}, PixelSize{1, 1}, PixelSize{125, 83}}) {
            const RenderResult result = render(source, {size}, 0);
            QVERIFY2(result.error.empty(), result.error.c_str());
            QCOMPARE(result.picture.width(), size.width);
            QCOMPARE(result.picture.height(), size.height);
            // The top-left, bottom-right and bottom-middle pixels must all stay within 8 of the
            // solid colour.
            for (const auto &[x, y] : {std::pair{0, 0}, {size.width - 1, size.height - 1}, {size.width / 2, size.height - 1}})
                QVERIFY2(near(pixel(result.picture, x, y), {200, 150, 100}), qPrintable(QString("%1 x %2").arg(size.width).arg(size.height)));
        }
    }

    void sameInputsGiveSamePixels()
    {
        const Picture source = Picture::fromFile(saveJpeg("halves.jpg", halves(1200, 900)));
        // Starting empty makes fresh a real decode, so the identical call after it can come from
        // what was kept.
        clearRenderCache();
        const std::string fresh = bytesOf(render(source, {300, 225}, 12).picture);
        const std::string cached = bytesOf(render(source, {300, 225}, 12).picture);
        clearRenderCache();
        render(source, {500, 375}, 0);
        // After clearing, a render at another size runs first, and the 300-wide render must still
        // match the fresh one.
        const std::string afterOtherSize = bytesOf(render(source, {300, 225}, 12).picture);
        // A new Picture made from the same file must give the same bytes as well.
        const std::string reopened = bytesOf(render(Picture::fromFile(path("halves.jpg")), {300, 225}, 12).picture);
        // A kept decode of another factor gives what a fresh one gives.
        clearRenderCache();
        const std::string smallFresh = bytesOf(render(source, {150, 112}, 0).picture);
        clearRenderCache();
        // For the 1200 x 900 source, widths 150, 300 and 600 are an eighth, a quarter and a half.
        // The 300 render runs first, and the other two follow it.
        render(source, {300, 225}, 0);
        const std::string smallPrepared = bytesOf(render(source, {150, 112}, 0).picture);
        const std::string largePrepared = bytesOf(render(source, {600, 450}, 0).picture);
        clearRenderCache();
        QVERIFY(smallPrepared == smallFresh);
        // The 600-wide render is compared with one made right after clearing, so both paths must
        // agree.
        QVERIFY(largePrepared == bytesOf(render(source, {600, 450}, 0).picture));
        // Three 8-bit bands per pixel: 300 x 225 x 3 = 202500 bytes.
        QCOMPARE(fresh.size(), size_t(300 * 225 * 3));
        QVERIFY(cached == fresh);
        QVERIFY(afterOtherSize == fresh);
        QVERIFY(reopened == fresh);
    }

    void aChangedFileIsDecodedAgain()
    {
        const fs::path file = saveJpeg("changing.jpg", solid(200, 100, {255, 0, 0}));
        QVERIFY(near(pixel(render(Picture::fromFile(file), {100, 50}, 0).picture, 50, 25), {255, 0, 0}, 40));
        // The new file is two columns wider, and its modification time is set 5 seconds later, so
        // both differ from the first file. The render must then show green rather than the earlier
        // red.
        saveJpeg("changing.jpg", solid(200, 100, {0, 255, 0}).embed(0, 0, 202, 100));
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
        QVERIFY(near(pixel(render(Picture::fromFile(file), {100, 50}, 0).picture, 50, 25), {0, 255, 0}, 40));
    }

    void turnsAndOrientation()
    {
        // Stored on its side: orientation 6 shows the stored left half at the top.
        const Picture sideways = Picture::fromFile(saveJpeg("sideways.jpg", halves(300, 200), 6));
        // Orientation 6 swaps the stored 300 x 200 to an upright 200 x 300.
        QCOMPARE(sideways.uprightSize(), (PixelSize{200, 300}));
        const Picture upright = render(sideways, {100, 150}, 0).picture;
        // The top of the upright render is red, from the stored left half, and the bottom is blue.
        QVERIFY(near(pixel(upright, 50, 10), {255, 0, 0}, 40));
        QVERIFY(near(pixel(upright, 50, 140), {0, 0, 255}, 40));

        // One quarter turn is clockwise: the left half goes to the top, three
        // turns bring it to the bottom, four back to the left.
        const Picture plain = Picture::fromFile(saveJpeg("plain.jpg", halves(300, 200)));
        const Picture once = plain.quarterTurned();
        // A quarter turn swaps the reported size, just as orientation 6 does.
        QCOMPARE(once.size(), (PixelSize{200, 300}));
        QVERIFY(near(pixel(render(once, {100, 150}, 0).picture, 50, 10), {255, 0, 0}, 40));
        const Picture thrice = once.quarterTurned().quarterTurned();
        QVERIFY(near(pixel(render(thrice, {100, 150}, 0).picture, 50, 140), {255, 0, 0}, 40));
        // After four turns, the picture is landscape again at 150 x 100, and red is back on the
        // left.
        QVERIFY(near(pixel(render(thrice.quarterTurned(), {150, 100}, 0).picture, 10, 50), {255, 0, 0}, 40));
        // Four quarter turns give back the very same object, while a fresh load of the same file
        // is a different object.
        QVERIFY(thrice.quarterTurned().isSameObject(plain));
        QVERIFY(!Picture::fromFile(path("plain.jpg")).isSameObject(plain));
    }

    void alphaIsFlattenedOntoWhite()
    {
        // Three black bands joined with a zero alpha band make a fully transparent picture.
        const vips::VImage transparent = solid(64, 64, {0, 0, 0}).bandjoin(solid(64, 64, {0}));
        const Picture result = render(Picture::fromFile(savePng("transparent.png", transparent)), {32, 32}, 0).picture;
        // With tolerance 0, flattening onto white must give exactly 255 in each band.
        QVERIFY(near(pixel(result, 16, 16), {255, 255, 255}, 0));
        // A one-band grey PNG comes out as three equal bands of 90.
        const vips::VImage grey = vips::VImage::black(64, 64).new_from_image({90}).cast(VIPS_FORMAT_UCHAR);
        QVERIFY(near(pixel(render(Picture::fromFile(savePng("grey.png", grey)), {32, 32}, 0).picture, 5, 5), {90, 90, 90}, 0));
    }

    // For the formats that hold it: alpha kept through the reduction, the
    // colours weighted by it (no dark fringe from the black of transparent
    // pixels), brightness on the colours alone.
    void alphaIsKeptWhenAsked()
    {
        // Left half opaque green, right half transparent black.
        const vips::VImage left = solid(32, 64, {0, 200, 0, 255});
        const vips::VImage right = solid(32, 64, {0, 0, 0, 0});
        const Picture source = Picture::fromFile(savePng("half.png", left.join(right, VIPS_DIRECTION_HORIZONTAL)));
        QVERIFY(source.hasAlpha());

        // The fourth argument keeps alpha, and the brightness of 10 applies to the colours.
        const Picture kept = render(source, {32, 32}, 10, true).picture;
        QVERIFY(kept.hasAlpha());
        QCOMPARE(kept.source().pixels->bands(), 4);
        // Brightness lifts the colours to 10, 210, 10, while the alpha stays at 255.
        QVERIFY(near(pixel(kept, 4, 16), {10, 210, 10, 255}, 0));
        QCOMPARE(pixel(kept, 28, 16)[3], 0.0);
        // At the edge the alpha falls, but what is seen stays green.
        const std::vector<double> edge = pixel(kept, 16, 16);
        QVERIFY(edge[3] > 0 && edge[3] < 255);
        // If the transparent black were averaged in without weighting, the green at this boundary
        // would fall below 200.
        QVERIFY2(edge[1] >= 200, qPrintable(QString::number(edge[1])));

        const Picture flattened = render(source, {32, 32}, 0).picture;
        QVERIFY(!flattened.hasAlpha());
        QCOMPARE(flattened.source().pixels->bands(), 3);
        // Without keeping alpha, the transparent side becomes exactly white.
        QVERIFY(near(pixel(flattened, 28, 16), {255, 255, 255}, 0));

        // A picture without alpha is the same either way.
        const Picture opaque = Picture::fromFile(saveJpeg("opaque.jpg", halves(64, 64)));
        // With no alpha band, asking to keep alpha changes no byte of the result.
        QCOMPARE(bytesOf(render(opaque, {32, 32}, 0, true).picture), bytesOf(render(opaque, {32, 32}, 0).picture));
    }

    void brightnessIsAddedAndClipped_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("result");
        QTest::newRow("unchanged") << 100 << 0 << 100;
        QTest::newRow("brighter") << 100 << 25 << 125;
        QTest::newRow("darker") << 100 << -40 << 60;
        // 240 + 25 = 265 clips to 255, and 10 - 25 = -15 clips to 0.
        QTest::newRow("clipped at white") << 240 << 25 << 255;
        QTest::newRow("clipped at black") << 10 << -25 << 0;
    }

    void brightnessIsAddedAndClipped()
    {
        QFETCH(int, value);
        QFETCH(int, brightness);
        QFETCH(int, result);
        const vips::VImage flat = solid(40, 40, {double(value), double(value), double(value)});
        // Each value gets its own file name, so each row reads its own pixels.
        const Picture source = Picture::fromFile(savePng(QString("flat%1.png").arg(value), flat));
        // With tolerance 0, the brightness must be added exactly.
        QVERIFY(near(pixel(render(source, {20, 20}, brightness).picture, 10, 10), {double(result), double(result), double(result)}, 0));
    }

    void unreadableSourcesComeBackAsErrors()
    {
        // A null Picture has nothing to decode, so it must come back with an error.
        QVERIFY(!render(Picture(), {10, 10}, 0).error.empty());
        const fs::path file = saveJpeg("soon-damaged.jpg", halves(400, 300));
        const Picture source = Picture::fromFile(file);
        const std::string bytes = readAll(file);
        // The file is cut after source was made from it; a fresh load still succeeds, but
        // rendering it fails.
        writeAll(file, bytes.substr(0, bytes.size() / 2));
        QVERIFY(!Picture::fromFile(file).isNull());
        QVERIFY(!render(Picture::fromFile(file), {100, 75}, 0).error.empty());
        // A height of 0 is an error too, even for a readable source.
        QVERIFY(!render(source, {100, 0}, 0).error.empty());
    }

    void jpegFilesAreReplacedWhole()
    {
        const Picture picture = render(Picture::fromFile(saveJpeg("in.jpg", halves(400, 300))), {200, 150}, 0).picture;
        const fs::path out = path("out.jpg");
        writeAll(out, "old contents");
        // An empty string means success; the old contents must be gone, and the file must decode
        // back as 200 x 150.
        QCOMPARE(writeJpeg(picture, out, 80, 72), std::string());
        const Picture back = readJpeg(out);
        QCOMPARE(back.size(), (PixelSize{200, 150}));
        QVERIFY(near(pixel(back, 20, 75), {255, 0, 0}, 40));
        // A JFIF file with its density in dots per inch, and nothing else ahead of the image.
        QCOMPARE(writeJpeg(picture, out, 80, 300), std::string());
        // In the first 22 bytes, offset 0 holds SOI, the APP0 marker, its 16-byte length and
        // "JFIF\0". Offset 13 is the density unit with the two densities after it. Offset 20,
        // right past the APP0 segment, must begin the quantisation table segment.
        const std::string head = readAll(out).substr(0, 22);
        QCOMPARE(head.substr(0, 11), std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\0", 11));
        QCOMPARE(head.substr(13, 5), std::string("\x01\x01\x2C\x01\x2C", 5));
        QCOMPARE(head.substr(20, 2), std::string("\xFF\xDB", 2));

        // A link at the target is replaced by the file; what it pointed to stays.
        writeAll(path("elsewhere.txt"), "keep me");
        fs::create_symlink(path("elsewhere.txt"), path("linked.jpg"));
        QCOMPARE(writeJpeg(picture, path("linked.jpg"), 80, 72), std::string());
        QVERIFY(!fs::is_symlink(path("linked.jpg")));
        QCOMPARE(readAll(path("elsewhere.txt")), std::string("keep me"));

        // A target that cannot be replaced is left alone, with nothing left over.
        fs::create_directory(path("taken.jpg"));
        writeAll(path("taken.jpg") / "inside", "x");
        // A non-empty folder stands at the target, so writing must fail and return an error text.
        QVERIFY(!writeJpeg(picture, path("taken.jpg"), 80, 72).empty());
        QVERIFY(!writeJpeg(picture, path("no-such-folder") / "x.jpg", 80, 72).empty());
        QVERIFY(fs::is_directory(path("taken.jpg")));
        // Temporary names begin with ".pictavo-", and none may remain in the folder after either
        // failure.
        for (const auto &entry : fs::directory_iterator(path(".")))
            QVERIFY2(entry.path().filename().string().rfind(".pictavo-", 0) != 0, entry.path().c_str());
    }
};

QTEST_APPLESS_MAIN(RenderTest)
#include "tst_render.moc"
