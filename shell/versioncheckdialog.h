// TVerCheckDialog: the notice that a newer version is available, with its description and
// its download address. Install Now starts the downloader program of the Bin folder; when
// that is missing or does not start, Download Now takes its place and opens the download
// address in the web browser.
#pragma once

#include "platform/owl/dialog.h"
#include "resources/shellpageids.h"

#include <string>

class THLinkCtrl;
class TZentorApp;

class TVerCheckDialog : public TDialog {
public:
    static constexpr int DialogId = qv::dlg::Upgrade;
    static constexpr int IdDownloadNow = 1;
    static constexpr int IdInstallNow = qv::ctl::upgrade::InstallNow;
    static constexpr int IdDetails = qv::ctl::upgrade::Details;
    static constexpr int IdLink = qv::ctl::upgrade::Link;
    // The downloader program in the Bin folder.
    static constexpr const char* DownloaderName = "QVDownloader";

    TVerCheckDialog(TWindow* parent, TZentorApp& app);

    void SetHyperLink(const std::string& address) { Address = address.substr(0, 256); }
    void SetDetails(const std::string& details) { Details = details.substr(0, 1024); }

    // Download Now (the dialog's OK button).
    void CmOk() override;
    void BNClickedOk();
    void BNClickedInstallNow();

protected:
    void SetupWindow() override;

private:
    void ShowDownloadNow();

    TZentorApp& App;
    THLinkCtrl* Link;
    std::string Address;
    std::string Details;

    DECLARE_RESPONSE_TABLE(TVerCheckDialog);
};
