// The About box: the product's name, version and copyright, links to the maker's support
// address and web pages, and the licence agreement, which TZentorViewLicenseDlg shows from
// the file Eula.txt in the program's folder.
#pragma once

#include "platform/owl/dialog.h"
#include "resources/shellpageids.h"

#include <string>

class THLinkCtrl;
class TZentorApp;

// The version texts of the program, fixed when it is built.
class TProjectRCVersion {
public:
    // Each is false when the program carries no such text.
    bool GetProductName(std::string& text) const;
    bool GetProductVersion(std::string& text) const;
    bool GetCopyright(std::string& text) const;
    bool GetDebug(std::string& text) const;
};

class TZentorAboutDlg : public TDialog {
public:
    static constexpr int DialogId = qv::dlg::About;

    TZentorAboutDlg(TWindow* parent, TZentorApp& app);

    void BNClickedViewLicense();
    THLinkCtrl* GetLink(int id) const;

protected:
    void SetupWindow() override;

private:
    TZentorApp& App;
    THLinkCtrl* SupportLink;
    THLinkCtrl* ContactLink;
    THLinkCtrl* DownloadLink;
    THLinkCtrl* WebSiteLink;

    DECLARE_RESPONSE_TABLE(TZentorAboutDlg);
};

class TZentorViewLicenseDlg : public TDialog {
public:
    static constexpr int DialogId = qv::dlg::License;

    // `licensePath` is the licence text file.
    TZentorViewLicenseDlg(TWindow* parent, TZentorApp& app, std::string licensePath);

    // Shows the licence text; a file that cannot be read is reported instead.
    int Execute() override;

protected:
    void SetupWindow() override;

private:
    TZentorApp& App;
    std::string LicensePath;
    std::string Text;
};
