// TMatrixPrecisionDialog: the notice that the operations sensitive to precision (inverse,
// rank, LU decomposition, determinant, the linear solver) are about to run with a precision
// below 9. Its check box switches the notice off in the settings at once.
#pragma once

#include "platform/owl/dialog.h"

class TCheckBox;

class TMatrixPrecisionDialog : public TDialog {
public:
    TMatrixPrecisionDialog(TWindow* parent, int resId = 13257);

    void BNClickedDoNotShowCheckBox();

protected:
    void SetupWindow() override;

private:
    TCheckBox* DoNotShow;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    DECLARE_RESPONSE_TABLE(TMatrixPrecisionDialog);
};
