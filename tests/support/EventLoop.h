#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs the event loop, as the program's own loop does, until `done` holds;
// false when it does not within `patienceMs`.
inline bool runUntil(const std::function<bool()> &done, int patienceMs = 30000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    poll.start(5);
    patience.start(patienceMs);
    return done() || loop.exec() == 0;
}
