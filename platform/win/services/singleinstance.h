// One running program per user and display: the first start listens on a local socket
// named after the main window's class and the display; a later start on the same display
// hands its file argument (possibly none) to it and ends. The running program opens the
// file and comes to the front. The socket lies in the user's private runtime folder
// (XDG_RUNTIME_DIR), so that no other user can make it or connect to it, and a message is
// one line of at most 4096 bytes.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QLocalServer;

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

private:
    std::string ServerName;
    std::unique_ptr<QLocalServer> Server;
};

} // namespace qv::win
