// The message client of one connection to the version server. The client sends one
// message at a time and waits for the server's "DONE" before the next; the server may probe
// it with "PING1", which it answers with "PING2" in turn; "STOPCONNECTION" is its last
// message before it closes. Every other message the server sends waits in the incoming
// queue.
#pragma once

#include "components/versioncheck/framing.h"
#include "components/versioncheck/rawsocket.h"

#include <deque>
#include <optional>
#include <string>

class QVTcpIpMgr {
public:
    QVTcpIpMgr(unsigned port, std::string address);
    ~QVTcpIpMgr();
    QVTcpIpMgr(const QVTcpIpMgr&) = delete;
    QVTcpIpMgr& operator=(const QVTcpIpMgr&) = delete;

    // Connects within `timeoutMs`; true when connected.
    bool Connect(int timeoutMs);
    // Connected and not yet closed by this side.
    bool IsConnected() const { return connected_; }
    // The server closed the connection, or it broke.
    bool PeerClosed() const { return peerClosed_; }

    // Queues a message; it goes out at once when no "DONE" is outstanding. A full queue
    // drops it.
    void Enqueue(std::string message);
    // Waits up to `timeoutMs` for the socket, takes in every complete message waiting and
    // sends the next queued message when no "DONE" is outstanding. True when incoming
    // messages wait.
    bool Poll(int timeoutMs);
    // The oldest incoming message.
    std::optional<std::string> Dequeue();
    // Queues "STOPCONNECTION", sends everything still queued without waiting for "DONE",
    // "STOPCONNECTION" last, and closes the socket.
    void Close();

private:
    void ReceiveAll();
    void SendNext();
    // Hands the socket what it takes of the bytes already sent.
    void WriteUnsent();
    // Waits up to `timeoutMs` for the socket to take the bytes already sent.
    void Flush(int timeoutMs);

    unsigned port_;
    std::string address_;
    CRawSocket socket_;
    bool connected_ = false;
    bool peerClosed_ = false;
    bool awaitingDone_ = false;
    std::deque<std::string> outgoing_;
    std::deque<std::string> incoming_;
    std::string unsent_;
    MessageSplitter splitter_;
};
