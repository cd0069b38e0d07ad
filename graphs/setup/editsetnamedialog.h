// TEditSetNameDialog: the modeless dialog in which the Points page's shown data set gets a
// new name. OK keeps the dialog open while the page refuses the name.
#pragma once

#include "platform/owl/dialog.h"
#include "resources/graphsetupids.h"

class TEdit;
class TGraphDataPage;

class TEditSetNameDialog : public TDialog {
public:
    static constexpr int DialogId = qv::dlg::DataSetName;

    explicit TEditSetNameDialog(TGraphDataPage* page);

    void CmOk() override;
    TEdit* GetNameEdit() const { return NameEdit; }

protected:
    void SetupWindow() override;

private:
    TGraphDataPage* Page;
    TEdit* NameEdit;
};
