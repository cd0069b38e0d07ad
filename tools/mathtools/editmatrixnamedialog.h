// TEditMatrixNameDialog: renames the matrix selected in the matrices page's list. A name
// that the list holds already (the matrix's own included) is refused, and the dialog stays
// open for another.
#pragma once

#include "platform/owl/dialog.h"

class TEdit;
class TMatricesPage;

class TEditMatrixNameDialog : public TDialog {
public:
    TEditMatrixNameDialog(TMatricesPage* page, int resId = 18110);

    void BNClickedOK();
    TEdit* GetNameEdit() const { return NameEdit; }

protected:
    void SetupWindow() override;

private:
    TMatricesPage* Page;
    TEdit* NameEdit;

    DECLARE_RESPONSE_TABLE(TEditMatrixNameDialog);
};
