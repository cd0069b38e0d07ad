/*
 * Shows the notice of a newer version and acts on the user's choice. Only Install Now is offered
 * at first, and it starts the downloader program. If that program is missing or does not start,
 * the dialog stays open and Download Now takes the button's place, which opens the address through
 * the link control and closes the dialog.
 */
#include "vercheckdialog.h"

#include "hlinkctrl.h"
#include "messagebox.h"
#include "qvdtools.h"
#include "versioncheck.h"
#include "zentrapp.h"

#include <QUrl>
#include <QWidget>

DEFINE_RESPONSE_TABLE1(TVerCheckDialog, TDialog)
EV_BN_CLICKED(TVerCheckDialog::IdInstallNow, BNClickedInstallNow), END_RESPONSE_TABLE;

TVerCheckDialog::TVerCheckDialog(TWindow* parent, TZentorApp& app)
    : TDialog(parent, TResId(DialogId)), App(app), Link(new THLinkCtrl(this, IdLink)) {
    KeepSizeWhenShown();
}

void TVerCheckDialog::SetupWindow() {
    TDialog::SetupWindow();
    if (QWidget* download = GetDlgItem(IdDownloadNow))
        download->hide();
    Link->SetHyperLink(Address);
    SetDlgItemText(IdDetails, PlainVersionInfo(Details).c_str());
}

void TVerCheckDialog::CmOk() {
    BNClickedOk();
}

void TVerCheckDialog::BNClickedOk() {
    // Only a web address from the server is ever opened.
    QUrl url(QString::fromStdString(Address), QUrl::StrictMode);
    // Strict parsing leaves the QUrl empty when the address is malformed, so its scheme matches
    // neither name and the message appears without `Link->Open()` being called.
    bool web = url.scheme() == "http" || url.scheme() == "https";
    if (!web || !Link->Open())
        App.DispMessageBox(this, 13262, 13261, MB_TASKMODAL | MB_ICONEXCLAMATION);
    Destroy(IDOK);
}

void TVerCheckDialog::BNClickedInstallNow() {
    const std::string downloader = App.GetBinDir() + DownloaderName;
    if (!DoesFileExist(downloader)) {
        App.DispMessageBox(this, 13263, 13261, MB_TASKMODAL | MB_ICONEXCLAMATION);
        ShowDownloadNow();
        return;
    }
    if (ExecuteProcess(downloader, {}, 0))
        CloseWindow(IDOK);
    else
        ShowDownloadNow();
}

void TVerCheckDialog::ShowDownloadNow() {
    if (QWidget* download = GetDlgItem(IdDownloadNow))
        download->show();
    if (QWidget* install = GetDlgItem(IdInstallNow))
        install->hide();
}
