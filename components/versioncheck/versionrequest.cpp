// One version check: the request, the connection and the wait for the three replies.
#include "components/versioncheck/addresslookup.h"
#include "components/versioncheck/errortexts.h"
#include "components/versioncheck/framing.h"
#include "components/versioncheck/relquery.h"
#include "components/versioncheck/replychecks.h"
#include "components/versioncheck/textcut.h"
#include "components/versioncheck/versioncheckapp.h"
#include "qvcommon/commontools.h"

#include <algorithm>

namespace {

const char* const kRequestCommand = "QV_VK_03";
const char* const kProductName = "Quarvel";
// Every reply begins with this, followed by the letter of its kind.
constexpr std::string_view kReplyPrefix = "QV_";
constexpr int kPollTickMs = 500;
// How long one connection attempt may take, within the check's budget.
constexpr int kConnectStepMs = 5'000;

} // namespace

bool CVersionCheckApp::VersionCheck(char* latest, char* info, char* url) {
    if (!initialized_)
        return false;
    const Deadline deadline{std::chrono::milliseconds(settings_.timeoutMs)};
    SendRequest(deadline);
    WaitForReplies(deadline);
    CopyToBuffer(latest, kLatestVersionBufferSize, replies_[latestVersion]);
    CopyToBuffer(info, kVersionInfoBufferSize, replies_[versionInfo]);
    CopyToBuffer(url, kDownloadUrlBufferSize, replies_[downloadUrl]);
    if (replies_[latestVersion].empty())
        return false;
    return IsNewerVersion(GetInstalledVersion(), replies_[latestVersion]);
}

bool CVersionCheckApp::SendRequest(const Deadline& deadline) {
    const std::string payload =
        installationId_ + "\n" + kProductName + "\n" + GetInstalledVersion() + "\n";
    return SendEncrypted(BuildMessage(payload, kRequestCommand), deadline);
}

bool CVersionCheckApp::SendEncrypted(const std::string& frame, const Deadline& deadline) {
    if (frame.empty())
        return false;
    if (!settings_.CanCheck()) {
        SetErrorMsg(kErrorNotConfigured);
        return false;
    }
    ResolveServerAddresses(deadline);
    if (!ConnectToServer(deadline)) {
        SetErrorMsg(kErrorNoConnection);
        return false;
    }
    std::string encrypted = encryption_.Encrypt(frame, settings_.messagePassPhrase);
    if (encrypted.empty() || !poller_->Send(std::move(encrypted)))
        return false;
    // The wait is in force before the first reply can be handled: replies are taken in only
    // while the caller waits for them.
    waiting_ = true;
    return true;
}

void CVersionCheckApp::ResolveServerAddresses(const Deadline& deadline) {
    port_ = settings_.port;
    // Once a primary address is known it serves for the rest of the load.
    if (!primaryAddress_.empty())
        return;
    ServerAddresses addresses = LookUpServerAddresses(settings_, deadline);
    primaryAddress_ = std::move(addresses.primary);
    secondaryAddress_ = std::move(addresses.secondary);
}

bool CVersionCheckApp::ConnectToServer(const Deadline& deadline) {
    if (!poller_)
        poller_ = std::make_unique<CSocketPoller>(*this);
    if (poller_->IsConnected())
        return true;
    if (poller_->Start(port_, primaryAddress_, deadline.LimitMs(kConnectStepMs)))
        return true;
    return !secondaryAddress_.empty() &&
           poller_->Start(port_, secondaryAddress_, deadline.LimitMs(kConnectStepMs));
}

void CVersionCheckApp::WaitForReplies(const Deadline& deadline) {
    while (waiting_) {
        // A server that has closed the connection sends no more replies.
        if (!poller_ || poller_->PeerClosed() || deadline.Expired()) {
            OnTimeout();
            return;
        }
        poller_->Poll(deadline.LimitMs(kPollTickMs));
    }
}

void CVersionCheckApp::OnTimeout() {
    Stop();
    SetErrorMsg(kErrorNoResponse);
}

void CVersionCheckApp::Stop() {
    waiting_ = false;
    CloseConnection();
}

bool CVersionCheckApp::CloseConnection() {
    if (!poller_)
        return false;
    const bool stopped = poller_->Stop();
    poller_.reset();
    return stopped;
}

bool CVersionCheckApp::OnReply(std::string_view message) {
    std::string plain = encryption_.Decrypt(message, settings_.messagePassPhrase);
    if (!plain.starts_with(kReplyPrefix) || !plain.ends_with(')'))
        return false;
    plain.pop_back();
    std::string_view payload = FramePayload(plain);
    if (payload.empty())
        return false;
    payload = payload.substr(0, payload.find('\0'));
    switch (plain[kReplyPrefix.size()]) {
    case 'V':
        if (LooksLikeVersion(payload))
            StoreReply(latestVersion, payload);
        break;
    case '1':
        StoreReply(versionInfo, payload);
        break;
    case 'D':
        if (LooksLikeDownloadUrl(payload))
            StoreReply(downloadUrl, payload);
        break;
    default:
        break;
    }
    return true;
}

void CVersionCheckApp::StoreReply(Reply kind, std::string_view payload) {
    replies_[kind] = payload;
    received_[kind] = true;
    // The wait ends with the third distinct kind, whatever the order.
    if (std::all_of(received_.begin(), received_.end(), [](bool got) { return got; }))
        waiting_ = false;
}
