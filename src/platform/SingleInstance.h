#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <filesystem>
#include <vector>

class QLocalSocket;

// One Pictavo per user and display. The first start listens on a socket in
// the private runtime folder ($XDG_RUNTIME_DIR/pictavo); a later start hands
// its items to it there and ends, so that opening files with Pictavo works
// whether it runs or not. Without a private runtime folder every start runs
// on its own.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role { HandedOver, Listening, Alone };

    // Hands `items` (absolute paths; none brings the running program to the
    // front) to a running Pictavo, or else listens for later starts. A socket
    // left by a program that crashed is replaced.
    Role handOverOrListen(const std::vector<std::filesystem::path> &items);
    // Stops listening and removes the socket.
    void close() { server_.close(); }

    // The socket of this user and display; empty without a private runtime folder.
    static QString socketPath();

    // How the items travel: a count, then each path as length-prefixed bytes.
    static QByteArray request(const std::vector<std::filesystem::path> &items);

signals:
    // Absolute paths only; other items of a request are dropped.
    void itemsArrived(const std::vector<std::filesystem::path> &items);

private:
    bool listen(const QString &path);
    void serve(QLocalSocket *socket);

    QLocalServer server_;
};
