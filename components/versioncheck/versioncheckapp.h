// The state of one load of the version-check library and the check it runs: the request
// to the version server, its three replies (latest version, version information, download
// address) and the error text the program reads afterwards.
//
// Everything runs on the caller's thread: a check polls its connection in ticks of 500 ms
// until the third kind of reply has arrived or the check's time is up.
#pragma once

#include "components/versioncheck/checksettings.h"
#include "components/versioncheck/deadline.h"
#include "components/versioncheck/encryption.h"
#include "components/versioncheck/socketpoller.h"
#include "platform/com/systemstring.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class CVersionCheckApp final : public CMessageReceiver {
public:
    // The longest error text kept, in bytes.
    static constexpr std::size_t kErrorTextSize = 511;

    CVersionCheckApp() = default;
    ~CVersionCheckApp();
    CVersionCheckApp(const CVersionCheckApp&) = delete;
    CVersionCheckApp& operator=(const CVersionCheckApp&) = delete;

    // The start-up tests of loading the library. When one fails, the library refuses every
    // check for the rest of the load and keeps that test's error text.
    bool Load();
    // Reads the installation's settings and runs the start-up tests: the registry, the
    // cipher and the installation identifier. False with the failing test's error text.
    bool InitInstance();

    // The exported functions. Init runs the start-up tests again and checks the caller's
    // access text; a check needs a successful Init in this load.
    bool Init(void* host, const char* access);
    void Exit();
    bool GetErrorMsg(BSTR* text) const;
    // True when the server's latest version is newer than the installed one.
    bool VersionCheck(char* latest, char* info, char* url);

    // Ends the wait and closes the connection to the server.
    void Stop();

    // A message from the server: decrypted, checked and stored by its kind. True when it
    // was a reply frame, whatever its kind.
    bool OnReply(std::string_view message);
    bool OnMessage(std::string_view message) override { return OnReply(message); }
    // The library shows no window: the server's message reaches the program as the error
    // text.
    void OnMessageBox(const MessageBoxRequest& request) override;

    const std::string& errorText() const { return errorText_; }
    void SetErrorText(std::string_view text);
    void SetErrorMsg(int id);

    // The installed version of the program; "UNKNOWN" when it is not recorded.
    static std::string GetInstalledVersion();

private:
    enum Reply { latestVersion, versionInfo, downloadUrl };

    bool RunStartupTests();
    bool GetInstallationId();

    bool SendRequest(const Deadline& deadline);
    bool SendEncrypted(const std::string& frame, const Deadline& deadline);
    void ResolveServerAddresses(const Deadline& deadline);
    bool ConnectToServer(const Deadline& deadline);
    void WaitForReplies(const Deadline& deadline);
    void OnTimeout();
    bool CloseConnection();
    void StoreReply(Reply kind, std::string_view payload);

    bool loaded_ = false;
    bool initialized_ = false;
    VersionCheckSettings settings_;
    CQvdEncryption encryption_;
    std::string installationId_;
    std::array<std::string, 3> replies_;
    std::array<bool, 3> received_{};
    std::string errorText_;
    bool waiting_ = false;
    unsigned port_ = 0;
    std::string primaryAddress_;
    std::string secondaryAddress_;
    std::unique_ptr<CSocketPoller> poller_;
};
