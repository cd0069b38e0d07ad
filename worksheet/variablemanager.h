// TVariableManagerDialog: lists, defines, redefines and deletes the variables of one
// document and inserts a name into the math editor or into the tool page that opened it.
// Every definition and deletion goes through the document window, which evaluates it in
// the document's parser and refreshes the variables list.
#pragma once

#include "resources/worksheetids.h"
#include "worksheet/managerdialog.h"

class TVariableManagerDialog : public TManagerDialog {
public:
    TVariableManagerDialog(TWindow* opener, TWorksheetHub* hub,
                           TResId resId = qv::dlg::VariableManager,
                           const char* startSelection = nullptr, TModule* module = nullptr);

    // The name box's notifications: a name chosen, a name typed.
    void NameSelectionChanged();
    void NameEdited();
    void BNClickedAddVariable();
    void BNClickedEditVariable();
    void BNClickedDeleteVariable();
    void BNClickedCopyVariable();
    void CmHelpKey();

protected:
    std::vector<std::string> Names() const override;
    std::optional<std::string> ValueOf(const std::string& name) const override;
    TZentorListPane* ListPane() const override;

private:
    bool isNameLegit(const std::string& name);
    bool isValueLegit(const std::string& value);
    // The input errors 31520-31525, in a plain box of the dialog's own.
    void Exception(int textId);
    bool IsVariable(const std::string& name) const;
    // After an edit or a deletion: the tool page that opened the dialog is to draw its
    // graph anew.
    void TellOpenerGraphChanged() const;

    DECLARE_RESPONSE_TABLE(TVariableManagerDialog);
};
