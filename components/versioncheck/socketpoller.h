// Drives the connection to the version server for one check: opens it, polls it and hands
// every message the server sends to a receiver, the application object.
#pragma once

#include "components/versioncheck/messageclient.h"

#include <memory>
#include <string>
#include <string_view>

// The server's request to show a message box: "(", text, TAB, caption, TAB, the box type
// as a decimal number, ")"; whatever precedes the "(" is not read. A missing separator ends
// a field at the end of the message.
struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned type = 0;
    bool operator==(const MessageBoxRequest&) const = default;
};
MessageBoxRequest ParseMessageBoxCommand(std::string_view message);

class CMessageReceiver {
public:
    // A message from the server; true when it was one of the receiver's own frames.
    virtual bool OnMessage(std::string_view message) = 0;
    // The server asks for a message box. The library has no window of its own, so the
    // receiver passes the request on to the program.
    virtual void OnMessageBox(const MessageBoxRequest& request) = 0;

protected:
    ~CMessageReceiver() = default;
};

class CSocketPoller {
public:
    explicit CSocketPoller(CMessageReceiver& receiver) : receiver_(receiver) {}

    // Connects to `address` within `timeoutMs`, replacing any earlier client. False for port
    // 0, an empty address or a failed connection, which leaves no client.
    bool Start(unsigned port, const std::string& address, int timeoutMs);
    // One round: waits up to `timeoutMs` for the server, then dispatches every complete
    // message that arrived.
    void Poll(int timeoutMs);
    // Queues a message for the server; false when not connected.
    bool Send(std::string message);
    // Closes a connected client ("STOPCONNECTION" last); false when none was connected.
    bool Stop();
    bool IsConnected() const { return client_ && client_->IsConnected(); }
    bool PeerClosed() const { return client_ && client_->PeerClosed(); }

private:
    // A message whose fourth byte is "M" asks for a message box, unless the receiver took
    // it as one of its frames.
    void Dispatch(std::string_view message);

    CMessageReceiver& receiver_;
    std::unique_ptr<QVTcpIpMgr> client_;
};
