// The hand-over socket against clients that break its format, hold it or
// flood it. The running program is this test, listening as the program does;
// the clients are processes of their own (handover_client), and the later
// start that must still be taken afterwards is the real program.

#include "platform/HandOverRequest.h"
#include "platform/SingleInstance.h"
#include "support/EventLoop.h"
#include "support/HandOverBytes.h"
#include "support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace handOverBytes;

const QString kProgram = QStringLiteral(PICTAVO_PROGRAM);
const QString kClient = QStringLiteral(HANDOVER_CLIENT);
// Well within the socket's own patience of 30 s: a connection closed sooner
// was closed for what it sent, not for taking too long.
constexpr int kAtOnceMs = 10000;

// What a client said when it ended: "taken" or "closed"; nothing while its
// connection is open.
QByteArray outcome(QProcess &client)
{
    return client.state() == QProcess::NotRunning ? client.peek(16).trimmed() : QByteArray();
}

} // namespace

class HandOverLimitsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home_;
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<SingleInstance> instance_;
    std::vector<std::unique_ptr<QProcess>> clients_;
    // The requests that arrived: how many paths each held, and its first.
    std::vector<std::pair<size_t, std::filesystem::path>> arrived_;

    void listen(std::chrono::milliseconds patience = 30s)
    {
        instance_ = std::make_unique<SingleInstance>(patience);
        QCOMPARE(instance_->handOverOrListen({}), SingleInstance::Role::Listening);
        connect(instance_.get(), &SingleInstance::itemsArrived, this,
                [this](const std::vector<std::filesystem::path> &items) {
                    arrived_.emplace_back(items.size(), items.empty() ? std::filesystem::path() : items.front());
                });
    }

    // Sends `bytes`, `chunk` bytes at a time (all at once for 0) with
    // `pauseMs` between; with `end`, ends its side of the connection after them.
    QProcess &startClient(const QByteArray &bytes, int chunk = 0, int pauseMs = 0, bool end = false)
    {
        const QString file = files_->filePath(QStringLiteral("request%1").arg(clients_.size()));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file));
        out.close();
        clients_.push_back(std::make_unique<QProcess>());
        QStringList arguments{SingleInstance::socketPath(), file, QString::number(chunk), QString::number(pauseMs)};
        if (end)
            arguments.append(QStringLiteral("end"));
        clients_.back()->start(kClient, arguments);
        return *clients_.back();
    }

    bool nothingHeld() const { return instance_->connections() == 0 && instance_->heldBytes() == 0; }

    // A later start of the real program hands a file over and ends.
    bool aLaterStartIsTaken()
    {
        const size_t before = arrived_.size();
        QFile(files_->filePath(QStringLiteral("handed.jpg"))).open(QIODevice::WriteOnly);
        QProcess later;
        later.setWorkingDirectory(files_->path());
        later.start(kProgram, {QStringLiteral("handed.jpg")});
        // Refused, the start would run on its own and not end.
        if (!runUntil([&] { return later.state() == QProcess::NotRunning; })) {
            later.kill();
            later.waitForFinished();
            return false;
        }
        const QByteArray handed = QFile::encodeName(files_->path()) + "/handed.jpg";
        return later.exitCode() == 0 && arrived_.size() == before + 1 && arrived_.back().first == 1
            && arrived_.back().second.native() == handed.toStdString();
    }

