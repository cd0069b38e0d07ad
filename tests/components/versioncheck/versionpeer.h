// A version server for one test, on 127.0.0.1 only. It accepts one connection and plays a
// script of steps, keeping a log of what it sent and received; after the script it reads
// until the client closes. Every wait is bounded, and the peer stops by itself.
#pragma once

#include <string>
#include <thread>
#include <vector>

class VersionPeer {
public:
    struct Step {
        enum class Kind { awaitMessages, send, pause, close } kind;
        std::string bytes; // what to send, sent as it is
        std::string label; // how the log names it
        int number = 0;    // messages to have received, or milliseconds to pause
    };
    // Waits until `count` messages have come in all told.
    static Step AwaitMessages(int count) { return {Step::Kind::awaitMessages, {}, {}, count}; }
    // Sends a message followed by the terminator; the log names it by its label, or by the
    // message itself.
    static Step Send(const std::string& message, const std::string& label = {});
    // Sends bytes as they are, without a terminator.
    static Step SendRaw(const std::string& bytes, const std::string& label);
    // Keeps reading for a while before the next step.
    static Step Pause(int ms) { return {Step::Kind::pause, {}, {}, ms}; }
    // Closes the connection and ends the script.
    static Step Close() { return {Step::Kind::close, {}, {}, 0}; }

    explicit VersionPeer(std::vector<Step> script);
    ~VersionPeer();
    VersionPeer(const VersionPeer&) = delete;
    VersionPeer& operator=(const VersionPeer&) = delete;

    unsigned port() const { return port_; }

    // Waits for the peer to finish, then gives its log in order: "got <message>" for each
    // message received, "sent <label>" for each step sent.
    const std::vector<std::string>& Log();
    // The messages received, after the peer finished.
    const std::vector<std::string>& Received();

private:
    void Run();
    void Finish();

    std::vector<Step> script_;
    int listener_ = -1;
    unsigned port_ = 0;
    std::vector<std::string> log_;
    std::vector<std::string> received_;
    std::thread thread_;
};
