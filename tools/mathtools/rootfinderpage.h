// TRootFinderPage: the root finder page of the math tools sheet. In real mode it finds the
// real roots of an expression in one variable between a start and an end value, step by
// step through the engine's bracketed root search, and graphs the expression over the
// range with its roots labelled ("Graph F(x)"). In polynomial mode it finds all roots, real
// and complex, of a polynomial of degree up to 99 whose coefficients the user types into a
// window of six slots that scrolls over the hundred powers.
//
// The page in files by concern: rootfinderpage.cpp (the page, its modes, inputs, results list and
// Insert Ans.), rootfinderpage_polynomial.cpp (the coefficients and the polynomial roots),
// rootfinderpage_real.cpp (the root search and the function table), rootfinderpage_graph.cpp (the
// root plot).
#pragma once

#include "numerics/roots.h"
#include "tools/toolpageframe.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TListWindow;
class TRadioButton;
class TStatic;

class TRootFinderPage : public TToolPageFrame {
public:
    // The result sets an operation addresses: the real-mode sets, the polynomial sets, or
    // both.
    enum ROOTTYPES { Both = -1, RealSets = 0, PolynomialSets = 1 };
    // The number of coefficient slots (powers 0 to 99) and of visible coefficient edits.
    static constexpr int Slots = 100;
    static constexpr int Visible = 6;
    static constexpr int HighestPosition = Slots - Visible;

    TRootFinderPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId, const char* title,
                    TResId pageId, TModule* module, const char* function);

    void ReloadFunctionList() override;
    void AppendToFunction(const char* text) override { AppendToRootFinderFunction(text); }
    void AppendToRootFinderFunction(const char* text);
    TComboBox* GetExpressionCombo() const override { return Expression; }
    int Apply(TNotify& notify) override;
    void SetAdvancedFlag(bool on) override;
    void HideAdvancedControls(bool hide) override;

    bool IsRealMode() const { return RealMode; }
    int GetPolyPos() const { return PolyPos; }
    TListWindow& GetResults() const { return *Results; }
    const std::vector<long double>& GetRealRoots() const { return RealRoots; }
    const std::vector<long double>& GetTableX() const { return TableX; }
    const std::vector<long double>& GetFunctionValues() const { return FunValues; }
    const std::vector<Complex>& GetPolyRoots() const { return PolyRoots; }
    const std::vector<Complex>& GetPolyRootValues() const { return PolyValues; }

    // Handlers.
    void BNClickedCompute();
    void BNClickedStop();
    void BNClickedCopyAnswer();
    void BNClickedGraphAnswer();
    void BNClickedRealRoots();
    void BNClickedCompRoots();
    void BNClickedAdvanced();
    void BNClickedEndPoly() { MovePolyWindow(HighestPosition); }
    void BNClickedIncreasePoly() {
        MovePolyWindow(PolyPos < HighestPosition ? PolyPos + 1 : PolyPos);
    }
    void BNClickedDecreasePoly() { MovePolyWindow(PolyPos > 0 ? PolyPos - 1 : PolyPos); }
    void BNClickedBeginPoly() { MovePolyWindow(0); }
    void BNClickedClearPoly();
    void CBNExpressionSelchange();
    void CBNExpressionEditchange();
    void CBNVariableChange();
    void ENRangeChange() { EditControlChange(RealSets); }
    void ENCoefficientChange() { EditControlChange(PolynomialSets); }

protected:
    void SetupWindow() override;
    void StoreParameters() override { GetComputationData(); }
    bool StoresWhenLeft() const override { return false; }
    void RewriteAnswers() override { RewriteSolution(); }
    std::vector<TToolPage*> SiblingPages(TWorksheetHub& hub) const override;

