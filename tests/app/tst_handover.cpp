// Items from outside the windows: the command line's items added once the
// program has started, and later starts of the program handing theirs to the
// running one through its socket, whose adds wait while the program is busy.
// The running program is this test; the later starts are the real program.

#include "app/App.h"
#include "app/OpenRequests.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "platform/HandOverRequest.h"
#include "platform/LocalPath.h"
#include "platform/SingleInstance.h"
#include "support/EventLoop.h"
#include "support/ScriptedDesktop.h"
#include "support/TemporaryHome.h"
#include "support/TestPictures.h"
#include "windows/ProgressWin.h"

#include <QDialog>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// The real program, started for the later starts that hand their items over to this test.
const QString kProgram = QStringLiteral(PICTAVO_PROGRAM);
// Bound for connecting to the socket and for waiting on child programs.
constexpr int kPatienceMs = 30000;

// The program started as a shell would start it, in `folder`, with
// `arguments` as bytes: QProcess would pass them as text.
void startProgram(QProcess &process, const QString &folder, const QByteArrayList &arguments)
{
    // `$0` is the program path given after the script. Each argument travels through the
    // environment variable PICTAVO_TEST_ARGUMENT_i and is expanded inside quotes, so its bytes
    // arrive unchanged; two arguments give `exec "$0" "$PICTAVO_TEST_ARGUMENT_0"
    // "$PICTAVO_TEST_ARGUMENT_1"`.
    QString script = QStringLiteral("exec \"$0\"");
    for (int i = 0; i < arguments.size(); ++i) {
        const QByteArray name = "PICTAVO_TEST_ARGUMENT_" + QByteArray::number(i);
        // Sets the variable in this test's own environment, which the shell inherits. Variables
        // from earlier calls stay set, but a script with fewer arguments never expands them.
        qputenv(name.constData(), arguments[i]);
        script += QStringLiteral(" \"$%1\"").arg(QString::fromLatin1(name));
    }
    process.setWorkingDirectory(folder);
    // With `sh -c`, the argument after the script becomes `$0`. Because of exec, the process state
    // and exit code seen here are the program's own.
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, kProgram});
}

// The event loop runs meanwhile: the running program may be this test.
bool endsWithStatus0(QProcess &process)
{
    // A child that does not end in time is killed and reaped so that it cannot outlive the test,
    // and counts as a failure.
    if (!runUntil([&] { return process.state() == QProcess::NotRunning; })) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // A crash or a nonzero status both count as failure.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Connecting to a socket that nobody listens on fails at once.
bool listens(const QString &socket)
{
    // Tells a socket that someone listens on apart from a socket file left behind by a killed
    // program.
    QLocalSocket probe;
    probe.connectToServer(socket);
    return probe.waitForConnected(1000);
}

} // namespace

// Plays the running program: start builds the instance, the app and the open requests as main
// does. Each test then sends items from this process or from later real starts and checks the list
// window's rows.
class HandOverTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home_;
    std::unique_ptr<QTemporaryDir> files_;
    // Replaced in each init under the new home. Its yield member lets
    // itemsWaitUntilARunningAddEnds act from inside an add.
    ScriptedDesktop desktop_{};
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<App> app_;
    // The members are created in this order by start and destroyed in the reverse order by
    // cleanup.
    std::unique_ptr<OpenRequests> requests_;

    QString write(const QString &name, const QByteArray &bytes) { return writeFile(files_->filePath(name), bytes); }
    // Writes a 40 by 30 JPEG that the list can add.
    QString picture(const QString &name) { return write(name, jpegBytes(40, 30)); }

    // As main starts the program, with `items` from its command line.
    void start(const std::vector<std::filesystem::path> &items = {})
    {
        instance_ = std::make_unique<SingleInstance>();
        // The test process has to become the listener. QCOMPARE returns only from this helper, so
        // callers still fail later at their runUntil checks.
        QCOMPARE(instance_->handOverOrListen({}), SingleInstance::Role::Listening);
        app_ = std::make_unique<App>();
        requests_ = std::make_unique<OpenRequests>();
        // Items that arrive over the socket take the same path as command-line items.
        connect(instance_.get(), &SingleInstance::itemsArrived, requests_.get(), &OpenRequests::add);
        // Command-line items are queued before the app starts. startAdding is posted to run only
        // once the event loop turns after start, which is why the first test expects startUp to be
        // over.
        if (!items.empty())
            requests_->add(items);
        app_->start();
        QTimer::singleShot(0, requests_.get(), &OpenRequests::startAdding);
    }

    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < listWin()->imageList->rowCount(); ++row)
            texts.append(listWin()->imageList->cell(row, column));
        return texts;
    }

    // Reads back the row paths as bytes, so names that are not UTF-8 compare exactly.
    QByteArrayList rowPaths() const
    {
        QByteArrayList paths;
        for (int row = 0; row < listWin()->imageList->rowCount(); ++row)
            paths.append(pathBytes(listWin()->rowPath(row)));
        return paths;
    }

    bool rowsAre(int count) const { return listWin()->imageList->rowCount() == count; }

    // Hands `items` over from this process, as a later start would.
    void handOver(QLocalSocket &client, const QStringList &items)
    {
        client.connectToServer(SingleInstance::socketPath());
        QVERIFY(client.waitForConnected(kPatienceMs));
        // The helper's value is written as it is. flush pushes it out without waiting, and a
        // caller that wants the answer reads it itself.
        client.write(handOverRequest(localPaths(items)).value());
        QVERIFY(client.flush());
    }

