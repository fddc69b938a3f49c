// The settings files on disk: that a file the program cannot use (a FIFO, a
// folder, a file it may not read, a foreign or damaged file, a link it must
// not follow) is reported once and never replaced, that an unchanged file is
// not rewritten, and that a save that fails on the way (a full file system, a
// failed sync) leaves the previous file byte for byte.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "platform/XdgPaths.h"
#include "viewer/MainWin.h"
#include "support/FullDisk.h"
#include "support/ScriptedDesktop.h"
#include "support/StoredPrefs.h"
#include "support/TemporaryHome.h"
#include "windows/FirstWin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Faults at the system-call boundary, for where no file system can be filled:
// these definitions take the place of the C library's in this program. A
// call on a file in `folder` fails with `error` once the armed call is
// reached (a write after `bytesBefore` bytes have gone through); every other
// call is passed on.
namespace fault {
QByteArray call;
QByteArray folder;
qint64 bytesBefore = 0;
int error = 0;
int hits = 0;

void arm(const QByteArray &armedCall, const QString &inFolder, int armedError, qint64 armedBytesBefore = 0)
{
    call = armedCall;
    folder = QFile::encodeName(inFolder) + '/';
    error = armedError;
    bytesBefore = armedBytesBefore;
    hits = 0;
}

void disarm()
{
    call.clear();
}

bool armedFor(const char *name, int fd)
{
    if (call != name)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target);
    return length > 0 && QByteArray(target, length).startsWith(folder);
}

template <class Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int fail()
{
    ++hits;
    errno = error;
    return -1;
}
} // namespace fault

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    static const auto realWrite = fault::next<ssize_t (*)(int, const void *, size_t)>("write");
    if (fault::armedFor("write", fd)) {
        if (fault::bytesBefore <= 0)
            return fault::fail();
        const ssize_t written = realWrite(fd, data, std::min(size, size_t(fault::bytesBefore)));
        if (written > 0)
            fault::bytesBefore -= written;
        return written;
    }
    return realWrite(fd, data, size);
}

extern "C" int fsync(int fd)
{
    static const auto realFsync = fault::next<int (*)(int)>("fsync");
    return fault::armedFor("fsync", fd) ? fault::fail() : realFsync(fd);
}

extern "C" int close(int fd)
{
    static const auto realClose = fault::next<int (*)(int)>("close");
    if (fault::armedFor("close", fd)) {
        realClose(fd);  // as on a network file system: closed, with the write error reported
        return fault::fail();
    }
    return realClose(fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto realRename = fault::next<int (*)(const char *, const char *)>("rename");
    if (fault::call == "rename" && QByteArray(to).startsWith(fault::folder))
        return fault::fail();
    return realRename(from, to);
}

namespace {
bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush();
}

// Everything in a folder, hidden files included.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QRect rect(int left, int top, int width, int height)
{
    return QRect(left, top, width, height);
}

// The message that start-up shows for a settings file it leaves alone.
QString refusedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The settings file \"") + path + QStringLiteral("\" cannot be used.\r") + reason
           + QStringLiteral("\rPictavo runs with its first-run settings and leaves this file as it is.");
}

const QString kCannotBeRead = QStringLiteral("It cannot be read.");
const QString kNotAFile = QStringLiteral("It is not a regular file.");
const QString kLinkNotFollowed = QStringLiteral("It is a symbolic link, and Pictavo follows a link only when the link "
                                                "and the regular file it leads to are both yours.");
const QString kNotSettings = QStringLiteral("It does not hold Pictavo settings.");

// An ordinary user, as root meets one: the owner of the links and files
// that root must not follow or use.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

QByteArray bytesOf(const QString &path)
{
    return QFile::encodeName(path);
}

// Root may read a file whatever its permissions, so a test run as root
// checks them as the ordinary user, in a folder handed to that user first.
bool dropRootFor(const QString &folder)
{
    if (::geteuid() != 0)
        return true;
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(bytesOf(folder).toStdString(), error)) {
        if (::lchown(entry.path().c_str(), kNobody, kNoGroup) != 0)
            return false;
    }
    return !error && ::chown(bytesOf(folder).constData(), kNobody, kNoGroup) == 0 && ::setegid(kNoGroup) == 0
           && ::seteuid(kNobody) == 0;
}

void becomeRootAgain()
{
    if (::getuid() == 0 && ::geteuid() != 0) {
        QCOMPARE(::seteuid(0), 0);
        QCOMPARE(::setegid(0), 0);
    }
}

