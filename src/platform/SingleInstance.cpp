#include "platform/SingleInstance.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <sys/stat.h>
#include <utility>
#include <unistd.h>

namespace {

constexpr int kConnectMs = 1000;
// A running program answers from inside its adds and dialogs too; one that
// does not answer within this is stuck, and the new start runs on its own.
constexpr int kAnswerMs = 5000;
// What Qt reads ahead of the request's reader, and what one read hands it.
constexpr qint64 kReadPiece = 64 * 1024;
constexpr char kTaken = 'T';

// A folder that only this user can enter.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The display the windows go to: a user with sessions on two displays has a
// Pictavo on each.
QString displayKey()
{
    const QString platform = QGuiApplication::platformName();
    QString key = platform;
    if (platform.startsWith(QLatin1String("wayland")))
        key = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    else if (platform == QLatin1String("xcb"))
        key = QLatin1String("x11") + qEnvironmentVariable("DISPLAY");
    return key.replace(QLatin1Char('/'), QLatin1Char('_'));
}

bool handOver(QLocalSocket &socket, const std::vector<std::filesystem::path> &items)
{
    const std::optional<QByteArray> request = handOverRequest(items);
    if (!request)
        return false;
    socket.write(*request);
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(kAnswerMs)) {
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kTaken;
}

} // namespace

SingleInstance::SingleInstance(std::chrono::milliseconds patience, QString channel)
    : patience_(patience), channel_(std::move(channel))
{
}

QString SingleInstance::socketPath(const QString &channel)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Qt names sockets by text: a folder whose name does not survive that is not used.
    if (!runtime.startsWith('/') || QFile::encodeName(QFile::decodeName(runtime)) != runtime
        || !isPrivateFolder(runtime))
        return {};
    const QByteArray folder = runtime + "/pictavo";
    ::mkdir(folder.constData(), 0700);
    if (!isPrivateFolder(folder))
        return {};
    return QFile::decodeName(folder) + QLatin1Char('/') + displayKey() + (channel.isEmpty() ? QString() : QLatin1Char('-') + channel);
}

SingleInstance::Role SingleInstance::handOverOrListen(const std::vector<std::filesystem::path> &items)
{
    const QString path = socketPath(channel_);
    if (path.isEmpty())
        return Role::Alone;
    // Of two starts at once, the second waits until the first listens.
    QLockFile lock(path + QLatin1String(".lock"));
    if (!lock.tryLock(kAnswerMs))
        return Role::Alone;

    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(kConnectMs))
        return handOver(socket, items) ? Role::HandedOver : Role::Alone;
    // A socket that nobody listens on was left by a program that crashed.
    const QLocalSocket::LocalSocketError error = socket.error();
    if (error != QLocalSocket::ServerNotFoundError && error != QLocalSocket::ConnectionRefusedError)
        return Role::Alone;
    return listen(path) ? Role::Listening : Role::Alone;
}

qint64 SingleInstance::heldBytes() const
{
    qint64 bytes = 0;
    for (const auto &[socket, reader] : readers_)
        bytes += reader.heldBytes();
    return bytes;
}

bool SingleInstance::listen(const QString &path)
{
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path))
        return false;
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

// A later start connects, sends its request at once and waits for the answer;
// a connection that is not done within the patience is not one of those.
void SingleInstance::accept()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        if (readers_.size() >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        readers_.try_emplace(socket);
        socket->setReadBufferSize(kReadPiece);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readers_.erase(socket);
            socket->deleteLater();
        });
        QTimer::singleShot(patience_, socket, [this, socket] { drop(socket); });
    }
}

void SingleInstance::serve(QLocalSocket *socket)
{
    const auto found = readers_.find(socket);
    if (found == readers_.end())
        return;
    HandOverReader &reader = found->second;
    char piece[kReadPiece];
    qint64 got = 0;
    while (reader.state() == HandOverReader::State::Reading && (got = socket->read(piece, kReadPiece)) > 0)
        reader.take(piece, got);
    if (reader.state() == HandOverReader::State::Broken)
        drop(socket);
    else if (reader.state() == HandOverReader::State::Complete)
        answer(socket, reader.takeItems());
}

void SingleInstance::answer(QLocalSocket *socket, const std::vector<std::filesystem::path> &items)
{
    readers_.erase(socket);
    socket->write(&kTaken, 1);
    socket->disconnectFromServer();
    emit itemsArrived(items);
}

// The request's bytes go now, not when the socket is deleted.
void SingleInstance::drop(QLocalSocket *socket)
{
    readers_.erase(socket);
    socket->abort();
    socket->deleteLater();
}
