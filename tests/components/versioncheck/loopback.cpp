/*
 * Wraps the POSIX socket calls that the test servers need. Waiting is done with poll before each
 * accept or read, so those calls start only once something is ready.
 */
#include "tests/components/versioncheck/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

int ListenOnLoopback(unsigned& port) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return -1;
    // The port stays 0, which makes the kernel choose a free one; getsockname then tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Opens a listener to obtain a free port and closes it at once. The result is 0 when no listener
// could be made.
unsigned UnusedLoopbackPort() {
    unsigned port = 0;
    const int listener = ListenOnLoopback(port);
    if (listener >= 0)
        close(listener);
    return port;
}

int AcceptWithin(int listener, int timeoutMs) {
    pollfd entry{listener, POLLIN, 0};
    if (poll(&entry, 1, timeoutMs) <= 0)
        return -1;
    return accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

bool ReadWithin(int connection, std::string& into, int timeoutMs) {
    pollfd entry{connection, POLLIN, 0};
    // Running out of time is not a failure: the text stays unchanged and the caller must limit its
    // own retries.
    if (poll(&entry, 1, timeoutMs) <= 0)
        return true;
    char chunk[4096];
    const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
    // Zero means that the peer has closed the connection, a negative value an error.
    if (got <= 0)
        return false;
    into.append(chunk, static_cast<std::size_t>(got));
    return true;
}

bool WriteAll(int connection, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a broken
        // connection into an error instead of a SIGPIPE that would end the test program.
        const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}
