/*
 * Plays a scripted server for one client on a thread of its own. The constructor opens the
 * listener and starts Run, which accepts a connection, works through the steps and files each
 * complete message in the received list and the log. Log, Received and the destructor go through
 * Finish, which joins the thread before the vectors are read.
 */
#include "tests/components/versioncheck/versionpeer.h"

#include "components/versioncheck/deadline.h"
#include "components/versioncheck/framing.h"
#include "tests/components/versioncheck/loopback.h"

#include <unistd.h>

namespace {

// No step of a script, and no peer, waits longer than these.
constexpr int kLongestStepMs = 5'000;
constexpr int kLongestRunMs = 15'000;
// Short reads let readFor look at its condition and its deadline again at least this often.
constexpr int kReadSliceMs = 20;

} // namespace

VersionPeer::Step VersionPeer::Send(const std::string& message, const std::string& label) {
    return {Step::Kind::send, message + std::string(kMessageTerminator),
            label.empty() ? message : label, 0};
}

VersionPeer::Step VersionPeer::SendRaw(const std::string& bytes, const std::string& label) {
    return {Step::Kind::send, bytes, label, 0};
}

VersionPeer::VersionPeer(std::vector<Step> script) : script_(std::move(script)) {
    // The listener comes first, because Run accepts on it and the test asks for the port straight
    // after construction.
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Run(); });
}

VersionPeer::~VersionPeer() {
    Finish();
}

// Can be called repeatedly: after the first call the thread is no longer joinable and the listener
// is -1.
void VersionPeer::Finish() {
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        close(listener_);
    listener_ = -1;
}

const std::vector<std::string>& VersionPeer::Log() {
    Finish();
    return log_;
}

const std::vector<std::string>& VersionPeer::Received() {
    Finish();
    return received_;
}

void VersionPeer::Run() {
    const Deadline run{std::chrono::milliseconds(kLongestRunMs)};
    const int connection = AcceptWithin(listener_, kLongestStepMs);
    if (connection < 0)
        return;
    MessageSplitter splitter;
    bool open = true;
    // Reads for up to `ms`, or until `done` says enough.
    const auto readFor = [&](int ms, auto done) {
        const Deadline step{std::chrono::milliseconds(std::min(ms, run.RemainingMs()))};
        while (open && !done() && !step.Expired()) {
            std::string bytes;
            // Once a read reports the end of the connection, later reads and sends are skipped.
            open = ReadWithin(connection, bytes, std::min(kReadSliceMs, step.RemainingMs()));
            splitter.Append(bytes);
            while (std::optional<std::string> message = splitter.Next()) {
                received_.push_back(*message);
                log_.push_back("got " + *message);
            }
        }
    };
    bool closing = false;
    for (const Step& step : script_) {
        closing = step.kind == Step::Kind::close;
        if (closing)
            break;
        if (step.kind == Step::Kind::awaitMessages) {
            readFor(kLongestStepMs, [&] { return received_.size() >= std::size_t(step.number); });
        } else if (step.kind == Step::Kind::pause) {
            readFor(step.number, [] { return false; });
        } else if (open) {
            open = WriteAll(connection, step.bytes);
            log_.push_back("sent " + step.label);
        }
    }
    // Reading on after the script is what brings the client's closing message into the log.
    if (!closing)
        readFor(kLongestRunMs, [] { return false; });
    close(connection);
}
