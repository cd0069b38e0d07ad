/*
 * Starts with the page's current set name in the edit field and, on OK, hands the text back to the
 * page, which decides whether the dialog may close.
 */
#include "graphs/setup/editsetnamedialog.h"

#include "graphs/setup/graphdatapage.h"
#include "platform/owl/edit.h"
#include "resources/graphsetupids.h"

TEditSetNameDialog::TEditSetNameDialog(TGraphDataPage* page)
    : TDialog(page, TResId(DialogId)), Page(page),
      NameEdit(new TEdit(this, TResId(qv::ctl::datasetname::Name))) {}

void TEditSetNameDialog::SetupWindow() {
    TDialog::SetupWindow();
    NameEdit->SetText(Page->GetCurSetName());
}

void TEditSetNameDialog::CmOk() {
    if (Page->EditCurSetName(NameEdit->GetText().c_str()))
        Destroy(IDOK);
}
