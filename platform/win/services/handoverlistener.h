// The listening end of the hand-over socket. It runs on a thread of its own (see
// SingleInstance), so that a later start gets its answer at once whatever the program's
// own thread is doing: a computation that processes no events for minutes holds up only
// the opening of the file, not the answer. It accepts connections, reads each one's line,
// answers and passes the line on; what comes to it only ever touches this thread.
//
// A connection that has not sent its line within a few seconds is dropped, and only a few
// wait at a time (a newer one drops the oldest), so that connections which never say
// anything cannot use up the program's descriptors. When the socket stops listening or its
// file goes, it listens again.
#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;
class QThread;
class QTimer;

namespace qv::win {

class HandOverListener : public QObject {
public:
    // `onLine` is called on the listener's thread with each line received (without its
    // end), just before the later start has its answer.
    HandOverListener(std::string serverName, std::function<void(const std::string&)> onLine);
    ~HandOverListener() override;

    // The reply that tells a later start its line was taken.
    static const char* const Accepted;
    // The longest line taken, its end included.
    static constexpr qint64 MaxLine = 4096;
    // A connection that has sent no full line by then is dropped.
    static constexpr int LineTimeoutMs = 3000;
    // At most this many connections wait for their line.
    static constexpr std::size_t MaxWaitingConnections = 16;
    // How often the listener looks whether it still listens.
    static constexpr int ListenCheckMs = 1000;

    // On the listener's thread: listens (taking over a socket left by a program that died)
    // and keeps listening; false when it cannot listen.
    bool Start();
    // On the listener's thread: closes the socket and every connection, and gives the
    // object to `owner`'s thread, where it is then deleted.
    void Stop(QThread* owner);

    // From any thread: whether the socket listens now, and how many connections wait for
    // their line.
    bool IsListening() const { return Listening; }
    std::size_t GetWaitingConnectionCount() const { return WaitingCount; }

private:
    bool StartListening();
    void AcceptConnections();
    void ListenAgainWhenLost();
    void TakeLine(QLocalSocket* socket, QByteArray& buffer);
    void CountWaiting();

    std::string ServerName;
    std::function<void(const std::string&)> OnLine;
    std::deque<QPointer<QLocalSocket>> Waiting;
    std::unique_ptr<QLocalServer> Server;
    std::unique_ptr<QTimer> ListenCheck;
    std::atomic<bool> Listening{false};
    std::atomic<std::size_t> WaitingCount{0};
};

} // namespace qv::win
