// One running program per user and display: the first start listens on a local socket
// named after the main window's class and the display; a later start on the same display
// hands its file argument (possibly none) to it and ends. The running program opens the
// file and comes to the front. The socket lies in the user's private runtime folder
// (XDG_RUNTIME_DIR), so that no other user can make it or connect to it, and a message is
// one line of at most 4096 bytes. A connection that has not sent its line within a few
// seconds is dropped, and only a few wait at a time (a newer one drops the oldest), so
// that connections which never say anything cannot use up the program's descriptors. When
// the socket stops listening or its file goes, the program listens again.
#pragma once

#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace qv::win {

class SingleInstance {
public:
    explicit SingleInstance(const std::string& name = "QuarvelWindow");
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The socket's path; empty when the user has no private runtime folder.
    const std::string& GetServerName() const { return ServerName; }
    // The socket of `name` on the current display: "<runtime folder>/<name>-<display>".
    // The runtime folder is XDG_RUNTIME_DIR, or where that is unset a folder of the user's
    // own that only the user may enter; empty when neither can be had.
    static std::string SocketPath(const std::string& name);

    // Second start: gives `fileArgument` to the running program; true when one took it.
    bool HandOver(const std::string& fileArgument, int timeoutMs = 3000) const;
    // First start: from now on, each hand-over calls `onHandOver` with its file argument
    // (empty when none). A socket left by a program that died is taken over. False when
    // listening fails.
    bool Listen(std::function<void(const std::string&)> onHandOver);

    // How long a later start waits for the running program to take its file.
    static constexpr int ReplyTimeoutMs = 30000;
    // A connection that has sent no full line by then is dropped.
    static constexpr int LineTimeoutMs = 3000;
    // At most this many connections wait for their line.
    static constexpr std::size_t MaxWaitingConnections = 16;
    // How often the program looks whether it still listens.
    static constexpr int ListenCheckMs = 1000;

    // Whether the socket listens now.
    bool IsListening() const;
    // How many connections wait for their line now.
    std::size_t GetWaitingConnectionCount() const;

private:
    // Listens on the socket, taking over a socket left by a program that died.
    bool StartListening();
    void AcceptConnections();
    void ListenAgainWhenLost();

    std::string ServerName;
    std::function<void(const std::string&)> OnHandOver;
    std::deque<QPointer<QLocalSocket>> Waiting;
    std::unique_ptr<QLocalServer> Server;
    std::unique_ptr<QTimer> ListenCheck;
};

} // namespace qv::win
