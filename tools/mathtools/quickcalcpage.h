// TQuickCalcPage: the Quick Calc page of the math tools sheet. It tabulates one expression
// (a document function or a typed expression) over n evenly spaced values of a variable;
// a row whose evaluation fails reads "*****Error*****". With a square root of a real
// number the second branch can follow as further rows. The table goes into the math
// editor line by line, into a data point file (Save Ans.) and into a graph of the document
// (Graph Ans., quickcalcpage_graph.cpp), also by itself after each computation.
#pragma once

#include "tools/toolpageframe.h"

#include <optional>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TListWindow;
class TStatic;

class TQuickCalcPage : public TToolPageFrame {
public:
    TQuickCalcPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId, const char* title,
                   TResId pageId, TModule* module, const char* function);

    void ReloadFunctionList() override;
    void AppendToFunction(const char* text) override { AppendToQuickCalcFunction(text); }
    void AppendToQuickCalcFunction(const char* text);
    TComboBox* GetExpressionCombo() const override { return Expression; }
    int Apply(TNotify& notify) override;
    void SetAdvancedFlag(bool on) override;
    void HideAdvancedControls(bool hide) override;

    const std::vector<long double>& GetVariableColumn() const { return VarColumn; }
    const std::vector<Complex>& GetFunctionColumn() const { return FunColumn; }
    TListWindow& GetTable() const { return *Table; }
    // The text of a failed row.
    static constexpr const char* ErrorText = "*****Error*****";
    // A value that failed: both parts 1e308 (the list and Insert Ans.), either part (Save
    // Ans.).
    static bool IsFailed(Complex value) { return value.re == 1e308 && value.im == 1e308; }
    static bool HasFailedPart(Complex value) { return value.re == 1e308 || value.im == 1e308; }
    // Writes the table as a data point file; rows that failed are left out. "" when it was
    // written, else what the user is told (qv::tools::SaveDataPoints).
    std::string WriteDataPoints(const std::string& path);

    // Handlers.
    void BNClickedCompute();
    void BNClickedStop();
    void BNClickedCopyAnswer();
    void BNClickedGraphAnswer();
    void BNClickedSaveAnswer();
    void BNClickedAdvanced();
    void BNClickedAutograph();
    void CBNExpressionSelchange();
    void CBNExpressionEditchange();
    void CBNVariableSelchange();
    void CBNVariableEditchange();
    void ENRangeChange();

protected:
    void SetupWindow() override;
    void StoreParameters() override { GetComputationData(); }
    bool StoresWhenLeft() const override { return true; }
    void RewriteAnswers() override;
    std::vector<TToolPage*> SiblingPages(TWorksheetHub& hub) const override;

private:
    void UpdateFunComboBox(int select);
    void UpdateColumnsFunSelect();
    void UpdateVarList(const std::string& expression);
    // The variable's name: the combo's text trimmed, "x" when empty (14205 when invalid).
    std::string GetCurVariable();
    void InsertAllColumns();
    void ClearAnswer();
    void EnableAnswerButtons(bool enable);
    void HideControls(bool computing);
    void GetComputationData();
    void SetComputationData();
    void SetSolution();
    bool InsertVarValues(::Variable& variable);
    bool InsertFunValues(int equation);
    void UpdateImaginaryFlags(Complex value);
    std::string RowText(Complex value) const;
    // Whether the next automatic graph may follow (the graph shown is this page's).
    bool RegraphAllowed(const std::string& expression);

    TComboBox* Expression;
    TComboBox* VariableBox;
    TEdit* Start;
    TEdit* End;
    TEdit* Steps;
    TCheckBox* AdvancedBox;
    TCheckBox* AutoGraphBox;
    TListWindow* Table;
    TStatic* Status;
    TButton* ComputeButton;
    TButton* StopButton;
    TButton* InsertButton;
    TButton* GraphButton;
    TButton* SaveButton;

    std::vector<long double> VarColumn;
    std::vector<Complex> FunColumn;
    bool Advanced = false;
    bool AutoGraph = false;
    bool TwoValued = false;
    bool ImaginaryAboveThreshold = false;
    bool ImaginaryPresent = false;
    std::optional<std::string> GraphExpression, GraphVariable;

    // The running computation.
    std::string VariableName;
    qv::tools::ComputationVariable StepVariable;
    qv::tools::RecordedEquation Equation;

    DECLARE_RESPONSE_TABLE(TQuickCalcPage);
};
