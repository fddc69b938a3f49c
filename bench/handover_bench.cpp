// The hand-over socket under load, in the running program's place: clients
// in processes of their own (tests/app/handover_client.cpp) send to this
// process while its event loop runs. bench/handover.sh runs it.
// Usage:
//   handover_bench CLIENT large PATHS LENGTH
//       one request of PATHS absolute paths of LENGTH bytes, sent at full
//       speed: how long until it is taken or refused, the CPU time this
//       process spent, the longest the event loop stood still, and the growth
//       of its resident memory
//   handover_bench CLIENT hold CONNECTIONS MIB
//       that many clients each send all but the last byte of a one-path
//       request of MIB mebibytes, then wait: how many clients still wait and
//       how many connections this process holds 2, 10, 35 and 60 s later,
//       with the bytes held and the growth of its resident memory

#include "platform/SingleInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

double residentMiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Written to a file that the clients read; the file is removed with the object.
std::unique_ptr<QTemporaryFile> requestFile(const QByteArray &bytes)
{
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush())
        std::exit(1);
    return file;
}

void appendNumber(QByteArray &bytes, quint32 number)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(number >> shift));
}

// Built here rather than by the program: these may be beyond what it sends.
QByteArray request(int paths, qint64 length)
{
    QByteArray path;
    appendNumber(path, quint32(length));
    path.append('/');
    path.append(QByteArray(length - 1, 'p'));
    QByteArray bytes;
    appendNumber(bytes, quint32(paths));
    return bytes + path.repeated(paths);
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int large(SingleInstance &instance, const QString &client, int paths, int length)
{
    const auto file = requestFile(request(paths, length));
    const double memoryBefore = residentMiB();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.restart());
    });
    QEventLoop loop;
    QString answer;
    QProcess sender;
    QObject::connect(&sender, &QProcess::finished, &loop, [&] {
        answer = QString::fromLatin1(sender.readAllStandardOutput().trimmed());
        loop.quit();
    });
    QObject::connect(&instance, &SingleInstance::itemsArrived, [&](const std::vector<std::filesystem::path> &items) {
        std::printf("  %zu paths arrived after %.2f s\n", items.size(), double(clock.elapsed()) / 1000);
    });
    clock.start();
    sinceTick.start();
    tick.start(10);
    sender.start(client, {SingleInstance::socketPath(), file->fileName()});
    loop.exec();
    std::printf("request of %d paths of %d bytes (%.1f MiB): %s after %.2f s, CPU %.2f s, "
                "longest stall %lld ms, memory +%.0f MiB\n",
                paths, length, double(file->size()) / (1 << 20), qPrintable(answer), double(clock.elapsed()) / 1000,
                cpuSeconds() - cpuBefore, longestStall, residentMiB() - memoryBefore);
    return answer.isEmpty() ? 1 : 0;
}

int stillOpen(const std::vector<std::unique_ptr<QProcess>> &senders)
{
    int open = 0;
    for (const auto &sender : senders)
        open += sender->state() != QProcess::NotRunning;
    return open;
}

int hold(const SingleInstance &instance, const QString &client, int connections, int mib)
{
    const auto file = requestFile(request(1, qint64(mib) << 20).chopped(1));
    const double memoryBefore = residentMiB();
    std::vector<std::unique_ptr<QProcess>> senders;
    for (int i = 0; i < connections; ++i) {
        senders.push_back(std::make_unique<QProcess>());
        senders.back()->start(client, {SingleInstance::socketPath(), file->fileName()});
    }
    std::printf("%d connections each sending %d MiB but its last byte:\n", connections, mib);
    int elapsed = 0;
    for (const int seconds : {2, 10, 35, 60}) {
        runFor((seconds - elapsed) * 1000);
        elapsed = seconds;
        std::printf("  after %2d s: %2d clients still waiting, %zu connections held with %.0f MiB, memory +%.0f MiB\n",
                    seconds, stillOpen(senders), instance.connections(), double(instance.heldBytes()) / (1 << 20),
                    residentMiB() - memoryBefore);
    }
    for (const auto &sender : senders) {
        sender->kill();
        sender->waitForFinished();
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    SingleInstance instance;
    if (arguments.size() != 5 || instance.handOverOrListen({}) != SingleInstance::Role::Listening) {
        std::fprintf(stderr, "Usage: handover_bench CLIENT large PATHS LENGTH | hold CONNECTIONS MIB\n"
                             "(with a private XDG_RUNTIME_DIR where nothing listens yet)\n");
        return 2;
    }
    const QString client = arguments[1];
    if (arguments[2] == QLatin1String("large"))
        return large(instance, client, arguments[3].toInt(), arguments[4].toInt());
    return hold(instance, client, arguments[3].toInt(), arguments[4].toInt());
}
