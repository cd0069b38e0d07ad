// TFunctionSolverDialog: evaluates one function for values the user enters. It shows the
// function's prototype and description and one box per parameter (at most six), or, for
// a function of a data list, a view of the list six values at a time beside the further
// parameters. It builds the call text from the entries, evaluates it in the document's
// parser at its own precision, and inserts the call or the answer into the math editor;
// data lists load from and save to data list files (functionsolver_data.cpp).
#pragma once

#include "resources/worksheetids.h"
#include "shell/documenthub.h"
#include "worksheet/companiondialog.h"

#include <array>
#include <string>
#include <vector>

class Parser;
class TButton;
class TEdit;
class TRadioButton;
class TSelDataColDialog;
class TSolverEdit;
class TStatic;
class TUpDown;
struct TNmUpDown;

class TFunctionSolverDialog : public TCompanionDialog, public TFunctionSolverKeys {
public:
    static constexpr int kBoxes = 6;

    // The document is the opener's (a manager or the library), else the active one.
    TFunctionSolverDialog(TWindow* opener, const char* prototype, const char* description,
                          TResId resId = qv::dlg::FunctionSolver, TModule* module = nullptr);
    ~TFunctionSolverDialog() override;

    // A null text keeps the stored one; the empty prototype is a constant, one blank no
    // function. False when the function has more than six parameters.
    bool ConfigureDialog(const char* prototype, const char* description);
    void SetFunctionPrototype(const char* prototype);
    void SetFunctionDescription(const char* description);
    // A data list is held that was changed since it was last saved.
    bool MustSave() const;
    void SetDataSaved(bool saved) { DataSaved = saved; }

    // TFunctionSolverKeys: the global "=", Enter and Tab keys.
    bool CanExecuteEquals() override;
    void CmEquals() override;
    void CmReturnPressed() override { MoveParameter(1); }
    void CmShiftReturnPressed() override { MoveParameter(-1); }
    // Moves to the next (1) or previous (-1) parameter box, scrolling a data list at
    // its ends.
    void MoveParameter(int step);
    // A parameter box (from 0) took or lost the focus: leaving it stores its text.
    void BoxFocused(int box);
    void BoxLeft(int box);

    bool SolveFunction();
    void CmSolveFunction();
    void BNClickedCopyFunction();
    void BNClickedCopySolution();
    void BNClickedDeleteData();
    void BNClickedFunctionType1RadioButton();
    void BNClickedFunctionType2RadioButton();
    bool UDNDeltapos(TNmUpDown& change);
    bool UDNPrecisionUpDown(TNmUpDown& change);
    void CmHelpFunction();
    void CmHelpkey();

    // Data list files. BNClickedSaveDataFile is true when the list was written; a list that
    // was not is told, with the file and the reason.
    void BNClickedLoadDataFile();
    bool BNClickedSaveDataFile();
    void LoadDataFile(const std::string& path, bool replace);
    // "" when the file was written, else the notice that it was not (a file marked read
    // only is kept: qv::win::replaceUserFile).
    std::string SaveDataFile(const std::string& path) const;
    void InsertFunctionParameters(int position);

    // Read by tests and by the library dialog.
    const std::string& GetCallText() const { return CallText; }
    const std::string& GetPrototype() const { return Prototype; }
    std::string GetAnswerText() const;
    const std::vector<std::string>& GetValues() const { return Values; }
    int GetScrollPosition() const { return ScrollPos; }
    bool IsListMode() const { return ListMode == 1; }
    int GetSlotCount() const { return SlotCount; }
    TSolverEdit* GetBox(int index) const { return Boxes[static_cast<std::size_t>(index)]; }
    std::string GetLabel(int index) const;
    TSelDataColDialog* GetColumnDialog() const { return ColumnDialog; }

    bool CanClose() override;
    void Destroy(int retVal = IDCANCEL) override;

protected:
    void SetupWindow() override;

private:
    Parser* GetParser() const;
    void HideControls(bool show);
    bool SetupFunctionParameters();
    void InitSetTypeParameterControls();
    void InitListTypeParameterControls();
    void EnableParameterControls();
    void MoveListTypeParameterControls(int position);
    void ShowListControls(bool show);
    void ClearValues();
    // Stores the text of box `box` (from 0) at list position `position`.
    bool PutParameterIntoArray(const std::string& text, int position);
    bool PutCurrentParameterIntoArray();
    bool StoreBox(int box);
    bool MoveParameterFocus(int step);
    void MoveParameterData(int step);
    bool BuildFunctionExpression();
    int CountValues() const;
    void FocusFirstBoxInError();
    void FocusFirstEmptyBox();
    bool IsBuiltIn() const;
    // The document shows its math editor (not the graph window).
    bool IsEditorShown() const;
    bool IsGraphFunctionsPageShown() const;
    // Asks 13055 (Yes/No, or Yes/No/Cancel); the answer.
    int AskToSave(bool withCancel);

    void BoxChanged(int box);
    template <int N> void ENChangeParam() { BoxChanged(N); }

    bool EvaluationError = false;
    bool DataSaved = false;
    int Precision = 6;
    bool Moving = false;
    std::string ListWord = "Number";
    int ListMode = 0;
    std::vector<std::string> Values; // an empty text is an empty position
    TSelDataColDialog* ColumnDialog = nullptr;
    bool FileDialogRunning = false;
    std::string Prototype, Description, CallText, FunctionName;
    std::string SetParameters, ExtraParameters;
    int SlotCount = 0;
    int ScrollPos = 0;
    bool Changed = false;
    std::array<bool, kBoxes> EntryError{};
    std::array<std::string, kBoxes> RejectedText; // the text last refused in each box
    int FocusedBox = -1;

    TStatic* PrototypeStatic;
    TButton* HelpButton;
    TStatic* DescriptionStatic;
    TRadioButton* SetFormRadio;
    TRadioButton* ListFormRadio;
    std::array<TStatic*, kBoxes> Labels;
    std::array<TSolverEdit*, kBoxes> Boxes;
    TUpDown* ListUpDown;
    TStatic* AnswerStatic;
    TEdit* PrecisionEdit;
    TUpDown* PrecisionUpDown;

    DECLARE_RESPONSE_TABLE(TFunctionSolverDialog);
};

// Closes the solver that a function library or a functions manager keeps in `slot`, as that
// dialog goes: a solver that its user kept open there (Cancel to its question about an
// unsaved list) cannot stay without the dialog it belongs to.
void CloseOwnedSolver(TFunctionSolverDialog*& slot);
