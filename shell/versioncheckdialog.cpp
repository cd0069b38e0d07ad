/*
 * Presents the details and download address of a newer version and carries out the user's choice.
 * The address and details have to be set before the window is set up, because SetupWindow copies
 * them into the controls. The download address is tested once when it is displayed and again when
 * Download Now is pressed. The two buttons are never offered together: Download Now stays hidden
 * until the downloader turns out to be missing or fails to start.
 */
#include "shell/versioncheckdialog.h"

#include "platform/owl/messagebox.h"
#include "qvcommon/commontools.h"
#include "resources/stringids.h"
#include "shell/hyperlinkcontrol.h"
#include "shell/mainapplication.h"
#include "shell/versioncheck.h"

#include <QLabel>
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
    // What the server sent is shown as it is, never read as rich text.
    for (QWidget* text : {GetDlgItem(IdDetails), Link->GetHandle()})
        if (auto* label = qobject_cast<QLabel*>(text))
            label->setTextFormat(Qt::PlainText);
    // An address the update check may not open is shown, but is no link.
    if (IsTrustedDownloadAddress(Address)) {
        Link->SetHyperLink(Address);
    } else {
        // The address becomes the visible text while the link target is emptied, so the user can
        // still read it.
        Link->SetHyperLinkDescription(Address);
        Link->SetHyperLink("");
    }
    SetDlgItemText(IdDetails, PlainVersionInfo(Details).c_str());
}

void TVerCheckDialog::CmOk() {
    BNClickedOk();
}

void TVerCheckDialog::BNClickedOk() {
    // Only a web address on the installation's download host is ever opened.
    if (!IsTrustedDownloadAddress(Address) || !Link->Open())
        App.DispMessageBox(this, qv::str::DownloadPageCouldNot, qv::str::Download,
                           MB_TASKMODAL | MB_ICONEXCLAMATION);
    // The dialog closes with IDOK whether or not the page opened; after a failure the message has
    // already been shown.
    Destroy(IDOK);
}

void TVerCheckDialog::BNClickedInstallNow() {
    const std::string downloader = App.GetBinDir() + DownloaderName;
    if (!DoesFileExist(downloader)) {
        App.DispMessageBox(this, qv::str::AutoInstallationProgramCould, qv::str::Download,
                           MB_TASKMODAL | MB_ICONEXCLAMATION);
        ShowDownloadNow();
        return;
    }
    // Only a successful start closes the dialog. A failed start shows no message and just swaps
    // the buttons, whereas a missing program is reported first.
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
