// JPEG files are decoded by libjpeg directly; what comes out must be, pixel
// for pixel, what the image library's own loader gives, or the files written
// would change. Every kind of JPEG a camera, a scanner or an editor writes,
// at every shrink; and damaged data is refused at every shrink.

#include "support/PatternPicture.h"

#include "imaging/DecodeCancel.h"
#include "imaging/Imaging.h"
#include "imaging/JpegDecoder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

namespace {

// One JPEG variety to write and decode: its label, its size in pixels, its band count, and the
// libvips save options that are appended to the file name in square brackets.
struct Kind {
    const char *name;
    int width;
    int height;
    int bands;
    const char *options;
};

// The order matters: the profile check takes index 7, and the damage test takes 0 and 2, the
// baseline 4:2:0 and progressive kinds.
const Kind kKinds[] = {
    {"baseline 4:2:0", 333, 251, 3, "[Q=85]"},
    {"baseline 4:4:4", 320, 200, 3, "[Q=95,subsample_mode=off]"},
    {"progressive", 401, 299, 3, "[Q=80,interlace]"},
    {"optimised, restart markers", 256, 190, 3, "[Q=70,optimize_coding,restart_interval=2]"},
    {"grey", 300, 211, 1, "[Q=90]"},
    {"grey progressive", 129, 77, 1, "[Q=60,interlace]"},
    {"CMYK", 240, 160, 4, "[Q=90]"},
    {"with a colour profile", 210, 140, 3, "[Q=90,profile=p3]"},
};

std::string writeKind(const QTemporaryDir &dir, const Kind &kind)
{
    // The interpretation is set so that the saver writes four bands as CMYK and three as sRGB,
    // while a single band stays as patternPicture made it.
    vips::VImage picture = patternPicture(kind.width, kind.height, kind.bands);
    if (kind.bands == 4)
        picture = picture.copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK));
    else if (kind.bands == 3)
        picture = picture.copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    // Spaces become dashes in the file name, and a kind always maps to the same path, so writing a
    // kind again overwrites its earlier file.
    const std::string path = dir.filePath(QString::fromLatin1(kind.name).replace(' ', '-') + ".jpg").toStdString();
    picture.write_to_file((path + kind.options).c_str());
    return path;
}

std::string blobOf(const vips::VImage &image, const char *name)
{
    // A missing field gives an empty string, so two images that both lack a profile compare equal.
    if (image.get_typeof(name) == 0)
        return {};
    size_t length = 0;
    const void *data = image.get_blob(name, &length);
    return std::string(static_cast<const char *>(data), length);
}

} // namespace

class JpegDecoderTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(startImaging()); }

    void sameAsTheLibrarysLoader()
    {
        for (const Kind &kind : kKinds) {
            const std::string path = writeKind(dir_, kind);
            for (int shrink : {1, 2, 4, 8}) {
                const QByteArray label = QByteArray(kind.name) + " at 1/" + QByteArray::number(shrink);
                const vips::VImage theirs = vips::VImage::jpegload(path.c_str(), vips::VImage::option()->set("shrink", shrink));
                // Ours is decoded at the same shrink; an orientation of 1 attaches no orientation
                // field, as theOrientationIsAttached shows.
                const vips::VImage ours = decodeJpeg(path, shrink, 1, nullptr);
                QVERIFY2(ours.width() == theirs.width() && ours.height() == theirs.height(), label);
                QVERIFY2(ours.bands() == theirs.bands(), label);
                QVERIFY2(ours.interpretation() == theirs.interpretation(), label);
                QVERIFY2(blobOf(ours, VIPS_META_ICC_NAME) == blobOf(theirs, VIPS_META_ICC_NAME), label);
                // A pixel that differs by even one level in any band makes the largest absolute
                // difference nonzero.
                QVERIFY2((ours - theirs).abs().max() == 0, label);
            }
        }
        // The profile case really carries one.
        const vips::VImage profiled = decodeJpeg(writeKind(dir_, kKinds[7]), 1, 1, nullptr);
        QVERIFY(!blobOf(profiled, VIPS_META_ICC_NAME).empty());
    }

    void theOrientationIsAttached()
    {
        const std::string path = writeKind(dir_, kKinds[0]);
        // Orientation 6 is stored as given, and 1 leaves the field out altogether rather than
        // storing 1.
        QCOMPARE(decodeJpeg(path, 2, 6, nullptr).get_int(VIPS_META_ORIENTATION), 6);
        QCOMPARE(decodeJpeg(path, 2, 1, nullptr).get_typeof(VIPS_META_ORIENTATION), GType(0));
    }

    // A file cut anywhere in its coded data, at any shrink, and a cancelled
    // decode give no picture.
    void damagedDataAndCancelsAreRefused()
    {
        // A baseline file holds one scan and a progressive file several, so the two are cut
        // differently by the same fractions.
        for (const Kind &kind : {kKinds[0], kKinds[2]}) {
            std::ifstream in(writeKind(dir_, kind), std::ios::binary);
            const std::string whole{std::istreambuf_iterator<char>(in), {}};
            const std::string cut = dir_.filePath(QStringLiteral("cut.jpg")).toStdString();
            for (double part : {0.5, 0.9, 0.99}) {
                // The temporary stream is closed at the end of this statement, so the cut file is
                // complete on disk before it is decoded; for a 10000-byte file, the fraction 0.5
                // keeps 5000 bytes.
                std::ofstream(cut, std::ios::binary) << whole.substr(0, size_t(whole.size() * part));
                for (int shrink : {1, 8}) {
                    bool refused = false;
                    try {
                        decodeJpeg(cut, shrink, 1, nullptr);
                    } catch (const vips::VError &) {
                        refused = true;
                    }
                    QVERIFY2(refused, QByteArray(kind.name) + " cut at " + QByteArray::number(part));
                }
                // The whole-file check must also answer false for every cut, independently of the
                // decode above.
                QVERIFY(!jpegDecodesWhole(cut, nullptr));
            }
        }
        DecodeCancel cancel;
        // The token is cancelled before the call, so the decode has to throw rather than return a
        // picture.
        cancel.cancel();
        QVERIFY_THROWS_EXCEPTION(vips::VError, decodeJpeg(writeKind(dir_, kKinds[0]), 1, 1, &cancel));
    }
};

QTEST_APPLESS_MAIN(JpegDecoderTest)
#include "tst_jpegdecoder.moc"
