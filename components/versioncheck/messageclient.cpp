#include "components/versioncheck/messageclient.h"

#include "components/versioncheck/deadline.h"

#include <utility>

namespace {

// How long closing may wait for the socket to take the last messages.
constexpr int kCloseFlushMs = 1000;
// The most messages that wait to be sent. Only the answers to a server's probes can pile
// up, one per "PING1", while it holds back its "DONE"; beyond this they are dropped, so a
// flood of probes cannot use up the memory.
constexpr std::size_t kMostWaitingMessages = 64;

} // namespace

QVTcpIpMgr::QVTcpIpMgr(unsigned port, std::string address)
    : port_(port), address_(std::move(address)) {}

QVTcpIpMgr::~QVTcpIpMgr() {
    if (connected_)
        Close();
}

bool QVTcpIpMgr::Connect(int timeoutMs) {
    connected_ = socket_.Connect(port_, address_, timeoutMs) == 0;
    peerClosed_ = false;
    return connected_;
}

void QVTcpIpMgr::Enqueue(std::string message) {
    if (outgoing_.size() >= kMostWaitingMessages)
        return;
    outgoing_.push_back(std::move(message));
    if (!awaitingDone_)
        SendNext();
}

bool QVTcpIpMgr::Poll(int timeoutMs) {
    if (connected_) {
        const CRawSocket::Readiness ready = socket_.Wait(!peerClosed_, !unsent_.empty(), timeoutMs);
        if (ready.readable)
            ReceiveAll();
        WriteUnsent();
        if (!awaitingDone_)
            SendNext();
    }
    return !incoming_.empty();
}

std::optional<std::string> QVTcpIpMgr::Dequeue() {
    if (incoming_.empty())
        return std::nullopt;
    std::string message = std::move(incoming_.front());
    incoming_.pop_front();
    return message;
}

void QVTcpIpMgr::Close() {
    outgoing_.push_back("STOPCONNECTION");
    incoming_.clear();
    while (!outgoing_.empty()) {
        awaitingDone_ = false;
        SendNext();
    }
    Flush(kCloseFlushMs);
    socket_.Close();
    connected_ = false;
}

void QVTcpIpMgr::ReceiveAll() {
    std::string bytes;
    // Enough for a few messages per round; what is left is read on the next poll.
    if (socket_.Receive(bytes, 4 * kReceiveUnit) == CRawSocket::ReceiveStatus::closed)
        peerClosed_ = true;
    splitter_.Append(bytes);
    while (std::optional<std::string> message = splitter_.Next()) {
        if (*message == "DONE")
            awaitingDone_ = false;
        else if (*message == "PING1")
            Enqueue("PING2");
        else
            incoming_.push_back(std::move(*message));
    }
}

void QVTcpIpMgr::SendNext() {
    if (awaitingDone_ || outgoing_.empty())
        return;
    unsent_ += outgoing_.front();
    unsent_ += kMessageTerminator;
    outgoing_.pop_front();
    awaitingDone_ = true;
    WriteUnsent();
}

void QVTcpIpMgr::WriteUnsent() {
    if (unsent_.empty() || peerClosed_)
        return;
    const long written = socket_.Send(unsent_);
    if (written < 0) {
        peerClosed_ = true;
        unsent_.clear();
    } else {
        unsent_.erase(0, static_cast<std::size_t>(written));
    }
}

void QVTcpIpMgr::Flush(int timeoutMs) {
    const Deadline deadline{std::chrono::milliseconds(timeoutMs)};
    while (!unsent_.empty() && !peerClosed_ && !deadline.Expired()) {
        socket_.Wait(false, true, deadline.RemainingMs());
        WriteUnsent();
    }
}
