/*
 * Runs one client connection in rounds that the caller drives: Start opens it, Poll waits once and
 * drains the queued messages, and Dispatch gives each to the receiver. The client is stored only
 * after its connect succeeded, so a failed Start leaves none.
 */
#include "components/versioncheck/socketpoller.h"

#include <charconv>

namespace {

// The text from `from` up to the next `separator`, or to the end; `from` moves past it.
std::string_view nextField(std::string_view message, std::size_t& from, char separator) {
    // A field that ran to the end leaves `from` one past the message, where substr would throw;
    // clamping makes the following fields empty instead.
    const std::size_t start = std::min(from, message.size());
    std::size_t end = message.find(separator, start);
    if (end == std::string_view::npos)
        end = message.size();
    from = end + 1;
    return message.substr(start, end - start);
}

} // namespace

MessageBoxRequest ParseMessageBoxCommand(std::string_view message) {
    MessageBoxRequest request;
    const std::size_t open = message.find('(');
    std::size_t from = open == std::string_view::npos ? message.size() : open + 1;
    request.text = nextField(message, from, '\t');
    request.caption = nextField(message, from, '\t');
    const std::string_view type = nextField(message, from, ')');
    // A type that does not start with a digit or is out of range leaves the default 0. "(Hi", TAB,
    // "Note", TAB, "48)" gives "Hi", "Note" and 48.
    std::from_chars(type.data(), type.data() + type.size(), request.type);
    return request;
}

bool CSocketPoller::Start(unsigned port, const std::string& address, int timeoutMs) {
    client_.reset();
    if (port == 0 || address.empty())
        return false;
    auto client = std::make_unique<QVTcpIpMgr>(port, address);
    if (!client->Connect(timeoutMs))
        return false;
    client_ = std::move(client);
    return true;
}

void CSocketPoller::Poll(int timeoutMs) {
    if (!client_ || !client_->Poll(timeoutMs))
        return;
    // The loop reads client_ again after each message, so a receiver must not call Start or
    // destroy the poller from its callbacks.
    while (std::optional<std::string> message = client_->Dequeue())
        Dispatch(*message);
}

bool CSocketPoller::Send(std::string message) {
    if (!IsConnected())
        return false;
    client_->Enqueue(std::move(message));
    return true;
}

bool CSocketPoller::Stop() {
    if (!IsConnected())
        return false;
    // The client is closed but kept, so PeerClosed can still ask it.
    client_->Close();
    return true;
}

void CSocketPoller::Dispatch(std::string_view message) {
    // The receiver is asked first; the size test keeps the index of the fourth byte in range.
    if (!receiver_.OnMessage(message) && message.size() > 3 && message[3] == 'M')
        receiver_.OnMessageBox(ParseMessageBoxCommand(message));
}
