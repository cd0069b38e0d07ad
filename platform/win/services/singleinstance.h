// One running program per user and display: the first start listens on a local socket
// named after the main window's class and the display; a later start on the same display
// hands its file argument (possibly none) to it and ends. The running program opens the
// file and comes to the front. The socket lies in the user's private runtime folder
// (XDG_RUNTIME_DIR), so that no other user can make it or connect to it, and a message is
// one line of at most 4096 bytes.
//
// The socket is served on a thread of its own (HandOverListener), which answers a later
// start at once and queues its file for the program's thread; the file is taken there
// when that thread next processes events, however long it computes before. So a later
// start never waits for the program's work, and never runs as a second program beside a
// busy one.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QObject;
class QThread;

namespace qv::win {

class HandOverListener;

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

    // What became of a later start's file.
    enum class HandOverResult {
        NoProgram,      // no program listens: this start is the first
        HandedOver,     // the running program took the file
        NoAnswer,       // a program holds the socket but did not take the file in time
        NameNotCarried, // a program runs, but the name is too long for the line or holds a
                        // line break: it cannot be handed over, however often it is tried
    };
    // Second start: gives `fileArgument` to the running program. `timeoutMs` bounds each
    // step: connecting, sending, and waiting for the answer.
    HandOverResult HandOver(const std::string& fileArgument, int timeoutMs = ReplyTimeoutMs) const;
    // First start: from now on, each hand-over calls `onHandOver` with its file argument
    // (empty when none) on the thread that called Listen, when it next processes events. A
    // socket left by a program that died is taken over. False when listening fails.
    bool Listen(std::function<void(const std::string&)> onHandOver);

    // How long a later start waits for each step of its hand-over. The listener answers
    // from its own thread, so only a program that is stopped or hangs as a whole lets it
    // pass.
    static constexpr int ReplyTimeoutMs = 10000;

    // A program that is ending: from now on a later start finds no program and runs
    // itself. Files already taken and not yet given to the callback are given to it now.
    void StopTakingHandOvers();

    // Whether the socket listens now.
    bool IsListening() const;
    // How many connections wait for their line now.
    std::size_t GetWaitingConnectionCount() const;

private:
    // `giveTaken`: the files taken and still queued are given to the callback first.
    void StopListening(bool giveTaken = false);

    std::string ServerName;
    std::function<void(const std::string&)> OnHandOver;
    // Lives on the caller's thread: the listener queues each file to it.
    std::unique_ptr<QObject> Receiver;
    std::unique_ptr<QThread> ListenerThread;
    std::unique_ptr<HandOverListener> Listener;
};

} // namespace qv::win
