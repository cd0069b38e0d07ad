#include "tutorialdownload.h"

#include "button.h"
#include "hlinkctrl.h"
#include "weblinks.h"
#include "zentrapp.h"

TTutorialDownload::TTutorialDownload(TWindow* parent, TZentorApp& app)
    : TDialog(parent, TResId(DialogId)), App(app), DoNotShow(new TCheckBox(this, IdDoNotShow)),
      Link(new THLinkCtrl(this, IdLink)) {
    KeepSizeWhenShown();
}

void TTutorialDownload::SetupWindow() {
    TDialog::SetupWindow();
    Link->SetHyperLink(qv::TutorialsPageLink);
}

void TTutorialDownload::CleanupWindow() {
    // OK and the close box alike end here.
    if (DoNotShow->GetCheck() == BF_CHECKED)
        App.GetSettings().WriteInt("OPTIONS", "ShowTutorialDownloadDialog", 0);
    TDialog::CleanupWindow();
}
