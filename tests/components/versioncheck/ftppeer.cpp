/*
 * Plays a small FTP server on a thread of its own. The constructor opens the listener and starts
 * Run, which takes one control connection at a time and passes it to Serve; Serve cuts the input
 * into lines and lets Answer reply to each command. The destructor raises the stop flag and waits
 * for the thread. Only the recorded logins are read from the test's thread while the server runs,
 * so a mutex guards them.
 */
#include "tests/components/versioncheck/ftppeer.h"

#include "components/versioncheck/deadline.h"
#include "tests/components/versioncheck/loopback.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr int kLongestRunMs = 15'000;
constexpr int kLongestWaitMs = 5'000;
// Short slices let the loops look at the stop flag and the deadlines about every 20 ms.
constexpr int kAcceptSliceMs = 20;
const std::string kFolder = "qvdocs";
const std::string kFile = "qvaddress.txt";

bool reply(int control, const std::string& line) {
    return WriteAll(control, line + "\r\n");
}

} // namespace

FtpPeer::FtpPeer(std::optional<std::string> addressFile) : addressFile_(std::move(addressFile)) {
    // The listener is opened before the thread starts, so the port is known when the constructor
    // returns. A client that connects before the first accept waits in the queue.
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Run(); });
}

FtpPeer::~FtpPeer() {
    stopping_ = true;
    // The thread uses the listener until it ends, so the socket may be closed only after the join.
    // The flag is read between sessions, so an open session is finished first.
    thread_.join();
    if (listener_ >= 0)
        close(listener_);
}

std::vector<std::string> FtpPeer::Logins() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return logins_;
}

void FtpPeer::Run() {
    const Deadline run{std::chrono::milliseconds(kLongestRunMs)};
    while (!stopping_ && !run.Expired()) {
        const int control = AcceptWithin(listener_, kAcceptSliceMs);
        if (control >= 0) {
            Serve(control);
            close(control);
        }
    }
}

void FtpPeer::Serve(int control) {
    const Deadline session{std::chrono::milliseconds(kLongestWaitMs)};
    int dataListener = -1;
    std::string input;
    bool open = reply(control, "220 address server ready");
    while (open && !session.Expired()) {
        const std::size_t end = input.find("\r\n");
        // No complete line has come yet. A wait without data also returns true, so the loop goes
        // on until the session's deadline.
        if (end == std::string::npos) {
            open = ReadWithin(control, input, std::min(kAcceptSliceMs, session.RemainingMs()));
            continue;
        }
        const std::string line = input.substr(0, end);
        // Removes just this line; further commands that came with it stay in the buffer for the
        // next round.
        input.erase(0, end + 2);
        const std::size_t blank = line.find(' ');
        std::string command = line.substr(0, blank);
        // Commands match in either case. The unsigned char matters because toupper is undefined
        // for negative values other than EOF.
        std::transform(command.begin(), command.end(), command.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        const std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
        open = Answer(control, command, argument, dataListener);
    }
    if (dataListener >= 0)
        close(dataListener);
}

bool FtpPeer::Answer(int control, const std::string& command, const std::string& argument,
                     int& dataListener) {
    const bool fileThere = addressFile_.has_value() && argument == kFile;
    if (command == "USER") {
        // Kept until PASS completes the login. Only the server's thread uses it, so it needs no
        // lock.
        user_ = argument;
        return reply(control, "331 password please");
    }
    if (command == "PASS") {
        std::lock_guard<std::mutex> lock(mutex_);
        logins_.push_back(user_ + ":" + argument);
        return reply(control, "230 logged in");
    }
    if (command == "PWD")
        return reply(control, "257 \"/\" is the current folder");
    if (command == "CWD")
        return reply(control, argument == kFolder ? "250 folder changed" : "550 no such folder");
    if (command == "TYPE")
        return reply(control, "200 type set");
    if (command == "EPSV" || command == "PASV") {
        // A repeated request replaces the earlier data listener, which would otherwise stay open.
        if (dataListener >= 0)
            close(dataListener);
        unsigned dataPort = 0;
        dataListener = ListenOnLoopback(dataPort);
        if (command == "EPSV")
            return reply(control, "229 Entering Extended Passive Mode (|||" +
                                      std::to_string(dataPort) + "|)");
        // The port is sent as two bytes: 50000 becomes 195,80, since 195 * 256 + 80 = 50000.
        return reply(control, "227 Entering Passive Mode (127,0,0,1," +
                                  std::to_string(dataPort / 256) + "," +
                                  std::to_string(dataPort % 256) + ")");
    }
    if (command == "SIZE")
        return reply(control, fileThere ? "213 " + std::to_string(addressFile_->size())
                                        : "550 no such file");
    if (command == "RETR") {
        if (!fileThere)
            return reply(control, "550 no such file");
        if (!reply(control, "150 sending the file"))
            return false;
        // Without an earlier EPSV or PASV the descriptor is -1, which poll ignores; the wait then
        // runs out and the reply is 425.
        const int data = AcceptWithin(dataListener, kLongestWaitMs);
        if (data >= 0) {
            WriteAll(data, *addressFile_);
            // Closing the data connection is what tells the client that the file has ended.
            close(data);
        }
        return reply(control, data >= 0 ? "226 transfer complete" : "425 no data connection");
    }
    if (command == "QUIT") {
        reply(control, "221 goodbye");
        // Ends the loop in Serve although the connection itself is intact.
        return false;
    }
    return reply(control, "502 not implemented");
}
