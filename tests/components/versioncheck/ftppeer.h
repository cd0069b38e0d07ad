// An FTP server for one test, on 127.0.0.1 only, that serves the server address file in
// passive mode, or reports it missing. It records the logins it was given. Every wait is
// bounded, and the peer stops by itself.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class FtpPeer {
public:
    // Serves qvdocs/qvaddress.txt with `addressFile`; without one, the file is missing.
    explicit FtpPeer(std::optional<std::string> addressFile);
    ~FtpPeer();
    FtpPeer(const FtpPeer&) = delete;
    FtpPeer& operator=(const FtpPeer&) = delete;

    // The host setting that reaches this server: "127.0.0.1:<port>".
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // "user:password" for each login so far.
    std::vector<std::string> Logins() const;

private:
    void Run();
    void Serve(int control);
    // Answers one command; false when the session ends.
    bool Answer(int control, const std::string& command, const std::string& argument,
                int& dataListener);

    std::optional<std::string> addressFile_;
    int listener_ = -1;
    unsigned port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> logins_;
    std::string user_;
    std::thread thread_;
};
