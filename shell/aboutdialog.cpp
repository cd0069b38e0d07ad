/*
 * Fills the About box when its window is set up: version texts built into the program go into its
 * labels, and four link controls get their targets. The constructor creates the link objects, and
 * SetupWindow completes them once the base class has set up the dialog. The licence button runs a
 * second dialog, which reads its file before it opens, so a missing file leads to a message and no
 * empty window. GetLink gives access to a link control by its id.
 */
#include "shell/aboutdialog.h"

#include "platform/owl/messagebox.h"
#include "resources/shellpageids.h"
#include "resources/stringids.h"
#include "shell/hyperlinkcontrol.h"
#include "shell/mainapplication.h"
#include "shell/version.h"
#include "shell/weblinks.h"

#include <fstream>
#include <iterator>

// Routes a click on the licence button to BNClickedViewLicense; the table has to be kept in step
// with the handler's name and the control's id.
DEFINE_RESPONSE_TABLE1(TZentorAboutDlg, TDialog)
EV_BN_CLICKED(qv::ctl::about::LicenseAgreement, BNClickedViewLicense), END_RESPONSE_TABLE;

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

// An empty build text counts as absent, which makes SetupWindow leave the BuildNote control with
// the text of the dialog template.
bool TProjectRCVersion::GetDebug(std::string& text) const {
    text = qv::SpecialBuild;
    return !text.empty();
}

// The link controls take this dialog as their parent, and in OWL a parent window deletes its
// children, so the class keeps plain pointers and does not delete them.
TZentorAboutDlg::TZentorAboutDlg(TWindow* parent, TZentorApp& app)
    : TDialog(parent, TResId(DialogId)), App(app),
      SupportLink(new THLinkCtrl(this, qv::ctl::about::SupportLink)),
      ContactLink(new THLinkCtrl(this, qv::ctl::about::ContactLink)),
      DownloadLink(new THLinkCtrl(this, qv::ctl::about::DownloadLink)),
      WebSiteLink(new THLinkCtrl(this, qv::ctl::about::WebSiteLink)) {
    KeepSizeWhenShown();
}

void TZentorAboutDlg::SetupWindow() {
    // The base class goes first, because the controls must exist before their texts are read and
    // set below.
    TDialog::SetupWindow();
    TProjectRCVersion version;
    std::string name, number, text;
    if (version.GetProductName(name) && version.GetProductVersion(number)) {
        // The label's own text becomes the middle of the line, so it has to be read before it is
        // replaced. A name "P", a label "Version" and a number "2.0" give "P Version 2.0". At most
        // 128 characters of the label are used.
        std::string own = GetDlgItemText(qv::ctl::about::Version).substr(0, 128);
        SetDlgItemText(qv::ctl::about::Version, (name + " " + own + " " + number).c_str());
    }
    if (version.GetCopyright(text))
        SetDlgItemText(qv::ctl::about::Copyright, text.c_str());
    if (version.GetDebug(text))
        SetDlgItemText(qv::ctl::about::BuildNote, text.c_str());
    SupportLink->SetHyperLink(qv::SupportMailLink);
    ContactLink->SetHyperLink(qv::ContactPageLink);
    DownloadLink->SetHyperLink(qv::DownloadPageLink);
    WebSiteLink->SetHyperLink(qv::WebSiteLink);
}

// Returns null when the id is not one of the four links. The dialog keeps ownership of the control
// returned.
THLinkCtrl* TZentorAboutDlg::GetLink(int id) const {
    for (THLinkCtrl* link : {SupportLink, ContactLink, DownloadLink, WebSiteLink})
        if (link->GetId() == id)
            return link;
    return nullptr;
}

void TZentorAboutDlg::BNClickedViewLicense() {
    // The folder and file name are joined without a separator, so GetExecutionDir has to end with
    // one. The licence dialog gets the About box's parent as its parent, and the temporary lives
    // until Execute returns.
    TZentorViewLicenseDlg(GetParentO(), App, App.GetExecutionDir() + "Eula.txt").Execute();
}

TZentorViewLicenseDlg::TZentorViewLicenseDlg(TWindow* parent, TZentorApp& app,
                                             std::string licensePath)
    : TDialog(parent, TResId(DialogId)), App(app), LicensePath(std::move(licensePath)) {}

int TZentorViewLicenseDlg::Execute() {
    // Binary mode keeps the line ends exactly as they are in the file.
    std::ifstream file(LicensePath, std::ios::binary);
    if (!file) {
        App.DispMessageBox(GetParentO(), qv::str::LicenseAggrementCouldNot, qv::str::ViewLicense,
                           MB_TASKMODAL | MB_ICONEXCLAMATION);
        // The caller gets the same result as from a cancelled dialog. An empty file does not come
        // here: it opens, and the dialog shows no text.
        return IDCANCEL;
    }
    // The text must be loaded before the base Execute, during which SetupWindow copies it into the
    // control.
    Text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return TDialog::Execute();
}

void TZentorViewLicenseDlg::SetupWindow() {
    TDialog::SetupWindow();
    SetDlgItemText(qv::ctl::license::Text, Text.c_str());
}
