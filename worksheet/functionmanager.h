// TFunctionManagerDialog: lists, defines, redefines and deletes the user functions of one
// document, inserts a name into the math editor, the tool page or the Graph Setup
// Functions page that opened it, and opens the function solver for the chosen function.
// Names and bodies show in the document's bracket form.
#pragma once

#include "resources/worksheetids.h"
#include "worksheet/managerdialog.h"

class Parser;
class TFunctionSolverDialog;

class TFunctionManagerDialog : public TManagerDialog {
public:
    TFunctionManagerDialog(TWindow* opener, TWorksheetHub* hub,
                           TResId resId = qv::dlg::FunctionManager,
                           const char* startSelection = nullptr, TModule* module = nullptr);
    ~TFunctionManagerDialog() override;

    void SetStartSelection(const char* name) override;
    void ReloadFunctionLists();
    void UpdateFunToGraphListBox(bool added);
    bool AddFunToGraphListBox(const char* nameAndBody);
    void OpenFunctionSolver(int index);
    void UpdateFunctionSolver(int index);
    TFunctionSolverDialog* GetFunctionSolver() const { return FunctionSolver; }

    void NameSelectionChanged();
    void NameEdited();
    void BNClickedAddFunction();
    void BNClickedEditFunction();
    void BNClickedDeleteFunction();
    void BNClickedCopyFunction();
    void BNClickedFunctionSolver();
    void CmHelpKey();
    void Destroy(int retVal = IDCANCEL) override;

protected:
    std::vector<std::string> Names() const override;
    std::optional<std::string> ValueOf(const std::string& name) const override;
    TZentorListPane* ListPane() const override;

private:
    Parser* GetParser() const;
    // Both checks remove every blank of the text first.
    bool isNameLegit(std::string& name);
    bool TakeLegitName(std::string& name);
    bool isValueLegit(std::string& value);
    // The function's name and body in the document's bracket form.
    std::string ShownName(int index) const;
    std::string ShownBody(int index) const;
    // The Graph Setup sheet's Functions page is the one showing.
    bool IsGraphFunctionsPageShown() const;
    void Refuse(int textId, TWindow& focus, const std::string& text = {});

    TFunctionSolverDialog* FunctionSolver = nullptr;

    DECLARE_RESPONSE_TABLE(TFunctionManagerDialog);
};
