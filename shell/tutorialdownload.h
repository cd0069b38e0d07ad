// TTutorialDownload: the notice that more tutorials can be downloaded from the web site,
// shown by the Tutorials command while few are installed. Its check box "Do not show this
// dialog again", checked when the notice closes, writes the OPTIONS key
// ShowTutorialDownloadDialog as 0.
#pragma once

#include "dialog.h"

class TCheckBox;
class THLinkCtrl;
class TZentorApp;

class TTutorialDownload : public TDialog {
public:
    static constexpr int DialogId = 13220;
    static constexpr int IdDoNotShow = 13221;
    static constexpr int IdLink = 13222;

    TTutorialDownload(TWindow* parent, TZentorApp& app);

protected:
    void SetupWindow() override;
    void CleanupWindow() override;

private:
    TZentorApp& App;
    TCheckBox* DoNotShow;
    THLinkCtrl* Link;
};