private slots:
    void init()
    {
        home_ = std::make_unique<TemporaryHome>();
        files_ = std::make_unique<QTemporaryDir>();
        arrived_.clear();
    }

    void cleanup()
    {
        for (const std::unique_ptr<QProcess> &client : clients_) {
            client->kill();
            client->waitForFinished();
        }
        clients_.clear();
        instance_.reset();
    }

    void brokenRequestsAreDroppedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("end");
        // The most the receiver may hold meanwhile: the paths that passed, and little more.
        QTest::addColumn<qint64>("mostHeld");
        constexpr qint64 kLittle = 64 * 1024;
        QTest::newRow("cut count") << number(1).left(2) << 0 << 0 << true << kLittle;
        QTest::newRow("cut length prefix") << number(1) + number(9).left(2) << 0 << 0 << true << kLittle;
        QTest::newRow("cut path") << number(1) + field("/cut.jpg").chopped(3) << 0 << 0 << true << kLittle;
        QTest::newRow("100,001 paths") << number(100'001) << 0 << 0 << false << kLittle;
        QTest::newRow("4 Gi paths") << number(0xFFFFFFFF) << 0 << 0 << false << kLittle;
        QTest::newRow("a path longer than a request")
            << number(1) + number(quint32(kMaxHandOverBytes) - 7) << 0 << 0 << false << kLittle;
        QTest::newRow("the null marker as a length") << number(1) + number(0xFFFFFFFF) << 0 << 0 << false << kLittle;
        QTest::newRow("paths beyond 64 MiB together")
            << number(2) + field("/" + QByteArray(1 << 20, 'p')) + number(quint32(kMaxHandOverBytes) - (1 << 20))
            << 0 << 0 << false << 2 * (qint64(1) << 20) + kLittle;
        // The 1 MiB that follows the length would take 1.3 s to drip in.
        QTest::newRow("1 GiB declared, dripped in")
            << number(1) + number(1 << 30) + QByteArray(1 << 20, 'p') << 4096 << 5 << false << kLittle;
    }

    void brokenRequestsAreDroppedAtOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, chunk);
        QFETCH(int, pauseMs);
        QFETCH(bool, end);
        QFETCH(qint64, mostHeld);
        listen();
        QProcess &client = startClient(bytes, chunk, pauseMs, end);
        qint64 held = 0;
        QVERIFY(runUntil(
            [&] {
                held = std::max(held, instance_->heldBytes());
                return !outcome(client).isEmpty();
            },
            kAtOnceMs));

        QCOMPARE(outcome(client), QByteArray("closed"));
        QVERIFY(nothingHeld());
        QVERIFY2(held <= mostHeld, qPrintable(QStringLiteral("%1 bytes held").arg(held)));
        QVERIFY(arrived_.empty());
        QVERIFY(aLaterStartIsTaken());
    }

    void requestsAtAndBeyondTheLimits_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QByteArray>("outcome");
        QTest::newRow("100,000 paths") << 100'000 << qint64(16) << QByteArray("taken");
        QTest::newRow("100,001 paths") << 100'001 << qint64(16) << QByteArray("closed");
        QTest::newRow("64 MiB in all") << 1 << kMaxHandOverBytes - 8 << QByteArray("taken");
        QTest::newRow("a byte more") << 1 << kMaxHandOverBytes - 7 << QByteArray("closed");
    }

    void requestsAtAndBeyondTheLimits()
    {
        QFETCH(int, count);
        QFETCH(qint64, length);
        QFETCH(QByteArray, outcome);
        listen();
        QProcess &client = startClient(repeatedPaths(quint32(count), length));
        // A request taken may take its time; one refused is refused at once.
        QVERIFY(runUntil([&] { return !::outcome(client).isEmpty(); }, outcome == "taken" ? 30000 : kAtOnceMs));

        QCOMPARE(::outcome(client), outcome);
        QVERIFY(nothingHeld());
        const bool taken = outcome == "taken";
        QCOMPARE(arrived_.size(), size_t(taken));
        if (taken)
            QCOMPARE(arrived_.front().first, size_t(count));
    }

    void aClientThatNeverFinishesIsDroppedAfterThePatience_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("silent after a few bytes") << 0 << 0;
        // It would take 50 s.
        QTest::newRow("dripping a byte at a time") << 1 << 50;
    }

    void aClientThatNeverFinishesIsDroppedAfterThePatience()
    {
        QFETCH(int, chunk);
        QFETCH(int, pauseMs);
        listen(1s);
        const QByteArray unfinished = (number(1) + field("/" + QByteArray(999, 'p'))).chopped(8);
        QProcess &client = startClient(unfinished, chunk, pauseMs);
        QVERIFY(runUntil([&] { return instance_->heldBytes() > 0; }, kAtOnceMs));
        QCOMPARE(outcome(client), QByteArray());

        QVERIFY(runUntil([&] { return !outcome(client).isEmpty(); }, kAtOnceMs));
        QCOMPARE(outcome(client), QByteArray("closed"));
        QVERIFY(nothingHeld());
        QVERIFY(arrived_.empty());
        QVERIFY(aLaterStartIsTaken());
    }

    void connectionsBeyondTheLimitAreClosedAtOnce()
    {
        listen();
        constexpr int kClients = 20;
        for (int i = 0; i < kClients; ++i)
            startClient({});
        const auto closed = [this] {
            return std::count_if(clients_.begin(), clients_.end(),
                                 [](const auto &client) { return outcome(*client) == "closed"; });
        };
        QVERIFY(runUntil([&] { return closed() == kClients - int(SingleInstance::kMaxConnections); }, kAtOnceMs));
        QCOMPARE(instance_->connections(), SingleInstance::kMaxConnections);
        const auto open = std::count_if(clients_.begin(), clients_.end(), [](const auto &client) {
            return client->state() != QProcess::NotRunning;
        });
        QCOMPARE(size_t(open), SingleInstance::kMaxConnections);

        // Their programs end: the connections go with them.
        for (const std::unique_ptr<QProcess> &client : clients_)
            client->kill();
        QVERIFY(runUntil([this] { return nothingHeld(); }, kAtOnceMs));
        QVERIFY(aLaterStartIsTaken());
    }

    // Read as it comes, a request at the limits never keeps the event loop
    // from turning for long.
    void aLargeRequestLeavesTheEventLoopFree()
    {
        listen();
        QElapsedTimer sinceTick;
        qint64 longestStill = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { longestStill = std::max(longestStill, sinceTick.restart()); });
        const QByteArray bytes = repeatedPaths(kMaxHandOverPaths, kMaxHandOverBytes / kMaxHandOverPaths - 8);
        QVERIFY(bytes.size() <= kMaxHandOverBytes);
        QProcess &client = startClient(bytes);
        sinceTick.start();
        tick.start(10);
        QVERIFY(runUntil([&] { return !outcome(client).isEmpty(); }));

        QCOMPARE(outcome(client), QByteArray("taken"));
        QCOMPARE(arrived_.size(), size_t(1));
        QCOMPARE(arrived_.front().first, size_t(kMaxHandOverPaths));
        QVERIFY2(longestStill < 500, qPrintable(QStringLiteral("still for %1 ms").arg(longestStill)));
    }
};

QTEST_MAIN(HandOverLimitsTest)
#include "tst_handoverlimits.moc"