private:
    // Inputs of a root search or a function table, checked.
    struct TRealInputs : TStepRange {
        std::string Expression;
        int FunctionIndex = -1;
    };

    // rootfinderpage.cpp
    void UpdateFunComboBox(int select);
    void UpdateVarList(const std::string& expression);
    void UpdateColumnsFunSelect();
    void InsertAllColumns();
    void InsertDefaultColumns();
    void SetGroupText(int roots);
    void ClearAnswerArrays(ROOTTYPES which);
    void ClearAnswer(ROOTTYPES which);
    bool IsComputationData();
    void RewriteSolution();
    void GetComputationData();
    void SetComputationData();
    void GetSolution();
    void SetSolution();
    void EditControlChange(ROOTTYPES which);
    // Shows the controls of the current mode (the function library only when advanced).
    void ShowModeControls();
    void HideControls(bool computing);
    void AppendRow(const std::string& text);
    void InsertAnswer(const std::string& text, int row, int column);
    // The start and the end of every computation of the page: the flags, and the results
    // of `which` cleared at the start.
    void BeginComputation(ROOTTYPES which);
    void EndComputation();

    // rootfinderpage_polynomial.cpp
    void SetPolyPos(int position);
    void GetPolyValues();
    void SetPolyValues();
    void MovePolyWindow(int position);
    void SelectErrorCell(int slot);
    void ComputeCompRoots();
    // The polynomial's value at a root, evaluated from the texts the page shows.
    bool EvaluateExpression(const std::vector<Complex>& coefficients, Complex root, Complex& value);

    // rootfinderpage_real.cpp
    // Steps 1.2 to 1.4 of a search or a table: the expression, the variable and the range,
    // checked; `askFewSteps` asks before searching fewer than 101 steps.
    bool TakeRealInputs(TRealInputs& inputs, bool askFewSteps);
    // Takes the variable and gives it the range; records the expression. False when
    // nothing was recorded.
    bool PrepareRun(const TRealInputs& inputs);
    // Finds or declares the variable and gives it the inputs' range, its value the start.
    bool TakeRangedVariable(const TRealInputs& inputs);
    // A root search (`search`) or a function table: the inputs checked, the variable set up
    // and the expression recorded, `run` called with the variable's name while the
    // variable is locked and the controls show the gauge; afterwards the variable restored.
    // `run` answers false after an engine error. False when the inputs were refused or
    // `run` failed.
    bool RunRealComputation(bool search, const std::function<bool(const std::string&)>& run);
    void ComputeRealRoots();
    bool InsertRootValues(const std::string& name);
    // A root the engine's search found in a step of `width`, rounded to the digits that
    // its bounds in the engine's arithmetic support.
    long double SupportedRoot(const std::string& name, long double root, long double width);
    bool RootFound(const std::string& text) const;
    bool ComputeGraphValues();
    void InsertVarValues();
    bool InsertFunValues(const std::string& name);
    // Message 14218 for the engine's error at the variable's value; the error is cleared.
    void ReportPointError(const std::string& name);

    // rootfinderpage_graph.cpp
    void GraphRoots(const TRealInputs& inputs);

    TRadioButton* RealRadio;
    TRadioButton* CompRadio;
    TCheckBox* AdvancedBox;
    TComboBox* Expression;
    TComboBox* VariableBox;
    TEdit* Start;
    TEdit* End;
    TEdit* Steps;
    std::array<TEdit*, Visible> Coefficients; // 1038 rightmost (the window's position) ..
    std::array<TStatic*, Visible> Exponents;  // .. and their exponent labels
    TGroupBox* Solution;
    TStatic* Status;
    TListWindow* Results;
    TButton* ComputeButton;
    TButton* StopButton;
    TButton* InsertButton;
    TButton* GraphButton;

    Roots RootSolver;
    std::vector<long double> RealRoots, TableX, FunValues;
    std::vector<Complex> PolyRoots, PolyValues;
    bool RealMode = false;
    bool Advanced = false;
    bool TwoValued = false;
    bool ImaginarySeen = false;
    bool ImaginaryLarge = false;
    int PolyPos = 0;
    // The running search or table.
    qv::tools::ComputationVariable StepVariable;
    qv::tools::RecordedEquation Equation;

    DECLARE_RESPONSE_TABLE(TRootFinderPage);
};
