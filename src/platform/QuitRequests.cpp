/*
 * Turns SIGTERM, SIGINT and SIGHUP into a byte written to one end of a socket pair; a notifier on
 * the other end reads it on the event loop and calls quit, while the session manager's commit
 * request calls quit directly.
 */
#include "platform/QuitRequests.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A signal handler may do next to nothing: it writes a byte that the event
// loop then reads.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}
} // namespace

void watchQuitRequests(QObject *context, std::function<void()> quit)
{
    // The pair is created on the first call only; when socketpair fails, neither the signals nor
    // the session request are watched.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit] {
        char bytes[16];
        // Draining every pending byte turns several signals that arrive together into one quit
        // call.
        while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
        }
        quit();
    });

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);

    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context, [quit](QSessionManager &) { quit(); });
}
