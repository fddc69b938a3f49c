#include "platform/SingleInstance.h"

#include "platform/LocalPath.h"

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr int kConnectMs = 1000;
// A running program answers from inside its adds and dialogs too; one that
// does not answer within this is stuck, and the new start runs on its own.
constexpr int kAnswerMs = 5000;
// Far beyond what a file manager passes, and still a bounded read.
constexpr quint32 kMaxItems = 1'000'000;
constexpr qint64 kMaxRequestBytes = qint64(256) << 20;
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
    socket.write(SingleInstance::request(items));
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(kAnswerMs)) {
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kTaken;
}

} // namespace

QString SingleInstance::socketPath()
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
    return QFile::decodeName(folder) + QLatin1Char('/') + displayKey();
}

SingleInstance::Role SingleInstance::handOverOrListen(const std::vector<std::filesystem::path> &items)
{
    const QString path = socketPath();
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

QByteArray SingleInstance::request(const std::vector<std::filesystem::path> &items)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << quint32(items.size());
    for (const std::filesystem::path &item : items)
        out << pathBytes(item);
    return bytes;
}

bool SingleInstance::listen(const QString &path)
{
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path))
        return false;
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

void SingleInstance::serve(QLocalSocket *socket)
{
    QDataStream in(socket);
    in.setVersion(kStreamVersion);
    in.startTransaction();
    quint32 count = 0;
    in >> count;
    if (count > kMaxItems) {
        socket->abort();
        return;
    }
    std::vector<std::filesystem::path> items;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray bytes;
        in >> bytes;
        // The sender's current folder means nothing here, and a NUL would cut the name short.
        if (bytes.startsWith('/') && !bytes.contains('\0'))
            items.push_back(pathFromBytes(bytes));
    }
    if (!in.commitTransaction()) {
        // Not all there yet; more than any real request is not waited for.
        if (socket->bytesAvailable() > kMaxRequestBytes)
            socket->abort();
        return;
    }
    socket->write(&kTaken, 1);
    socket->disconnectFromServer();
    emit itemsArrived(items);
}
