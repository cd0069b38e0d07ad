// One IPv4 stream socket to the version server. It never blocks: a connect, a read and a
// write each wait at most the time they are given, so no peer can hold up the caller.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True for a dotted IPv4 address such as "10.0.0.1" (four decimal numbers up to 255).
bool IsDottedIPv4(const std::string& text);

class CRawSocket {
public:
    CRawSocket() = default;
    ~CRawSocket() { Close(); }
    CRawSocket(const CRawSocket&) = delete;
    CRawSocket& operator=(const CRawSocket&) = delete;

    // 0 connected; 1 the address is not a dotted IPv4 text or no socket could be made;
    // 2 the connection was refused or did not come about within `timeoutMs`.
    int Connect(unsigned port, const std::string& address, int timeoutMs);

    struct Readiness {
        bool readable = false; // data waiting, or the peer closed
        bool writable = false;
    };
    // Waits up to `timeoutMs` until one of the wanted conditions holds.
    Readiness Wait(bool forReading, bool forWriting, int timeoutMs) const;

    // Writes what the socket takes now: the bytes written, possibly 0, or -1 when the
    // connection is broken.
    long Send(std::string_view bytes);

    enum class ReceiveStatus { data, nothing, closed };
    // Appends up to `limit` waiting bytes to `into`; `closed` when the peer has closed the
    // connection or it broke (bytes that came before are appended all the same).
    ReceiveStatus Receive(std::string& into, std::size_t limit);

    // Shuts the connection down both ways and releases the socket.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
