// TTryQuickCalcDialog: the question that offers the Quick Graph utility when a document
// opens its graph window without a graph. Ok answers IDOK, No and the close box IDCANCEL;
// as in a message box, the letters O and N typed into it answer too.
// Its check box "Do not show this dialog again" writes the OPTIONS key
// TryQuickGraphDialog at every click: 0 while ticked, 1 while not.
#pragma once

#include "platform/owl/dialog.h"
#include "resources/commonids.h"
#include "resources/shellids.h"

class TCheckBox;

class TTryQuickCalcDialog : public TDialog {
public:
    static constexpr int DialogId = qv::dlg::TryQuickGraph;
    static constexpr int IdDoNotShow = qv::ctl::DoNotShowAgain;

    explicit TTryQuickCalcDialog(TWindow* parent, TResId resId = DialogId,
                                 TModule* module = nullptr);

    void BNClickedDoNotShowCheckBox();

protected:
    void SetupWindow() override;

private:
    TCheckBox* DoNotShow;

    DECLARE_RESPONSE_TABLE(TTryQuickCalcDialog);
};
