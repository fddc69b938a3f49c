#pragma once

#include <functional>

class QObject;

// Routes the desktop's requests to end the program (SIGTERM, SIGINT, SIGHUP
// and the session manager's logout) to `quit`, on the event loop, so that they
// take the same shut-down path as the Quit command. Lives as long as `context`.
void watchQuitRequests(QObject *context, std::function<void()> quit);
