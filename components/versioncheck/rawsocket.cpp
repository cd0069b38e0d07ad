/*
 * Wraps one non-blocking IPv4 TCP socket. Waiting happens only in Wait, which Connect also uses to
 * bound its own time; Send and Receive take what is possible at once and report the rest through
 * their results. The descriptor is -1 whenever no socket is held, and each method checks for that
 * or sets it up anew.
 */
#include "components/versioncheck/rawsocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

bool parseIPv4(const std::string& text, in_addr& address) {
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

} // namespace

bool IsDottedIPv4(const std::string& text) {
    in_addr address{};
    return parseIPv4(text, address);
}

int CRawSocket::Connect(unsigned port, const std::string& address, int timeoutMs) {
    // Drops an earlier connection first, so its descriptor does not leak and an early return
    // leaves the object closed.
    Close();
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    // A bad port or address gives 1 before a socket exists; a connection that fails or times out
    // gives 2.
    if (port == 0 || port > 0xFFFF || !parseIPv4(address, server.sin_addr))
        return 1;
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return 1;
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0)
        return 0;
    // The socket turns writable when the attempt ends, whether it succeeded or not; SO_ERROR tells
    // which.
    if (errno == EINPROGRESS && Wait(false, true, timeoutMs).writable) {
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            return 0;
    }
    Close();
    return 2;
}

CRawSocket::Readiness CRawSocket::Wait(bool forReading, bool forWriting, int timeoutMs) const {
    pollfd entry{fd_, static_cast<short>((forReading ? POLLIN : 0) | (forWriting ? POLLOUT : 0)),
                 0};
    Readiness ready;
    // A negative timeout would make poll wait forever, so it counts as 0. A timeout and a failed
    // poll both report nothing ready.
    if (fd_ < 0 || poll(&entry, 1, timeoutMs > 0 ? timeoutMs : 0) <= 0)
        return ready;
    // A closed or broken connection counts as readable: reading then tells which.
    ready.readable = (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    ready.writable = (entry.revents & POLLOUT) != 0;
    return ready;
}

long CRawSocket::Send(std::string_view bytes) {
    if (fd_ < 0)
        return -1;
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE and
    // could end the whole process.
    const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent >= 0)
        return static_cast<long>(sent);
    // 0 means nothing was taken yet and the caller may try again; -1 means the connection is
    // unusable.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

CRawSocket::ReceiveStatus CRawSocket::Receive(std::string& into, std::size_t limit) {
    if (fd_ < 0)
        return ReceiveStatus::closed;
    ReceiveStatus status = ReceiveStatus::nothing;
    char chunk[4096];
    for (std::size_t total = 0; total < limit;) {
        // Keeps the total within the limit: for 8216 bytes the reads ask for at most 4096, 4096
        // and 24.
        const std::size_t wanted = std::min(sizeof chunk, limit - total);
        const ssize_t got = recv(fd_, chunk, wanted, 0);
        if (got > 0) {
            into.append(chunk, static_cast<std::size_t>(got));
            total += static_cast<std::size_t>(got);
            status = ReceiveStatus::data;
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            // Reached on an orderly close and on other errors; bytes read in earlier rounds are
            // already in `into`, so callers should still use them.
            return ReceiveStatus::closed;
        }
    }
    return status;
}

void CRawSocket::Close() {
    if (fd_ < 0)
        return;
    // A peer that has gone already makes the shutdown fail; the socket is released anyway.
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    fd_ = -1;
}
