/*
 * Offers a question whose check box is saved at each click, so the choice counts whichever answer
 * closes the dialog.
 */
#include "shell/tryquickgraph.h"

#include "platform/owl/button.h"
#include "platform/owl/buttonkeys.h"
#include "shell/mainapplication.h"

DEFINE_RESPONSE_TABLE1(TTryQuickCalcDialog, TDialog)
EV_BN_CLICKED(TTryQuickCalcDialog::IdDoNotShow, BNClickedDoNotShowCheckBox), END_RESPONSE_TABLE;

TTryQuickCalcDialog::TTryQuickCalcDialog(TWindow* parent, TResId resId, TModule* module)
    : TDialog(parent, resId, module), DoNotShow(new TCheckBox(this, IdDoNotShow)) {
    KeepSizeWhenShown();
}

void TTryQuickCalcDialog::SetupWindow() {
    TDialog::SetupWindow();
    // Needs the window's handle, which is dereferenced here, so it follows the base set-up.
    AskAsQuestion(*GetHandle());
}

void TTryQuickCalcDialog::BNClickedDoNotShowCheckBox() {
    // Without an application object there are no settings to write to.
    if (TZentorApp* app = TZentorApp::GetZentorApp())
        app->GetSettings().WriteInt("OPTIONS", "TryQuickGraphDialog",
                                    DoNotShow->GetCheck() == BF_CHECKED ? 0 : 1);
}
