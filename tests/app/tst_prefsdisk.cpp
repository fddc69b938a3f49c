// The preferences file on disk: what start-up does with a FIFO, a folder or a
// cut file at its place, and that a save that fails on the way (a full file
// system, a failed sync) leaves the previous file byte for byte.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "platform/XdgPaths.h"
#include "resize/MainWin.h"
#include "support/ScriptedDesktop.h"
#include "support/StoredPrefs.h"
#include "support/TemporaryHome.h"
#include "windows/FirstWin.h"

#include <QLineEdit>
#include <QSlider>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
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

// Writes into a file until the file system has no room left.
void fillUp(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    const QByteArray block(1024, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    QCOMPARE(errno, ENOSPC);
    ::close(fd);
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

    void stopApp()
    {
        if (app_ && !app_->isQuitting())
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
    }

    void somethingElseAtThePathIsTreatedAsUnreadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to a FIFO") << "link to fifo";
    }

    // Start-up neither blocks nor shows the welcome: the values are those of a
    // first run, and quitting leaves the thing at the path as it is.
    void somethingElseAtThePathIsTreatedAsUnreadable()
    {
        QFETCH(QString, kind);
        QVERIFY(QDir().mkpath(prefsFolder()));
        const QByteArray path = QFile::encodeName(prefsPath());
        const QByteArray fifo = QFile::encodeName(root_->path() + QLatin1String("/fifo"));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(prefsPath()));
        else
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0 && ::symlink(fifo.constData(), path.constData()) == 0);

        startApp();
        QVERIFY(!FirstWin::exists());
        QCOMPARE(listWin()->geometry(), rect(5, 50, 330, 570));
        QCOMPARE(mainWin()->geometry(), rect(340, 50, 684, 570));
        QCOMPARE(optionsWin()->Slider1->value(), 640);
        QCOMPARE(optionsWin()->renameFld->text(), QStringLiteral("Resized"));
        quitApp();

        struct stat info {};
        QCOMPARE(::lstat(path.constData(), &info), 0);
        if (kind == QLatin1String("fifo"))
            QVERIFY(S_ISFIFO(info.st_mode));
        else if (kind == QLatin1String("folder"))
            QVERIFY(S_ISDIR(info.st_mode));
        else
            QVERIFY(S_ISLNK(info.st_mode) && ::stat(fifo.constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        QCOMPARE(entries(prefsFolder()), QStringList{"Pictavo3.prefs"});
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    // A cut file is no first run; its missing values are the first-run ones,
    // and quitting writes the whole file.
    void aCutFileKeepsTheFirstRunValuesItLacks()
    {
        QVERIFY(writeFile(prefsPath(), kStoredFile.left(kStoredFile.indexOf("1200,70\n") + 8)));
        startApp();
        QVERIFY(!FirstWin::exists());
        QCOMPARE(listWin()->geometry(), rect(10, 60, 400, 600));
        QCOMPARE(mainWin()->geometry(), rect(420, 60, 700, 500));
        QCOMPARE(optionsWin()->geometry(), rect(1200, 70, 250, 673));
        QCOMPARE(optionsWin()->Slider1->value(), 640);
        QCOMPARE(optionsWin()->Quality->value(), 75);
        QCOMPARE(optionsWin()->renameFld->text(), QStringLiteral("Resized"));
        QCOMPARE(optionsWin()->extraFld->text(), QStringLiteral("-s"));
        QCOMPARE(app_->brightness, 0);
        quitApp();
        const QList<QByteArray> lines = readFile(prefsPath()).split('\n');
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines.mid(3, 9),
                 (QList<QByteArray>{"420,60,700,500", lines[4], "10,60,400,600", lines[6], "1200,70", lines[8],
                                    "640,75,0,width,25", lines[10], "Resized,-s,0,2"}));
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
