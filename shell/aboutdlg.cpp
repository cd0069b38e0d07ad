/*
 * Shows the program's version data and four links in the About box, and the licence text in a
 * dialog of its own. Controls are addressed by literal numbers that have to match the dialog
 * templates. The link objects exist from construction on, but get their targets only in
 * SetupWindow. The licence dialog loads its file in Execute and puts the text on screen in
 * SetupWindow, so the file is read before any window opens.
 */
#include "aboutdlg.h"

#include "hlinkctrl.h"
#include "messagebox.h"
#include "version.h"
#include "weblinks.h"
#include "zentrapp.h"

#include <fstream>
#include <iterator>

// Control 22004 is the button that opens the licence; its number must agree with the template or
// the click finds no handler.
DEFINE_RESPONSE_TABLE1(TZentorAboutDlg, TDialog)
EV_BN_CLICKED(22004, BNClickedViewLicense), END_RESPONSE_TABLE;

bool TProjectRCVersion::GetProductName(std::string& text) const {
    text = qv::ProductName;
    return true;
}

bool TProjectRCVersion::GetProductVersion(std::string& text) const {
    text = qv::ProgramVersion;
    return true;
}

bool TProjectRCVersion::GetCopyright(std::string& text) const {
    text = qv::LegalCopyright;
    return true;
}

// Returns false for an empty text, so that control 22003 is not overwritten with nothing.
bool TProjectRCVersion::GetDebug(std::string& text) const {
    text = qv::SpecialBuild;
    return !text.empty();
}

// The link numbers do not follow the order of the members: 22006 is support, 22009 contact, 22010
// download and 22007 the web site.
TZentorAboutDlg::TZentorAboutDlg(TWindow* parent, TZentorApp& app)
    : TDialog(parent, TResId(DialogId)), App(app), SupportLink(new THLinkCtrl(this, 22006)),
      ContactLink(new THLinkCtrl(this, 22009)), DownloadLink(new THLinkCtrl(this, 22010)),
      WebSiteLink(new THLinkCtrl(this, 22007)) {
    KeepSizeWhenShown();
}

void TZentorAboutDlg::SetupWindow() {
    TDialog::SetupWindow();
    TProjectRCVersion version;
    std::string name, number, text;
    if (version.GetProductName(name) && version.GetProductVersion(number)) {
        // Control 22001 is both source and target: its template text, cut to 128 characters, ends
        // up between the product name and the version number. Setting it first would lose that
        // text.
        std::string own = GetDlgItemText(22001).substr(0, 128);
        SetDlgItemText(22001, (name + " " + own + " " + number).c_str());
    }
    if (version.GetCopyright(text))
        SetDlgItemText(22002, text.c_str());
    if (version.GetDebug(text))
        SetDlgItemText(22003, text.c_str());
    // The targets are set here and not in the constructor, after the base class has set up the
    // dialog's window.
    SupportLink->SetHyperLink(qv::SupportMailLink);
    ContactLink->SetHyperLink(qv::ContactPageLink);
    DownloadLink->SetHyperLink(qv::DownloadPageLink);
    WebSiteLink->SetHyperLink(qv::WebSiteLink);
}

// Compares the id with each link control in turn; any other control's id gives null.
THLinkCtrl* TZentorAboutDlg::GetLink(int id) const {
    for (THLinkCtrl* link : {SupportLink, ContactLink, DownloadLink, WebSiteLink})
        if (link->GetId() == id)
            return link;
    return nullptr;
}

void TZentorAboutDlg::BNClickedViewLicense() {
    // Execute runs the dialog to its end, so the temporary object is enough. "Eula.txt" is
    // appended directly, which requires a folder text ending in a separator.
    TZentorViewLicenseDlg(GetParentO(), App, App.GetExecutionDir() + "Eula.txt").Execute();
}

TZentorViewLicenseDlg::TZentorViewLicenseDlg(TWindow* parent, TZentorApp& app,
                                             std::string licensePath)
    : TDialog(parent, TResId(DialogId)), App(app), LicensePath(std::move(licensePath)) {}

int TZentorViewLicenseDlg::Execute() {
    std::ifstream file(LicensePath, std::ios::binary);
    if (!file) {
        // 13203 is the message and 13204 the caption, both looked up as string numbers. No licence
        // window is opened in this case.
        App.DispMessageBox(GetParentO(), 13203, 13204, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    Text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return TDialog::Execute();
}

void TZentorViewLicenseDlg::SetupWindow() {
    TDialog::SetupWindow();
    // The text is passed as a C string, so a null byte in the file would end what is shown.
    SetDlgItemText(13202, Text.c_str());
}
