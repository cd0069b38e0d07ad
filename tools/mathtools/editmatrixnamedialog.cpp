/*
 * Offers the selected matrix's name for editing and, on OK, has the page check the typed name
 * against its list and carry the rename through its lists, the grid and the document.
 */
#include "tools/mathtools/editmatrixnamedialog.h"

#include "platform/owl/edit.h"
#include "resources/datatoolsids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "tools/mathtools/matricespage.h"

DEFINE_RESPONSE_TABLE1(TEditMatrixNameDialog, TDialog)
EV_BN_CLICKED(IDOK, BNClickedOK), END_RESPONSE_TABLE;

TEditMatrixNameDialog::TEditMatrixNameDialog(TMatricesPage* page, int resId)
    : TDialog(page, TResId(resId)), Page(page),
      NameEdit(new TEdit(this, TResId(qv::ctl::matrixname::Name))) {}

void TEditMatrixNameDialog::SetupWindow() {
    TDialog::SetupWindow();
    if (const char* name = Page->GetSelMatrixName())
        NameEdit->SetText(name);
}

void TEditMatrixNameDialog::BNClickedOK() {
    const std::string name = NameEdit->GetText();
    if (Page->MatrixExists(name.c_str())) {
        if (TZentorApp* app = TZentorApp::GetZentorApp())
            app->DispMessageBox(this, qv::str::MatrixNameSelectedNot, name.c_str(),
                                qv::str::MatrixUtility, 0x30);
        return;
    }
    // `selected` points into the page's name buffer, which UpdateMatrixName copies before it
    // changes anything. With nothing selected the dialog just closes.
    if (const char* selected = Page->GetSelMatrixName())
        Page->UpdateMatrixName(selected, name.c_str());
    CloseWindow(IDOK);
}
