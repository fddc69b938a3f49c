// Files replaced whole: permissions and owner kept, nothing left behind by a
// write that fails, also on a full file system; a new file never replaces one
// that came meanwhile; the hidden files of killed writes are cleaned away.

#include "imaging/Imaging.h"
#include "imaging/Jpeg.h"
#include "imaging/Picture.h"
#include "files/ReplaceFile.h"

#include <vips/vips8>

#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so the file is flushed and closed by the end of the statement and a
// read right after sees every byte.
void writeAll(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// lstat describes a symbolic link itself, not what it points at, which the link test relies on; a
// failing call leaves the zeroed struct.
struct stat statOf(const fs::path &path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

// Sorted, so comparisons do not depend on the order in which the directory lists its entries.
QStringList namesIn(const fs::path &folder)
{
    QStringList names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.append(QString::fromStdString(entry.path().filename().string()));
    names.sort();
    return names;
}

// Noise compresses badly: a JPEG of some hundreds of kilobytes.
Picture noisePicture(int side)
{
    // One band of random values; joined into three equal bands, cast to 8 bits and marked as sRGB
    // below, it becomes a colour picture for Picture::fromPixels.
    vips::VImage image = vips::VImage::gaussnoise(side, side, vips::VImage::option()->set("sigma", 80));
    image = image.bandjoin({image, image}).cast(VIPS_FORMAT_UCHAR);
    return Picture::fromPixels(image.copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
}

} // namespace

// Every test works in the one temporary folder, each with file names of its own, and QTemporaryDir
// removes the folder and its contents when the test object goes.
class ReplaceFileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Maps a bare file name into the temporary folder.
    fs::path path(const QString &name) const { return fs::path(dir_.filePath(name).toStdString()); }

private slots:
    // The imaging library must start before any test builds or writes a picture.
    void initTestCase()
    {
        QVERIFY(startImaging());
    }

    // 0444 is read-only: the replacement must not depend on write permission on the target, and
    // the result must stay read-only.
    void keepsTheReplacedFilesMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
        QTest::newRow("0755") << 0755;
        QTest::newRow("0444") << 0444;
    }

    void keepsTheReplacedFilesMode()
    {
        QFETCH(int, mode);
        // The mode goes into the name in octal, so 0640 gives mode640.jpg and each row writes its
        // own file.
        const fs::path target = path(QString("mode%1.jpg").arg(mode, 0, 8));
        writeAll(target, "old");
        ::chmod(target.c_str(), mode_t(mode));
        // An empty error string means the write succeeded.
        QCOMPARE(writeJpeg(noisePicture(32), target, 80, 72), std::string());
        // Masking with 07777 drops the file type bits and keeps the permission, setuid, setgid and
        // sticky bits.
        QCOMPARE(int(statOf(target).st_mode & 07777), mode);
        // FF D8 is the JPEG start-of-image marker, so the three old bytes were replaced by a real
        // JPEG.
        QVERIFY(readAll(target).substr(0, 2) == "\xFF\xD8");
        // No hidden temporary file with the .pictavo- prefix may be left beside the target.
        QCOMPARE(namesIn(target.parent_path()).filter(".pictavo-"), QStringList());
    }

    void aNewFileTakesTheUsualMode()
    {
        // With umask 027 a new file gets 0666 less 027, that is 0640, the mode checked below.
        const mode_t old = ::umask(027);
        // The pieces are written one after another, so the file holds "new contents".
        const std::string error = replaceFile(path("new.txt"), {"new", " contents"});
        ::umask(old);
        // The umask is restored before any comparison, since a failing QCOMPARE returns at once
        // and would leave it changed.
        QCOMPARE(error, std::string());
        QCOMPARE(readAll(path("new.txt")), std::string("new contents"));
        QCOMPARE(int(statOf(path("new.txt")).st_mode & 07777), 0640);
    }

    void aLinkIsReplacedWithTheUsualMode()
    {
        // The pointed-at file has mode 0600, so copying its mode would show as 0600 instead of the
        // 0644 expected below.
        writeAll(path("pointed-at.txt"), "keep me");
        ::chmod(path("pointed-at.txt").c_str(), 0600);
        fs::create_symlink(path("pointed-at.txt"), path("link.txt"));
        // umask 022 gives 0644: the link is replaced like a missing file, not given its target's
        // mode.
        const mode_t old = ::umask(022);
        const std::string error = replaceFile(path("link.txt"), {"replaced"});
        ::umask(old);
        QCOMPARE(error, std::string());
        // The link itself is replaced by a regular file rather than followed.
        QVERIFY(!fs::is_symlink(path("link.txt")));
        QCOMPARE(int(statOf(path("link.txt")).st_mode & 07777), 0644);
        // Writing through the link would have changed this file; it must keep its old contents.
        QCOMPARE(readAll(path("pointed-at.txt")), std::string("keep me"));
    }

    void keepsTheOwnerWhereAllowed()
    {
        // Giving a file to another user needs root, so the test is skipped otherwise.
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        const fs::path target = path("owned.txt");
        writeAll(target, "old");
        // The ids need no matching user or group; they only have to differ from the running
        // user's.
        QCOMPARE(::chown(target.c_str(), 12345, 23456), 0);
        QCOMPARE(replaceFile(target, {"new"}), std::string());
        QCOMPARE(statOf(target).st_uid, uid_t(12345));
        QCOMPARE(statOf(target).st_gid, gid_t(23456));
        QCOMPARE(readAll(target), std::string("new"));
    }

    // The run looks, finds no file, and writes a new one; a file that another
    // program puts there in between is never replaced.
    void aNewFileNeverReplacesOneThatCameMeanwhile_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a file") << false;
        QTest::newRow("a link") << true;
    }

    void aNewFileNeverReplacesOneThatCameMeanwhile()
    {
        QFETCH(bool, link);
        const fs::path target = path(link ? "came-link.jpg" : "came.jpg");
        // symlink_status does not follow links, so a dangling link also counts; the name must be
        // free before the file that comes meanwhile is made.
        QVERIFY(!fs::exists(fs::symlink_status(target)));
        // A dangling link: it must stay a link with the same target, neither followed nor
        // replaced.
        if (link)
            fs::create_symlink("nowhere", target);
        else
            writeAll(target, "came meanwhile");
        // IfTargetExists::Keep must refuse an existing name and report EEXIST as an error number.
        const FileWrite written = writeFile(target, {"new"}, IfTargetExists::Keep);
        QCOMPARE(written.error, EEXIST);
        if (link)
            QCOMPARE(fs::read_symlink(target), fs::path("nowhere"));
        else
            QCOMPARE(readAll(target), std::string("came meanwhile"));
        // The refused write must also remove its own temporary file.
        QCOMPARE(namesIn(dir_.path().toStdString()).filter(".pictavo-"), QStringList());

        // A free name still works in Keep mode, giving error 0.
        const fs::path fresh = path(link ? "fresh-link.jpg" : "fresh.jpg");
        QCOMPARE(writeFile(fresh, {"new"}, IfTargetExists::Keep).error, 0);
        QCOMPARE(readAll(fresh), std::string("new"));
    }

    // Only this program's own hidden names, regular files of this user, and
    // not changed for a minute: a write under way is left alone.
    void leftoverFilesAreRemoved()
    {
        const fs::path folder = path("leftovers");
        fs::create_directory(folder);
        // Sets access and modification times to the given number of seconds ago; lutimes changes a
        // link's own times, not its target's.
        const auto age = [&folder](const char *name, time_t seconds) {
            const struct timeval times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
            QCOMPARE(::lutimes((folder / name).c_str(), times), 0);
        };
        // Each is aged an hour; only .pictavo-Ab3xY9 is expected to go: short has five characters
        // after the prefix, toolong seven, a_b-cd other characters, and pictavo-Ab3xY9 lacks the
        // dot.
        for (const char *name : {".pictavo-Ab3xY9", ".pictavo-fresh1", ".pictavo-short", ".pictavo-toolong",
                                 ".pictavo-a_b-cd", "pictavo-Ab3xY9", "photo.jpg"}) {
            writeAll(folder / name, "x");
            age(name, 3600);
        }
        // Five seconds is under the minute, so this file stands for a write still under way.
        age(".pictavo-fresh1", 5);
        // A folder, a link and, as root, another user's file carry names of the removable form, so
        // only the user's own regular files may go.
        fs::create_directory(folder / ".pictavo-folder");
        age(".pictavo-folder", 3600);
        fs::create_symlink("photo.jpg", folder / ".pictavo-Link99");
        age(".pictavo-Link99", 3600);
        if (::geteuid() == 0) {
            writeAll(folder / ".pictavo-Other1", "x");
            QCOMPARE(::chown((folder / ".pictavo-Other1").c_str(), 12345, 12345), 0);
            age(".pictavo-Other1", 3600);
        }

        removeLeftoverFiles(folder);

        // Everything but .pictavo-Ab3xY9 survives.
        QStringList left = {".pictavo-Link99", ".pictavo-a_b-cd", ".pictavo-folder", ".pictavo-fresh1",
                            ".pictavo-short", ".pictavo-toolong", "photo.jpg", "pictavo-Ab3xY9"};
        if (::geteuid() == 0)
            left.append(".pictavo-Other1");
        left.sort();
        QCOMPARE(namesIn(folder), left);
    }

    void aFullFileSystemLeavesTheTargetAlone()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const fs::path folder = path("full");
        fs::create_directory(folder);
        // A 64 KiB tmpfs lets the large picture fill the file system; where mounting is refused
        // the test is skipped.
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QString("tmpfs cannot be mounted here: %1").arg(strerror(errno))));
        // The destructor detaches the mount whenever the test leaves, also through a failing
        // comparison or a skip.
        const struct Unmount {
            fs::path folder;
            ~Unmount() { ::umount2(folder.c_str(), MNT_DETACH); }
        } unmount{folder};

        const fs::path target = folder / "photo.jpg";
        writeAll(target, "the old picture");
        ::chmod(target.c_str(), 0600);
        // A 600 by 600 noise picture at quality 95 needs far more than 64 KiB, so the write runs
        // out of space.
        const std::string error = writeJpeg(noisePicture(600), target, 95, 72);
        // The error text must carry the system's message for ENOSPC, and is shown in full if it
        // does not.
        QVERIFY2(error.find("No space left on device") != std::string::npos, error.c_str());
        // The old file is untouched by the failed write.
        QCOMPARE(readAll(target), std::string("the old picture"));
        // Only the target remains: the partial temporary file was removed, freeing its space.
        QCOMPARE(namesIn(folder), QStringList{"photo.jpg"});

        // A picture that fits replaces it, keeping its mode.
        QCOMPARE(writeJpeg(noisePicture(16), target, 80, 72), std::string());
        // With that space free again a small picture fits and replaces the target.
        QVERIFY(readAll(target).substr(0, 2) == "\xFF\xD8");
        QCOMPARE(int(statOf(target).st_mode & 07777), 0600);
        QCOMPARE(namesIn(folder), QStringList{"photo.jpg"});
    }
};

// Runs the slots without creating a Qt application object.
QTEST_APPLESS_MAIN(ReplaceFileTest)
#include "tst_replacefile.moc"
