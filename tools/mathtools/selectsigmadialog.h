// TSelectSigmaDialog: asks how many standard deviations from the mean a residual may lie
// before Remove Outliers of the curve-fitting page takes its point away: 2 or 3 (the
// default). Run modally, centred on the screen.
#pragma once

#include "platform/owl/dialog.h"

class TRadioButton;

class TSelectSigmaDialog : public TDialog {
public:
    TSelectSigmaDialog(TWindow* parent, int resId = 25289);

    int GetNumSigma() const { return NumSigma; }
    void BN2SigmaClicked();
    void BN3SigmaClicked();

protected:
    void SetupWindow() override;

private:
    int NumSigma = 3;
    TRadioButton* TwoSigma;
    TRadioButton* ThreeSigma;

    DECLARE_RESPONSE_TABLE(TSelectSigmaDialog);
};
