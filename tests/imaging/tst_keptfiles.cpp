// The renders kept from adding files: each comes back whole and once, from a
// nameless file in the cache folder, and a full disk ends the keeping without
// losing what was kept.

#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "batch/KeptRenders.h"
#include "imaging/Picture.h"

#include <vips/vips8>

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const KeptEncoding encoding{75, 72};
const OutputShape output{{16, 16}};

// Bytes that differ from file to file, as kept JPEG files do.
std::string bytesOf(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random());
    return bytes;
}

QStringList namesIn(const fs::path &folder)
{
    QStringList names;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            names.append(QString::fromStdString(entry.path().filename().string()));
    return names;
}

} // namespace

class KeptFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    std::vector<Picture> sources_;

    fs::path cacheHome() const { return fs::path(work_.path().toStdString()) / "cache"; }

    bool keep(int row, const std::string &bytes)
    {
        return keepRender(sources_.at(row), output, 0, encoding, bytes);
    }

    std::optional<std::string> take(int row, const KeptEncoding &as = encoding)
    {
        return takeKeptJpeg(sources_.at(row), output, 0, as);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startImaging());
        QVERIFY(work_.isValid());
        const vips::VImage grey = vips::VImage::black(32, 32, vips::VImage::option()->set("bands", 3)) + 128;
        const Picture picture = Picture::fromPixels(grey.cast(VIPS_FORMAT_UCHAR));
        for (int row = 0; row < 6; ++row) {
            const fs::path file = fs::path(work_.path().toStdString()) / ("photo" + std::to_string(row) + ".jpg");
            QCOMPARE(writeJpeg(picture, file, 80, 72), std::string());
            sources_.push_back(Picture::fromFile(file));
            QVERIFY(!sources_.back().isNull());
        }
    }

    void init()
    {
        forgetKeptRenders();
        fs::create_directories(cacheHome());
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cacheHome().string()));
    }

    void cleanup()
    {
        forgetKeptRenders();
        ::umount2(cacheHome().c_str(), MNT_DETACH);
        fs::remove_all(cacheHome());
    }

    void eachFileComesBackWholeOnceAndOnlyInItsEncoding()
    {
        std::vector<std::string> files;
        for (int row = 0; row < 4; ++row) {
            files.push_back(bytesOf(150'000 + size_t(row) * 7, unsigned(row)));
            QVERIFY(keep(row, files.back()));
        }
        QVERIFY(keptRenderFits());
        // The file is in the cache folder, but nobody else can find it.
        QVERIFY(fs::is_directory(cacheHome() / "pictavo"));
        QCOMPARE(namesIn(cacheHome()), QStringList());

        QVERIFY(!take(0, {90, 72}));
        QVERIFY(hasKeptRender(sources_[0], output, 0));
        QVERIFY(!hasKeptRender(sources_[0], output, 10));
        for (int row : {2, 0, 3, 1}) {
            QCOMPARE(take(row), files[row]);
            QVERIFY(!take(row));
            QVERIFY(!hasKeptRender(sources_[row], output, 0));
        }

        // A render kept again replaces the one before.
        QVERIFY(keep(4, "first"));
        QVERIFY(keep(4, "second"));
        QCOMPARE(take(4), std::string("second"));

        QVERIFY(keep(5, "forgotten"));
        forgetKeptRenders();
        QVERIFY(!take(5));

        // Only files are kept: a picture made in memory has no identity on disk.
        const Picture inMemory = Picture::fromPixels(vips::VImage::black(4, 4, vips::VImage::option()->set("bands", 3)).cast(VIPS_FORMAT_UCHAR));
        QVERIFY(!keepRender(inMemory, output, 0, encoding, "bytes"));
    }

    // A render is kept for its own cut: a Fill of another focus, another
    // covering size or none at all, of the same written size, finds nothing.
    void aRenderIsKeptForItsCutAlone()
    {
        const OutputShape centred{{24, 16}, {16, 16}, CropFocus::Centre};
        QVERIFY(keepRender(sources_[0], centred, 0, encoding, "centred"));
        for (const OutputShape &other : {OutputShape{{24, 16}, {16, 16}, CropFocus::Attention},
                                         OutputShape{{16, 24}, {16, 16}}, OutputShape{{16, 16}}})
            QVERIFY(!hasKeptRender(sources_[0], other, 0));
        QCOMPARE(takeKeptJpeg(sources_[0], centred, 0, encoding), std::string("centred"));
    }

    void aSmallOrFullDiskEndsTheKeepingAndKeepsWhatItHas()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        if (::mount("tmpfs", cacheHome().c_str(), "tmpfs", 0, "size=256k") != 0)
            QSKIP(qPrintable(QString("tmpfs cannot be mounted here: %1").arg(strerror(errno))));

        // Half of the free space at most: two of these fit, the third not.
        const std::string first = bytesOf(50'000, 1), second = bytesOf(50'000, 2);
        QVERIFY(keep(0, first));
        QVERIFY(keep(1, second));
        QVERIFY(!keep(2, bytesOf(50'000, 3)));
        QVERIFY(!keptRenderFits());
        QVERIFY(!keep(3, "small"));
        QCOMPARE(take(1), second);
        QCOMPARE(take(0), first);

        // Once all are taken the space is free again; then a disk filled by
        // another program refuses the next file.
        QVERIFY(keptRenderFits());
        QVERIFY(keep(0, first));
        {
            std::ofstream filler(cacheHome() / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
            }
        }
        QVERIFY(!keep(1, second));
        QVERIFY(!keptRenderFits());
        QVERIFY(!hasKeptRender(sources_[1], output, 0));
        QCOMPARE(take(0), first);
    }
};

QTEST_GUILESS_MAIN(KeptFilesTest)
#include "tst_keptfiles.moc"