private slots:
    void init()
    {
        // Every test gets a fresh home and file folder, and the scripted desktop is installed
        // under the new home.
        home_ = std::make_unique<TemporaryHome>();
        files_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(home_->path());
    }

    void cleanup()
    {
        // Quits only an app that is not already quitting. The posted deferred deletes then run, so
        // objects waiting on deleteLater go before the app is destroyed.
        if (app_ && !app_->quitting)
            app_->quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        requests_.reset();
        app_.reset();
        instance_.reset();
    }

    void commandLineFilesAreAddedOnceStartedUp()
    {
        // A text file among the items is skipped, and the rows keep the order of the command line.
        const QString first = picture(QStringLiteral("first.jpg"));
        const QString text = write(QStringLiteral("notes.txt"), "no picture");
        const QString second = picture(QStringLiteral("second.jpg"));
        start(localPaths({first, text, second}));
        QVERIFY(runUntil([this] { return rowsAre(2); }));

        QCOMPARE(column(ListWin::FullPath), (QStringList{first, second}));
        // As a drop: no kind.
        QCOMPARE(column(ListWin::Kind), (QStringList{"", ""}));
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 2 images"));
        // The options window exists and start-up is over by the time the rows appear, and the
        // progress window has closed again.
        QVERIFY(OptionsWin::exists() && !app_->startUp);
        QVERIFY(!progressWin()->isVisible());
    }

    void aCommandLineFolderAddsItsPictures()
    {
        // Written out of order, yet the rows follow name order. The picture in the subfolder is
        // not expected among them.
        picture(QStringLiteral("folder/b.jpg"));
        picture(QStringLiteral("folder/a.jpg"));
        picture(QStringLiteral("folder/sub/inner.jpg"));
        const QString alone = picture(QStringLiteral("alone.jpg"));
        start(localPaths({files_->filePath(QStringLiteral("folder")), alone}));
        QVERIFY(runUntil([this] { return rowsAre(2); }));

        QCOMPARE(column(ListWin::Original), (QStringList{"a.jpg", "b.jpg"}));
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 2 images"));
    }

    void aLaterStartHandsItsItemsOverAndEnds()
    {
        start();
        QVERIFY(runUntil([] { return ListWin::exists() && listWin()->isVisible(); }));
        // A name that is not UTF-8 cannot be written through QString.
        const QByteArray folder = QFile::encodeName(files_->path());
        // A name whose bytes are not UTF-8 can only be made by renaming through byte paths; rename
        // returns 0 on success.
        QCOMPARE(::rename(QFile::encodeName(picture(QStringLiteral("sub/latin1.jpg"))).constData(),
                          folder + "/sub/\xff-\xe9.jpg"),
                 0);
        const QString absolute = picture(QStringLiteral("absolute.jpg"));
        QProcess later;
        // A relative name whose bytes are not UTF-8, from another working folder.
        startProgram(later, files_->path(), {"sub/\xff-\xe9.jpg", absolute.toUtf8()});
        QVERIFY(endsWithStatus0(later));
        QVERIFY(runUntil([this] { return rowsAre(2); }));

        // Compared as bytes: the relative name comes back absolute, with its non-UTF-8 bytes kept.
        QCOMPARE(rowPaths(), (QByteArrayList{folder + "/sub/\xff-\xe9.jpg", folder + "/absolute.jpg"}));
        QCOMPARE(listWin()->windowTitle(), QStringLiteral("Pictavo - Image list, 2 images"));
    }

    void aLaterStartWithoutItemsBringsTheListToTheFront()
    {
        start();
        QVERIFY(runUntil([] { return OptionsWin::exists() && optionsWin()->isVisible(); }));
        // The options window is made active first, so that bringing the list window forward is a
        // change the test can see.
        optionsWin()->activateWindow();
        QVERIFY(runUntil([] { return QApplication::activeWindow() == optionsWin(); }));

        QProcess later;
        // Even with no items, the later start connects, and the list window comes forward without
        // gaining rows.
        startProgram(later, files_->path(), {});
        QVERIFY(endsWithStatus0(later));
        QVERIFY(runUntil([] { return QApplication::activeWindow() == listWin(); }));
        QCOMPARE(listWin()->imageList->rowCount(), 0);
    }

    void itemsWaitUntilADialogIsClosed_data()
    {
        QTest::addColumn<Qt::WindowModality>("modality");
        QTest::newRow("whole program") << Qt::ApplicationModal;
        QTest::newRow("on the list window") << Qt::WindowModal;
    }

    void itemsWaitUntilADialogIsClosed()
    {
        QFETCH(Qt::WindowModality, modality);
        start();
        QVERIFY(runUntil([] { return ListWin::exists() && listWin()->isVisible(); }));
        const QString handed = picture(QStringLiteral("handed.jpg"));

        QLocalSocket client;
        QDialog dialog(listWin());
        dialog.setWindowModality(modality);
        // Stays -1 unless the timer below runs while the dialog is open.
        int rowsWhileOpen = -1;
        // Runs with the dialog as context 20 ms after the items arrive, while the dialog's own
        // loop is still turning. It records the rows and then closes the dialog, and zero rows is
        // expected at that moment.
        connect(instance_.get(), &SingleInstance::itemsArrived, &dialog, [&] {
            // The dialog's loop waits for this, idle meanwhile.
            QTimer::singleShot(20, &dialog, [&] {
                rowsWhileOpen = listWin()->imageList->rowCount();
                dialog.accept();
            });
        });
        // Opened from the event loop, as the program opens its dialogs.
        bool closed = false;
        // Posted with a zero delay so that exec runs inside a slot of the event loop. The
        // hand-over is sent first, so its bytes arrive while the dialog's nested loop runs.
        QTimer::singleShot(0, &dialog, [&] {
            handOver(client, {handed});
            dialog.exec();
            closed = true;
        });
        QVERIFY(runUntil([&] { return closed; }));

        QCOMPARE(rowsWhileOpen, 0);
        // The handed picture is added only once the dialog has closed.
        QVERIFY(runUntil([this] { return rowsAre(1); }));
        QCOMPARE(column(ListWin::FullPath), QStringList{handed});
    }

    void itemsWaitUntilARunningAddEnds()
    {
        start();
        QVERIFY(runUntil([] { return ListWin::exists() && listWin()->isVisible(); }));
        QStringList dropped;
        // Eight pictures, so the drop's add takes long enough for a hand-over to arrive during it.
        for (int i = 1; i <= 8; ++i)
            dropped.append(picture(QStringLiteral("dropped%1.jpg").arg(i)));
        const QString handed = picture(QStringLiteral("handed.jpg"));

        QLocalSocket client;
        bool arrivedWhileAdding = false;
        // True only if the progress window is showing, that is, while the drop is still being
        // added.
        connect(instance_.get(), &SingleInstance::itemsArrived, this,
                [&] { arrivedWhileAdding = progressWin()->isVisible(); });
        // Hands the picture over from inside the drop's add, through the scripted desktop's yield
        // hook.
        desktop_.yield->at(1, [&] { handOver(client, {handed}); });
        listWin()->Event_DropObject(localPaths(dropped));

        QVERIFY(arrivedWhileAdding);
        // The drop's add is complete when Event_DropObject returns, and the handed picture is not
        // part of it; it follows as the ninth row.
        QCOMPARE(listWin()->imageList->rowCount(), 8);
        QVERIFY(runUntil([this] { return rowsAre(9); }));
        QCOMPARE(column(ListWin::FullPath), dropped + QStringList{handed});
    }

    void onlyAbsolutePathsAreTaken()
    {
        start();
        QVERIFY(runUntil([] { return ListWin::exists() && listWin()->isVisible(); }));
        const QString kept = picture(QStringLiteral("kept.jpg"));
        // Makes "kept.jpg" resolvable from this process, so the test shows that the relative path
        // is refused all the same.
        QDir::setCurrent(files_->path());

        QLocalSocket client;
        QSignalSpy arrived(instance_.get(), &SingleInstance::itemsArrived);
        handOver(client, {QStringLiteral("kept.jpg"), kept});
        QVERIFY(runUntil([&] { return client.bytesAvailable() > 0; }));
        // The request is answered with 'T' and arrives once, but only the absolute path becomes a
        // row.
        QCOMPARE(client.readAll(), QByteArray("T"));
        QCOMPARE(arrived.count(), 1);
        QVERIFY(runUntil([this] { return rowsAre(1); }));
        QCOMPARE(column(ListWin::FullPath), QStringList{kept});
    }

    void aSocketLeftByACrashIsReplaced()
    {
        const QByteArray path = QFile::encodeName(SingleInstance::socketPath());
        QVERIFY(!path.isEmpty());
        // Bound and never listened on: what a program that crashed leaves.
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zero-initialised address keeps sun_path terminated after a shorter copy.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(left, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(left);
        QVERIFY(QFileInfo::exists(QFile::decodeName(path)));

        SingleInstance instance;
        // The leftover file does not prevent listening, and the new listener accepts connections
        // on the same path.
        QCOMPARE(instance.handOverOrListen({}), SingleInstance::Role::Listening);
        QLocalSocket client;
        client.connectToServer(QFile::decodeName(path));
        QVERIFY(client.waitForConnected(kPatienceMs));
        instance.close();
        // Closing the instance removes its socket file.
        QVERIFY(!QFileInfo::exists(QFile::decodeName(path)));
    }

    void withoutAPrivateRuntimeFolderEveryStartRunsAlone_data()
    {
        QTest::addColumn<QByteArray>("runtime");
        // The folder made in the current folder first, with this mode; -1 for none.
        QTest::addColumn<int>("mode");
        // A runtime folder that is unset, relative, readable by others or missing: none of them
        // may be used.
        QTest::newRow("unset") << QByteArray() << -1;
        QTest::newRow("relative") << QByteArray("runtime") << 0700;
        QTest::newRow("open to others") << QByteArray("$PWD/shared") << 0755;
        QTest::newRow("missing") << QByteArray("$PWD/missing") << -1;
    }

    void withoutAPrivateRuntimeFolderEveryStartRunsAlone()
    {
        QFETCH(QByteArray, runtime);
        QFETCH(int, mode);
        // Gives the relative row a folder of its own to be created in.
        QVERIFY(QDir::setCurrent(files_->path()));
        // `$PWD` is a placeholder replaced here; no shell expands it.
        runtime.replace("$PWD", QFile::encodeName(files_->path()));
        if (mode >= 0) {
            QVERIFY(QDir().mkpath(QFile::decodeName(runtime)));
            QCOMPARE(::chmod(runtime.constData(), mode_t(mode)), 0);
        }
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime);

        // For every row, no socket path is offered, the role is Alone, and nothing named pictavo
        // appears in the folder.
        QCOMPARE(SingleInstance::socketPath(), QString());
        SingleInstance instance;
        QCOMPARE(instance.handOverOrListen({}), SingleInstance::Role::Alone);
        QVERIFY(!QFileInfo::exists(QFile::decodeName(runtime) + QLatin1String("/pictavo")));
    }

    // Two real programs: the second hands over and ends, the first runs on;
    // after the first is killed, its socket does not keep the next from listening.
    void twoProgramsAndACrash()
    {
        const QString item = picture(QStringLiteral("item.jpg"));
        const QString socket = SingleInstance::socketPath();
        QProcess first;
        startProgram(first, files_->path(), {});
        // The socket file appearing shows that the first program is listening.
        QVERIFY(runUntil([&] { return QFileInfo::exists(socket); }));

        QProcess second;
        startProgram(second, files_->path(), {item.toUtf8()});
        QVERIFY(endsWithStatus0(second));
        QCOMPARE(first.state(), QProcess::Running);

        // Killed with no chance to clean up, so the socket file stays while nobody listens on it.
        first.kill();
        QVERIFY(first.waitForFinished(kPatienceMs));
        QVERIFY(QFileInfo::exists(socket) && !listens(socket));

        QProcess third;
        startProgram(third, files_->path(), {item.toUtf8()});
        // The third program replaces the stale socket and listens, and the fourth then hands over
        // to it.
        QVERIFY(runUntil([&] { return listens(socket); }));
        QProcess fourth;
        startProgram(fourth, files_->path(), {item.toUtf8()});
        QVERIFY(endsWithStatus0(fourth));
        QCOMPARE(third.state(), QProcess::Running);

        ::kill(pid_t(third.processId()), SIGTERM);
        QVERIFY(third.waitForFinished(kPatienceMs));
        QCOMPARE(third.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(socket));
    }
};

// A full application object, since the tests open windows.
QTEST_MAIN(HandOverTest)
#include "tst_handover.moc"
