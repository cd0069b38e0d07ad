// The update check of the application: a newer version found by the version server is
// kept in the settings file (section AUTOCHECK) and shown again without asking the server
// while the reply is younger than the days between checks (the OPTIONS key AutoCheckDays),
// which also space the automatic check at start-up. An older reply is dropped, so a single
// bad reply cannot keep coming back.
#include "platform/owl/messagebox.h"
#include "resources/shellids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/updatespage.h"
#include "shell/version.h"
#include "shell/versioncheck.h"
#include "shell/versioncheckdialog.h"

#include <QTimer>

#include <cstdlib>
#include <ctime>

namespace {

constexpr const char* cache = "AUTOCHECK";
// When the kept reply came from the server (seconds since 1970).
constexpr const char* replyTime = "ReplyTime";
constexpr unsigned warning = MB_TASKMODAL | MB_ICONEXCLAMATION;
constexpr int latestVersionNoticeMs = 3000;

long long now() {
    return static_cast<long long>(std::time(nullptr));
}

} // namespace

void TZentorApp::CmCheckVersion() {
    PlayWaveFile(Frame, "QClick.wav");
    CheckNewVersion(false);
}

void TZentorApp::CheckNewVersion(bool automatic) {
    const long long time = now();
    const int days = TUpdatesPage::CheckDays(*Settings);
    const std::string checked = Settings->GetString(cache, "AutoCheckTime", "").substr(0, 31);
    const std::string latest = Settings->GetString(cache, "LatestVersion", "").substr(0, 31);
    const std::string info = Settings->GetString(cache, "VersionInfo", "").substr(0, 1023);
    const std::string url = Settings->GetString(cache, "DownloadUrl", "").substr(0, 127);
    const std::string replied = Settings->GetString(cache, replyTime, "").substr(0, 31);
    const long long interval = static_cast<long long>(days) * 86400;
    // An automatic check waits until the days have passed since the last one.
    const bool recent =
        automatic && !checked.empty() && time - std::atoll(checked.c_str()) <= interval;
    // A kept reply counts while it is younger than the days between checks; one of unknown
    // or future time does not.
    const long long age = time - std::atoll(replied.c_str());
    const bool fresh = !replied.empty() && age >= 0 && age <= interval;

    if (fresh && !latest.empty() && !info.empty() && !url.empty() &&
        IsNewerVersion(qv::ProgramVersion, latest)) {
        if (recent)
            return;
        OpenVersionCheckDialog(latest, info, url);
        Settings->WriteString(cache, "AutoCheckTime", std::to_string(time));
        return;
    }
    for (const char* key : {"LatestVersion", "VersionInfo", "DownloadUrl", replyTime})
        Settings->WriteString(cache, key, "");
    if (!recent)
        CheckNewVersion();
}

void TZentorApp::CheckNewVersion() {
    OpenProgressDialog(false, true, true, qv::dlg::VersionCheckProgress);
    SetProgressDialogText(qv::res::LoadString(qv::str::CheckingServerNewerVersion));
    SetProgressDialogCaption(qv::res::LoadString(qv::str::VersionCheck));
    PumpWaitingMessages();

    TVersionCheckResult result = CheckVersion(BinFolder);
    if (result.Outcome == TVersionCheckResult::Failed) {
        CloseProgressDialog();
        DispMessageBox(Frame, result.Error.c_str(), qv::str::CheckLatestVersion, warning);
        return;
    }
    const std::string time = std::to_string(now());
    Settings->WriteString(cache, "AutoCheckTime", time);
    if (result.Outcome == TVersionCheckResult::Newer) {
        CloseProgressDialog();
        OpenVersionCheckDialog(result.LatestVersion, result.VersionInfo, result.DownloadUrl);
        Settings->WriteString(cache, "LatestVersion", result.LatestVersion);
        Settings->WriteString(cache, "VersionInfo", result.VersionInfo);
        Settings->WriteString(cache, "DownloadUrl", result.DownloadUrl);
        Settings->WriteString(cache, replyTime, time);
        return;
    }
    // The installed version is the latest: say so for a few seconds.
    CloseProgressDialog();
    OpenProgressDialog(false, true, true, qv::dlg::LatestVersion);
    SetProgressDialogText(qv::res::LoadString(qv::str::CurrentlyLatestVersion));
    SetProgressDialogCaption(qv::res::LoadString(qv::str::VersionCheck));
    TProgressDialog* notice = GetProgressDialog();
    QTimer::singleShot(latestVersionNoticeMs, Frame ? Frame->GetHandle() : nullptr, [this, notice] {
        if (GetProgressDialog() == notice)
            CloseProgressDialog();
    });
}

void TZentorApp::OpenVersionCheckDialog(const std::string& latest, const std::string& info,
                                        const std::string& url) {
    TVerCheckDialog dialog(Frame, *this);
    dialog.SetHyperLink(url);
    dialog.SetDetails(info);
    dialog.Execute();
}
