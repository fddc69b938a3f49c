// A client of the hand-over socket that sends whatever bytes it is given, as
// a broken or hostile program might, from a process of its own so that the
// receiver under test never waits on its own sender.
//
// Usage: handover_client SOCKET FILE [CHUNK [PAUSE_MS [end]]]
//   Sends the bytes of FILE, CHUNK bytes at a time (all at once without or for 0),
//   pausing PAUSE_MS between chunks; with "end", ends its side of the
//   connection after them. Then waits for the receiver and prints "taken"
//   when it answered, or "closed" when it closed the connection first, even
//   while the bytes were still going out.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

int connectTo(const char *path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path)
        return -1;
    std::strcpy(address.sun_path, path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return -1;
    return socket;
}

// False when the receiver closed the connection.
bool sendAll(int socket, const char *data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL: a closed connection is an answer here, not a reason to die.
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

bool sendInChunks(int socket, const std::string &bytes, size_t chunk, int pauseMs)
{
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        if (at > 0 && pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        if (!sendAll(socket, bytes.data() + at, std::min(chunk, bytes.size() - at)))
            return false;
    }
    return true;
}

// The program's answer is the one byte 'T'.
bool answered(int socket)
{
    char answer = 0;
    ssize_t got = 0;
    do
        got = ::recv(socket, &answer, 1, 0);
    while (got < 0 && errno == EINTR);
    return got == 1 && answer == 'T';
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "Usage: %s SOCKET FILE [CHUNK [PAUSE_MS [end]]]\n", argv[0]);
        return 2;
    }
    // Connected before the file is read, so that the receiver sees every client at once.
    const int socket = connectTo(argv[1]);
    if (socket < 0) {
        std::perror(argv[1]);
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    size_t chunk = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0;
    if (chunk == 0)
        chunk = bytes.size();
    const int pauseMs = argc > 4 ? std::atoi(argv[4]) : 0;
    const bool end = argc > 5 && std::strcmp(argv[5], "end") == 0;
    bool open = sendInChunks(socket, bytes, chunk, pauseMs);
    if (open && end)
        ::shutdown(socket, SHUT_WR);
    open = open && answered(socket);
    std::puts(open ? "taken" : "closed");
    return 0;
}
