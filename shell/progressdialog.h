// TProgressDialog: the application's one modeless progress dialog: a text line, a gauge
// "%d%% Done" and a Cancel button whose press is remembered. As the computation-error
// notice it shows a text without gauge and Cancel.
#pragma once

#include "platform/owl/dialog.h"
#include "resources/commonids.h"
#include "resources/shellids.h"

#include <QElapsedTimer>

class TGauge;
class TStatic;
class TGlyphButton;

class TProgressDialog : public TDialog {
public:
    enum : int {
        IdText = qv::ctl::StatusText,
        IdGauge = qv::ctl::progress::Gauge,
        IdCancel = qv::ctl::progress::Cancel
    };

    TProgressDialog(TWindow* parent, TResId resId);

    void SetHideCancel(bool hide) { HideCancel = hide; }
    void SetHideGauge(bool hide) { HideGauge = hide; }
    // Set the gauge or the text line. True when waiting messages are due to be processed:
    // the caller does that once the call has returned, because what those messages do may
    // close and destroy this dialog.
    bool SetPercent(int percent);
    bool SetText(const char* text);
    // Sets the gauge alone (the busy animation's step).
    void ShowPercent(int percent);
    int GetPercent() const;
    std::string GetText() const;
    bool IsCancelled() const { return Cancelled; }

    void BNClickedCancel();
    void BNClickedOk();
    void CmCancel() override;
    void CmOk() override;

protected:
    void SetupWindow() override;

private:
    // The computation-error notice: neither gauge nor Cancel.
    bool IsNotice() const { return HideCancel && HideGauge; }
    void FitNoticeToText();

    bool HideCancel = false;
    bool HideGauge = false;
    bool Cancelled = false;
    // Since SetPercent last asked for the gauge to be painted and waiting messages processed.
    QElapsedTimer SincePumped;
    TStatic* Text;
    TGauge* Gauge;
    TGlyphButton* Cancel;

    DECLARE_RESPONSE_TABLE(TProgressDialog);
};
