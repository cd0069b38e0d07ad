// The update check of the program against a version server of the test on 127.0.0.1: a
// newer version, the latest version, an unreachable server and a missing library each end
// in their own notice, and the days between automatic checks decide when one runs.
#include "resources/commandids.h"
#include "resources/stringtable.h"
#include "shell/progressdialog.h"
#include "shell/versioncheck.h"
#include "shell/versioncheckdialog.h"
#include "tests/components/versioncheck/loopback.h"
#include "tests/components/versioncheck/relquerylibrary.h"
#include "tests/components/versioncheck/versionpeer.h"
#include "tests/shell/shellfixture.h"

#include <QLabel>

#include <ctime>

namespace {

const std::string kInfo = "Version 2.0\x01 draws faster.";
const std::string kUrl = "https://www.quarvel.example/download/quarvel-setup";

// The server's answer to one request: "DONE", then the latest version, its information and
// its download address.
std::vector<VersionPeer::Step> answer(const std::string& latest) {
    std::vector<VersionPeer::Step> script = {VersionPeer::AwaitMessages(1),
                                             VersionPeer::Send("DONE")};
    for (auto [kind, payload] : {std::pair{'V', latest}, {'1', kInfo}, {'D', kUrl}})
        script.push_back(VersionPeer::Send(EncryptedReply(kind, payload), std::string(1, kind)));
    return script;
}

class UpdateCheck : public ShellTest {
protected:
    // The installation's version check settings, with the server at `port`.
    static void install(unsigned port) {
        CRegistryEdit registry;
        registry.root = HKEY_LOCAL_MACHINE;
        registry.WriteRegistryText(kVersionCheckSettingsKey, kAccessTextValue, kAccessText);
        registry.WriteRegistryText(kVersionCheckSettingsKey, kMessagePassPhraseValue, kPassPhrase);
        registry.WriteRegistryText(kVersionCheckSettingsKey, kFallbackAddressValue, "127.0.0.1");
        registry.WriteRegistryInt(kVersionCheckSettingsKey, kServerPortValue, port);
        registry.WriteRegistryInt(kVersionCheckSettingsKey, kTimeoutValue, 2000);
    }
    // A reply kept from `repliedDaysAgo`; the last check was `checkedDaysAgo`.
    void cache(const std::string& latest, long long checkedDaysAgo,
               long long repliedDaysAgo = 0) const {
        IniFile settings(settingsPath());
        settings.WriteString("AUTOCHECK", "LatestVersion", latest);
        settings.WriteString("AUTOCHECK", "VersionInfo", latest.empty() ? "" : kInfo);
        settings.WriteString("AUTOCHECK", "DownloadUrl", latest.empty() ? "" : kUrl);
        settings.WriteString("AUTOCHECK", "AutoCheckTime",
                             std::to_string(std::time(nullptr) - checkedDaysAgo * 86400));
        settings.WriteString("AUTOCHECK", "ReplyTime",
                             std::to_string(std::time(nullptr) - repliedDaysAgo * 86400));
    }
    // Expects the upgrade notice; it closes with Install Later.
    void expectUpgradeNotice() {
        script.then([](TModalRequest& request) {
            auto& notice =
                dynamic_cast<TVerCheckDialog&>(dynamic_cast<TDialogRequest&>(request).Dialog);
            EXPECT_EQ(notice.GetDlgItemText(TVerCheckDialog::IdDetails),
                      "Version 2.0 draws faster.");
            EXPECT_EQ(notice.GetDlgItemText(TVerCheckDialog::IdLink), kUrl);
            EXPECT_TRUE(
                notice.GetDlgItem(TVerCheckDialog::IdInstallNow)->isVisibleTo(notice.GetHandle()));
            EXPECT_FALSE(
                notice.GetDlgItem(TVerCheckDialog::IdDownloadNow)->isVisibleTo(notice.GetHandle()));
            return IDCANCEL;
        });
    }
    std::string progressText() const {
        TProgressDialog* progress = app->GetProgressDialog();
        return progress ? progress->GetText() : "(none)";
    }
};

TEST_F(UpdateCheck, ANewerVersionIsShownAndKeptForLater) {
    startAgain();
    VersionPeer peer(answer("2.0"));
    install(peer.port());
    expectUpgradeNotice();
    command(qv::cmd::CheckVersion);
    EXPECT_EQ(setting("AUTOCHECK", "LatestVersion"), "2.0");
    EXPECT_EQ(setting("AUTOCHECK", "DownloadUrl"), kUrl);
    EXPECT_NE(setting("AUTOCHECK", "AutoCheckTime"), "(missing)");
    EXPECT_EQ(progressText(), "(none)");
}

TEST_F(UpdateCheck, TheLatestVersionIsSaidForAFewSeconds) {
    startAgain();
    VersionPeer peer(answer("1.5.0.3"));
    install(peer.port());
    command(qv::cmd::CheckVersion);
    EXPECT_EQ(progressText(), qv::res::LoadString(31752));
    EXPECT_EQ(setting("AUTOCHECK", "LatestVersion"), "");
    EXPECT_NE(setting("AUTOCHECK", "AutoCheckTime"), "(missing)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->GetProgressDialog() == nullptr; }, 6000));
}

TEST_F(UpdateCheck, AnUnreachableServerIsAFailureThatLeavesTheTimeUnstamped) {
    startAgain();
    install(UnusedLoopbackPort());
    script.then([](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Caption, qv::res::LoadString(31749));
        EXPECT_FALSE(box.Text.empty());
        EXPECT_NE(box.Text, qv::res::LoadString(31752));
        return IDOK;
    });
    command(qv::cmd::CheckVersion);
    EXPECT_EQ(setting("AUTOCHECK", "AutoCheckTime"), "(missing)");
    EXPECT_EQ(progressText(), "(none)");
}

TEST_F(UpdateCheck, AMissingLibraryIsReportedAsSuch) {
    TVersionCheckResult result = CheckVersion(scratch.path("Bin/"));
    EXPECT_EQ(result.Outcome, TVersionCheckResult::Failed);
    EXPECT_EQ(result.Error, qv::res::LoadString(31748));
}

TEST_F(UpdateCheck, TheDaysBetweenChecksDecideWhenTheStartUpChecks) {
    startAgain();
    IniFile(settingsPath()).WriteInt("OPTIONS", "AutoCheckDays", 7);
    // A newer version known from a check 3 days ago: nothing now; 8 days ago, from a reply
    // of 5 days ago: shown again without asking the server.
    cache("2.0", 3, 3);
    app->CheckNewVersion(true);
    EXPECT_TRUE(script.kinds.empty());
    cache("2.0", 8, 5);
    expectUpgradeNotice();
    app->CheckNewVersion(true);
    EXPECT_GT(std::atoll(setting("AUTOCHECK", "AutoCheckTime").c_str()), std::time(nullptr) - 60);

    // The installed version in the cache is no newer one: the cache empties; after 3 days
    // the server is not asked, after 8 it is.
    cache("1.5.0.3", 3);
    app->CheckNewVersion(true);
    EXPECT_EQ(setting("AUTOCHECK", "LatestVersion"), "");
    EXPECT_EQ(progressText(), "(none)");
    VersionPeer peer(answer("1.5.0.3"));
    install(peer.port());
    cache("", 8);
    app->CheckNewVersion(true);
    EXPECT_EQ(progressText(), qv::res::LoadString(31752));

    // The Check Version command shows a cached newer version whatever the days.
    cache("2.0", 0);
    expectUpgradeNotice();
    command(qv::cmd::CheckVersion);
}

TEST_F(UpdateCheck, AKeptReplyOlderThanTheDaysBetweenChecksIsDroppedAndTheServerAsked) {
    startAgain();
    IniFile(settingsPath()).WriteInt("OPTIONS", "AutoCheckDays", 7);
    VersionPeer peer(answer("1.5.0.3"));
    install(peer.port());
    // A reply of 8 days ago: the server is asked and knows no newer version, so nothing of
    // the reply stays.
    cache("2.0", 0, 8);
    command(qv::cmd::CheckVersion);
    EXPECT_EQ(progressText(), qv::res::LoadString(31752));
    EXPECT_TRUE(script.kinds.empty());
    for (const char* key : {"LatestVersion", "VersionInfo", "DownloadUrl", "ReplyTime"})
        EXPECT_EQ(setting("AUTOCHECK", key), "") << key;
}

TEST_F(UpdateCheck, TheServersTextIsShownAsPlainTextAndOnlyATrustedAddressOpens) {
    startAgain();
    const std::string markup = "<h1 style='color:white'>Quarvel</h1><p hidden>2.0";
    CRegistryEdit registry;
    registry.root = HKEY_LOCAL_MACHINE;
    registry.WriteRegistryText(kVersionCheckSettingsKey, "DownloadHost", "www.quarvel.example");
    struct Case {
        std::string address;
        bool trusted;
    };
    const Case cases[] = {
        {kUrl, true},
        {"http://WWW.Quarvel.Example/setup", true},
        {"https://download.elsewhere.example/quarvel-setup", false},
        {"https://www.quarvel.example.elsewhere.example/setup", false},
        {"ftp://www.quarvel.example/setup", false},
        {"file:///etc/passwd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTrustedDownloadAddress(c.address), c.trusted) << c.address;

    script.then([&](TModalRequest& request) {
        auto& notice =
            dynamic_cast<TVerCheckDialog&>(dynamic_cast<TDialogRequest&>(request).Dialog);
        auto* details = qobject_cast<QLabel*>(notice.GetDlgItem(TVerCheckDialog::IdDetails));
        auto* link = qobject_cast<QLabel*>(notice.GetDlgItem(TVerCheckDialog::IdLink));
        EXPECT_TRUE(details && details->textFormat() == Qt::PlainText);
        EXPECT_TRUE(link && link->textFormat() == Qt::PlainText);
        EXPECT_EQ(notice.GetDlgItemText(TVerCheckDialog::IdDetails), markup);
        // The untrusted address shows, but Download Now does not open it.
        EXPECT_EQ(notice.GetDlgItemText(TVerCheckDialog::IdLink), cases[2].address);
        script.then([](TModalRequest& request) {
            auto& box = dynamic_cast<TMessageBoxRequest&>(request);
            EXPECT_EQ(box.Text, qv::res::LoadString(13262));
            return IDOK;
        });
        notice.BNClickedOk();
        return IDCANCEL;
    });
    app->OpenVersionCheckDialog("2.0", markup, cases[2].address);
    EXPECT_TRUE(script.kinds.size() >= 2u);
}

} // namespace
