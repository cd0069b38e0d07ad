// TDifferentiationPage: the second page of the calculus sheet. For an expression and one
// of its variables it tabulates, over n points from the smaller to the larger of a start
// and an end value, the variable, the function and its first, second and third
// derivatives (each column while its check box is on), from the engine's extrapolated
// central differences on the expression recorded once. The table goes into the math
// editor line by line and is kept with the document while it is open.
#pragma once

#include "tools/toolpageframe.h"

#include <array>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TListWindow;
class TStatic;

class TDifferentiationPage : public TToolPageFrame {
public:
    // The result columns: the variable, the function, the three derivatives.
    enum TColumn { VariableColumn, FunctionColumn, FirstColumn, SecondColumn, ThirdColumn };

    TDifferentiationPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId,
                         const char* title, TResId pageId, TModule* module, const char* function);

    void ReloadFunctionList() override;
    void AppendToFunction(const char* text) override { AppendToDiffFunction(text); }
    TComboBox* GetExpressionCombo() const override { return Expression; }
    void AppendToDiffFunction(const char* text);
    int Apply(TNotify& notify) override;

    const std::vector<long double>& GetColumn(TColumn column) const { return Solution[column]; }
    TListWindow& GetTable() const { return *Table; }

    // Handlers.
    void BNClickedDifferentiate();
    void BNClickedStop();
    void BNClickedCopyAnswer();
    // Graphs the function and derivative columns as point sets over the variable column.
    void BNClickedGraphAnswer();
    void BNClickedFunctionCheckbox() { CheckBoxClicked(); }
    void BNClickedFirstDirCheckbox() { CheckBoxClicked(); }
    void BNClickedSecondDirCheckbox() { CheckBoxClicked(); }
    void BNClickedThirdDirCheckbox() { CheckBoxClicked(); }
    void CBNExpressionSelchange();
    void CBNExpressionEditchange();
    void CBNVariableSelchange() { VariableChanged(); }
    void CBNVariableEditchange() { VariableChanged(); }
    void ENRangeChange();

protected:
    void SetupWindow() override;
    void StoreParameters() override { GetDifferentiationData(); }
    void RewriteAnswers() override;
    std::vector<TToolPage*> SiblingPages(TWorksheetHub& hub) const override;

private:
    void UpdateFunComboBox(int select, bool refresh);
    // Offers the expression's variables (OfferVariables) and rebuilds the table's columns.
    void UpdateVarList(const std::string& expression);
    void VariableChanged();
    void CheckBoxClicked();
    // The variable's name: the combo's text, "x" when it is empty.
    std::string GetCurDiffVariable() const;
    // The header of a result column ("f (x)", "f '(x)" ...).
    std::string Label(int column) const;
    bool IsShown(int column) const;
    // The table again from the result columns: headers, check box texts, rows.
    void ShowTable();
    void ClearResults();
    // Whether there is a row with a function or derivative value; enables Insert Ans. and
    // Graph Ans. to match.
    bool IsDifferentiationData();
    // A trigonometric function in the expression (or in the functions it calls) while the
    // document works in degrees: message 13166 naming it.
    bool IsTrigFunctions(const std::string& text, int functionIndex, int depth = 0);
    bool FindTrigFunction(const std::string& text);
    // One pass over the variable's points computing column `column`; false on an error.
    bool ComputeColumn(int column);
    void HideControls(bool computing);
    // The name of the graph of the table: "Differentials of " and the expression.
    std::string GraphTitle() const;
    // The graph of the table is on show, so a new table is graphed when it is computed.
    bool ShowsTableGraph();
    void GetDifferentiationData();
    void SetDifferentiationData();

    TComboBox* Expression;
    TComboBox* VariableBox;
    TEdit* Start;
    TEdit* End;
    TEdit* Steps;
    std::array<TCheckBox*, 4> Shown; // f, f', f'', f'''
    TListWindow* Table;
    TStatic* Status;
    TButton* ComputeButton;
    TButton* StopButton;
    TButton* InsertButton;
    TButton* GraphButton;

    std::array<std::vector<long double>, 5> Solution;
    // The running computation.
    std::string VariableName;
    qv::tools::ComputationVariable StepVariable;
    qv::tools::RecordedEquation Equation;

    DECLARE_RESPONSE_TABLE(TDifferentiationPage);
};