// What the thing at a path is, for telling whether it was replaced: its
// kind, mode, inode, time of change and, for a regular file (or a link to
// one), its bytes.
QString identity(const QString &path)
{
    struct stat info {};
    if (::lstat(bytesOf(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    char link[4096] = {};
    ::readlink(bytesOf(path).constData(), link, sizeof link - 1);
    // Opening a FIFO would wait for a writer.
    struct stat leadsTo {};
    const bool regular = ::stat(bytesOf(path).constData(), &leadsTo) == 0 && S_ISREG(leadsTo.st_mode);
    const QByteArray bytes = regular ? readFile(path) : QByteArray();
    return QStringLiteral("mode %1, inode %2, modified %3.%4, link to '%5', bytes %6")
        .arg(info.st_mode, 0, 8)
        .arg(info.st_ino)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec)
        .arg(QString::fromUtf8(link))
        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

} // namespace

class PrefsDiskTest : public QObject {
    Q_OBJECT

    TemporaryHome home_;
    std::unique_ptr<QTemporaryDir> root_;
    ScriptedDesktop desktop_{};
    std::unique_ptr<App> app_;
    std::unique_ptr<QSignalSpy> finished_;

    QString prefsFolder() const { return desktop_.paths->preferences; }
    QString prefsPath() const { return prefsFolder() + QLatin1String("/Pictavo3.prefs"); }
    QString outputPath() const { return prefsFolder() + QLatin1String("/Pictavo3-output.prefs"); }

    void stopApp()
    {
        if (app_ && !app_->quitting)
            app_->quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        finished_.reset();
        app_.reset();
    }

    void startApp()
    {
        stopApp();
        app_ = std::make_unique<App>();
        finished_ = std::make_unique<QSignalSpy>(app_.get(), &App::finished);
        app_->start();
        QCoreApplication::processEvents();
    }

    void quitApp()
    {
        app_->quit();
        QCOMPARE(finished_->count(), 1);
        QVERIFY(!ListWin::exists() && !MainWin::exists() && !OptionsWin::exists());
    }

    // Starts with the stored file, changes a setting and quits, so that the
    // save has something new to write; `beforeQuit` runs right before quitting.
    void changeAndQuit(const std::function<void()> &beforeQuit = [] {})
    {
        startApp();
        QCOMPARE(optionsWin()->Slider1->value(), 800);
        optionsWin()->Slider1->setValue(1500);
        beforeQuit();
        quitApp();
    }

private slots:
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(root_->path());
    }

    void cleanup()
    {
        fault::disarm();
        stopApp();
        becomeRootAgain();
    }

    void aFileThatCannotBeUsedIsLeftAlone_data()
    {
        QTest::addColumn<bool>("output"); // the second file, else the preferences file
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << false << "fifo" << kNotAFile;
        QTest::newRow("folder") << false << "folder" << kNotAFile;
        QTest::newRow("link to a FIFO") << false << "link to fifo" << kLinkNotFollowed;
        QTest::newRow("no permission to read") << false << "unreadable" << kCannotBeRead;
        QTest::newRow("cut after line 8") << false << "cut" << kNotSettings;
        QTest::newRow("a password list") << false << "passwords" << kNotSettings;
        QTest::newRow("binary") << false << "binary" << kNotSettings;
        QTest::newRow("output: folder") << true << "folder" << kNotAFile;
        QTest::newRow("output: no permission to read") << true << "unreadable" << kCannotBeRead;
        QTest::newRow("output: a password list") << true << "passwords" << kNotSettings;
        QTest::newRow("output: binary") << true << "binary" << kNotSettings;
    }

    // Start-up says so once and neither blocks nor shows the welcome; the
    // values are those of a first run, and quitting, with a setting changed,
    // leaves the thing at the path as it was.
    void aFileThatCannotBeUsedIsLeftAlone()
    {
        QFETCH(bool, output);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QVERIFY(QDir().mkpath(prefsFolder()));
        if (output)
            QVERIFY(writeFile(prefsPath(), kStoredFile));
        const QString path = output ? outputPath() : prefsPath();
        const QByteArray fifo = bytesOf(root_->path() + QLatin1String("/fifo"));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(bytesOf(path).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("link to fifo"))
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0 && ::symlink(fifo.constData(), bytesOf(path).constData()) == 0);
        else if (kind == QLatin1String("unreadable"))
            QVERIFY(writeFile(path, output ? formatOutputPrefs({OutputFormat::Png, true, 20}) : kStoredFile)
                    && ::chmod(bytesOf(path).constData(), 0) == 0);
        else if (kind == QLatin1String("cut"))
            QVERIFY(writeFile(path, kStoredFile.left(kStoredFile.indexOf("1200,70\n") + 8)));
        else if (kind == QLatin1String("passwords"))
            QVERIFY(writeFile(path, "root:x:0:0:root:/root:/bin/bash\nbin:x:2:2:bin:/bin:/usr/sbin/nologin\n"));
        else
            QVERIFY(writeFile(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR=\xff", 20)));
        const QStringList entriesBefore = entries(prefsFolder());
        const QString before = identity(path);
        if (kind == QLatin1String("unreadable"))
            QVERIFY(dropRootFor(root_->path()));

        startApp();
        QCOMPARE(desktop_.dialogs->messages, QStringList{refusedMessage(path, reason)});
        QVERIFY(!FirstWin::exists());
        QCOMPARE(app_->outputPrefs, OutputPrefs());
        if (output) {
            QCOMPARE(optionsWin()->Slider1->value(), 800);
            optionsWin()->formatMenu->setCurrentIndex(2);
        } else {
            QCOMPARE(listWin()->geometry(), rect(5, 50, 330, 570));
            QCOMPARE(mainWin()->geometry(), rect(340, 50, 684, 570));
            QCOMPARE(optionsWin()->Slider1->value(), 640);
            QCOMPARE(optionsWin()->renameFld->text(), QStringLiteral("Resized"));
            optionsWin()->Slider1->setValue(1500);
        }
        quitApp();
        becomeRootAgain();

        QCOMPARE(identity(path), before);
        QCOMPARE(entries(prefsFolder()), entriesBefore);
        QCOMPARE(desktop_.dialogs->messages.size(), 1);
    }

    void aLinkIsFollowedOnlyFromTheUserToTheUsersFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link of another user") << "link not yours";
        QTest::newRow("to a file of another user") << "file not yours";
        QTest::newRow("through a link of another user") << "middle link not yours";
        QTest::newRow("to nothing") << "dangling";
        QTest::newRow("to a folder") << "folder";
    }

    // Run as root, the program must not read or replace a file through a
    // link another user made, nor a file of another user's through its own.
    void aLinkIsFollowedOnlyFromTheUserToTheUsersFile()
    {
        QFETCH(QString, kind);
        const bool givesAway = kind.contains(QLatin1String("not yours"));
        if (givesAway && ::geteuid() != 0)
            QSKIP("giving a link or a file to another user needs root");
        const QString elsewhere = root_->path() + QLatin1String("/elsewhere");
        const QString target = elsewhere + QLatin1String("/Pictavo3.prefs");
        const QString middle = elsewhere + QLatin1String("/middle");
        QVERIFY(writeFile(target, kStoredFile));
        QVERIFY(QDir().mkpath(prefsFolder()));
        QString leadsTo = target;
        if (kind == QLatin1String("middle link not yours"))
            leadsTo = middle;
        else if (kind == QLatin1String("dangling"))
            leadsTo = elsewhere + QLatin1String("/absent");
        else if (kind == QLatin1String("folder"))
            leadsTo = elsewhere;
        QVERIFY(QFile::link(leadsTo, prefsPath()));
        QVERIFY(QFile::link(target, middle));
        if (kind == QLatin1String("link not yours"))
            QCOMPARE(::lchown(bytesOf(prefsPath()).constData(), kNobody, kNoGroup), 0);
        else if (kind == QLatin1String("file not yours"))
            QCOMPARE(::chown(bytesOf(target).constData(), kNobody, kNoGroup), 0);
        else if (kind == QLatin1String("middle link not yours"))
            QCOMPARE(::lchown(bytesOf(middle).constData(), kNobody, kNoGroup), 0);
        const QStringList names = {prefsPath(), target, middle, elsewhere + QLatin1String("/absent")};
        QStringList before;
        for (const QString &name : names)
            before << identity(name);

        startApp();
        QCOMPARE(desktop_.dialogs->messages, QStringList{refusedMessage(prefsPath(), kLinkNotFollowed)});
        QVERIFY(!FirstWin::exists());
        QCOMPARE(optionsWin()->Slider1->value(), 640);
        optionsWin()->Slider1->setValue(1500);
        quitApp();

        QStringList after;
        for (const QString &name : names)
            after << identity(name);
        QCOMPARE(after, before);
        QCOMPARE(entries(prefsFolder()), QStringList{"Pictavo3.prefs"});
        QCOMPARE(desktop_.dialogs->messages.size(), 1);
    }

    void aSymbolicLinkIsSavedThrough()
    {
        const QString target = root_->path() + QLatin1String("/dotfiles/Pictavo3.prefs");
        QVERIFY(writeFile(target, kStoredFile));
        QVERIFY(QDir().mkpath(prefsFolder()));
        QVERIFY(QFile::link(target, prefsPath()));
        changeAndQuit();
        QVERIFY(QFileInfo(prefsPath()).isSymLink());
        QVERIFY(readFile(target).contains("\n1500,90,1,height,15\n"));
        QCOMPARE(entries(QFileInfo(target).path()), QStringList{"Pictavo3.prefs"});
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    // A start and quit that change nothing leave both files as they were,
    // down to their inodes and times; a change is written.
    void anUnchangedFileIsNotWritten()
    {
        QVERIFY(writeFile(prefsPath(), kStoredFile));
        QVERIFY(writeFile(outputPath(), formatOutputPrefs({OutputFormat::WebP, true, 300})));
        const QStringList before{identity(prefsPath()), identity(outputPath())};
        startApp();
        QCOMPARE(optionsWin()->Slider1->value(), 800);
        QCOMPARE(app_->outputPrefs, (OutputPrefs{OutputFormat::WebP, true, 300}));
        quitApp();
        QCOMPARE((QStringList{identity(prefsPath()), identity(outputPath())}), before);
        QVERIFY(desktop_.dialogs->messages.isEmpty());

        changeAndQuit();
        QVERIFY(identity(prefsPath()) != before[0]);
        QVERIFY(readFile(prefsPath()).contains("\n1500,90,1,height,15\n"));
        QCOMPARE(identity(outputPath()), before[1]);
    }

    void aSaveKeepsTheFilesPermissions()
    {
        QVERIFY(writeFile(prefsPath(), kStoredFile));
        QVERIFY(QFile::setPermissions(prefsPath(), QFile::ReadOwner | QFile::WriteOwner));
        changeAndQuit();
        QVERIFY(readFile(prefsPath()).contains("\n1500,90,1,height,15\n"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(prefsPath()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
    }

    void aFailedStepLeavesTheOldFileAndNoTemporaryFile_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<qint64>("bytesBefore");
        QTest::newRow("no room at the first write") << QByteArray("write") << ENOSPC << qint64(0);
        QTest::newRow("no room after 100 bytes") << QByteArray("write") << ENOSPC << qint64(100);
        QTest::newRow("quota reached after 400 bytes") << QByteArray("write") << EDQUOT << qint64(400);
        QTest::newRow("sync fails") << QByteArray("fsync") << EIO << qint64(0);
        QTest::newRow("close reports a lost write") << QByteArray("close") << EIO << qint64(0);
        QTest::newRow("rename fails") << QByteArray("rename") << EIO << qint64(0);
    }

    void aFailedStepLeavesTheOldFileAndNoTemporaryFile()
    {
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QFETCH(qint64, bytesBefore);
        QVERIFY(writeFile(prefsPath(), kStoredFile));
        changeAndQuit([&] { fault::arm(call, prefsFolder(), error, bytesBefore); });
        QCOMPARE(fault::hits, 1);
        fault::disarm();
        QCOMPARE(readFile(prefsPath()), kStoredFile);
        QCOMPARE(entries(prefsFolder()), QStringList{"Pictavo3.prefs"});
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    // Root in CI, where the file system is really filled: a tmpfs of 8 KiB in
    // a mount namespace of this process's own, so that it goes with it.
    void aSaveOnAFullFileSystemLeavesTheOldFile()
    {
        if (::geteuid() != 0)
            QSKIP("mounting needs root; the injected faults above cover a full file system");
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            QSKIP("no mount namespace here; the injected faults above cover a full file system");
        const QByteArray mountPoint = QFile::encodeName(root_->path() + QLatin1String("/small"));
        QVERIFY(QDir().mkpath(QFile::decodeName(mountPoint)));
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=8k") != 0)
            QSKIP("mounting was refused; the injected faults above cover a full file system");
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", mountPoint + "/config");
        desktop_.paths->preferences = XdgPaths().preferencesFolder();
        QCOMPARE(desktop_.paths->preferences, QFile::decodeName(mountPoint) + QLatin1String("/config/pictavo"));

        QVERIFY(writeFile(prefsPath(), kStoredFile));
        fillUp(QFile::decodeName(mountPoint) + QLatin1String("/filler"));
        changeAndQuit();
        const QByteArray kept = readFile(prefsPath());
        const QStringList left = entries(prefsFolder());

        QVERIFY(QFile::remove(QFile::decodeName(mountPoint) + QLatin1String("/filler")));
        changeAndQuit();  // with room again, the same save goes through
        const QByteArray saved = readFile(prefsPath());
        ::umount2(mountPoint.constData(), MNT_DETACH);
        qputenv("XDG_CONFIG_HOME", configHome);

        QCOMPARE(kept, kStoredFile);
        QCOMPARE(left, QStringList{"Pictavo3.prefs"});
        QVERIFY(saved.contains("\n1500,90,1,height,15\n"));
    }
};

QTEST_MAIN(PrefsDiskTest)
#include "tst_prefsdisk.moc"
