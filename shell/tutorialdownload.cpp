/*
 * Shows a notice with a web link and, as its window is cleaned up, saves a ticked check box.
 */
#include "shell/tutorialdownload.h"

#include "platform/owl/button.h"
#include "shell/hyperlinkcontrol.h"
#include "shell/mainapplication.h"
#include "shell/weblinks.h"

TTutorialDownload::TTutorialDownload(TWindow* parent, TZentorApp& app)
    : TDialog(parent, TResId(DialogId)), App(app), DoNotShow(new TCheckBox(this, IdDoNotShow)),
      Link(new THLinkCtrl(this, IdLink)) {
    KeepSizeWhenShown();
}

void TTutorialDownload::SetupWindow() {
    TDialog::SetupWindow();
    Link->SetHyperLink(qv::TutorialsPageLink);
}

// An unticked box writes nothing, so the stored value stays as it was. The box is read before the
// base clean-up runs.
void TTutorialDownload::CleanupWindow() {
    // OK and the close box alike end here.
    if (DoNotShow->GetCheck() == BF_CHECKED)
        App.GetSettings().WriteInt("OPTIONS", "ShowTutorialDownloadDialog", 0);
    TDialog::CleanupWindow();
}
