// TTutorialDownload: the notice that more tutorials can be downloaded from the web site,
// shown by the Tutorials command while few are installed. Its check box "Do not show this
// dialog again", checked when the notice closes, writes the OPTIONS key
// ShowTutorialDownloadDialog as 0.
#pragma once

#include "platform/owl/dialog.h"
#include "resources/commonids.h"
#include "resources/shellpageids.h"

class TCheckBox;
class THLinkCtrl;
class TZentorApp;

class TTutorialDownload : public TDialog {
public:
    static constexpr int DialogId = qv::dlg::TutorialDownload;
    static constexpr int IdDoNotShow = qv::ctl::DoNotShowAgain;
    static constexpr int IdLink = qv::ctl::tutorialdownload::Link;

    TTutorialDownload(TWindow* parent, TZentorApp& app);

protected:
    void SetupWindow() override;
    void CleanupWindow() override;

private:
    TZentorApp& App;
    TCheckBox* DoNotShow;
    THLinkCtrl* Link;
};
