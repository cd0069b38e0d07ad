// One running program per user: the first start listens on a local socket named after
// the main window's class; a later start hands its file argument (possibly none) to it
// and ends. The running program opens the file and comes to the front. The socket is
// the user's own (others cannot connect) and a message is one line of at most 4096 bytes.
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

    // The socket's name: the given name and the user's id.
    const std::string& GetServerName() const { return ServerName; }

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
