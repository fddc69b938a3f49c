#pragma once

#include "platform/HandOverRequest.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

class QLocalSocket;

// One Pictavo per user and display. The first start listens on a socket in
// the private runtime folder ($XDG_RUNTIME_DIR/pictavo); a later start hands
// its items to it there and ends, so that opening files with Pictavo works
// whether it runs or not. Without a private runtime folder every start runs
// on its own.
//
// Whatever connects is served from the event loop, so the socket must never
// tie the program up: each request is read as its bytes come, within the
// request limits, a few connections at a time, each for at most `patience`.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Later starts hand over one at a time (a lock file orders them); the
    // rest leaves room for starts that gave up waiting and for other users of the socket.
    static constexpr size_t kMaxConnections = 8;

    // `patience`: how long a connection may take to deliver its request.
    // `channel` names a kind of start of its own, one of which runs beside
    // the window's (a quick run with a preset, say): empty for the window's.
    explicit SingleInstance(std::chrono::milliseconds patience = std::chrono::seconds(30), QString channel = {});

    enum class Role { HandedOver, Listening, Alone };

    // Hands `items` (absolute paths; none brings the running program to the
    // front) to a running Pictavo, or else listens for later starts. A socket
    // left by a program that crashed is replaced. More items than one request
    // may carry are not handed over.
    Role handOverOrListen(const std::vector<std::filesystem::path> &items);
    // Stops listening and removes the socket.
    void close() { server_.close(); }

    // The socket of this user and display, and of `channel`; empty without a
    // private runtime folder.
    static QString socketPath(const QString &channel = {});

    // The connections whose requests are being read, and what their requests hold.
    size_t connections() const { return readers_.size(); }
    qint64 heldBytes() const;

signals:
    // Absolute paths only; other items of a request are dropped.
    void itemsArrived(const std::vector<std::filesystem::path> &items);

private:
    bool listen(const QString &path);
    void accept();
    void serve(QLocalSocket *socket);
    void answer(QLocalSocket *socket, const std::vector<std::filesystem::path> &items);
    void drop(QLocalSocket *socket);

    std::chrono::milliseconds patience_;
    QString channel_;
    // Before the server: its sockets, deleted with it, still find their readers as they close.
    std::map<QLocalSocket *, HandOverReader> readers_;
    QLocalServer server_;
};
