// TIntegrationPage: the first page of the calculus sheet. It computes the definite
// single, double or triple integral of an expression over the variables of its X, Y and Z
// parameter combos and shows the real answer. A single integral is one Romberg
// integration by the engine; double and triple integrals are midpoint sums over the outer
// variables, the inner limits evaluated again at every outer point (they may depend on
// the outer variables), with one Romberg integration over X per point.
#pragma once

#include "tools/toolpageframe.h"

#include <array>
#include <string>

class TButton;
class TComboBox;
class TEdit;
class TRadioButton;
class TSlider;
class TStatic;
namespace qv::engine {
class ComputationLock;
}

class TIntegrationPage : public TToolPageFrame {
public:
    TIntegrationPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId, const char* title,
                     TResId pageId, TModule* module, const char* function);

    void ReloadFunctionList() override;
    void AppendToFunction(const char* text) override { AppendToIntFunction(text); }
    TComboBox* GetExpressionCombo() const override { return Expression; }
    void AppendToIntFunction(const char* text);
    int Apply(TNotify& notify) override;

    // Handlers.
    void BNClickedIntegrate();
    void BNClickedStop();
    void BNClickedCopyAnswer();
    void BNClickedSingleRadioButton() { TypeClicked(1); }
    void BNClickedDoubleRadioButton() { TypeClicked(2); }
    void BNClickedTripleRadioButton() { TypeClicked(3); }
    void CBNIntExpressionSelchange();
    void CBNIntExpressionEditchange();
    void CBNDxValueSelchange() { ParameterSelected(0); }
    void CBNDyValueSelchange() { ParameterSelected(1); }
    void CBNDzValueSelchange() { ParameterSelected(2); }
    void CBNDxValueEditchange() { ParameterTyped(0); }
    void CBNDyValueEditchange() { ParameterTyped(1); }
    void CBNDzValueEditchange() { ParameterTyped(2); }
    void ENLimitChange();

    // The answer as it stands in the answer field.
    std::string GetAnswerText() const;

protected:
    void SetupWindow() override;
    void StoreParameters() override { GetIntegrationData(); }
    void RewriteAnswers() override;
    std::vector<TToolPage*> SiblingPages(TWorksheetHub& hub) const override;

private:
    // Refills the expression combo (`select` selected) and, when asked, the parameters.
    void UpdateFunComboBox(int select, bool refillParameters);
    // Refills the parameter combos for type 1, 2 or 3, or for the selected function (0).
    void UpdateParamComboBoxes(int type);
    void ShowParameter(int row, bool shown);
    void TypeClicked(int type);
    void ParameterSelected(int row);
    void ParameterTyped(int row);
    void KeepSelectionsDistinct(int row);
    void ClearAnswer();
    int CheckedType() const;

    bool GetIntegrationParameter(TComboBox& combo, std::string& name);
    bool IntegrationVarMatches(const std::string& expression, const std::string& name);
    bool GetIntegrationLimit(int row, bool upper, long double& value);
    // Limits of one row, in rising order; message `equalId` when they are equal.
    bool GetLimits(int row, int equalId, long double& low, long double& high);
    bool Integrate1(const std::string& expression, const std::string& x, const std::string& outer1,
                    const std::string& outer2, long double low, long double high,
                    long double tolerance, long double& result, bool first, bool last);
    bool Integrate2(const std::string& expression, long double low, long double high,
                    long double& result);
    bool Integrate3(const std::string& expression, long double low, long double high,
                    long double& result);
    // Gives the variable the midpoints of n - 1 equal panels of [low, high]; the panel
    // width.
    static long double SetMidpoints(Variable& variable, long double low, long double high, int n);
    void ShowComputing(bool computing);
    // The gauge of a double or triple integral, at its start and at its end.
    void ShowOuterProgress(bool computing, bool failed);
    void LockVariables(bool lock);
    long double Tolerance() const;
    int OuterPoints() const;
    // Adds the error of an outer midpoint sum to the answer's and judges the accuracy
    // reached against the result.
    void AddOuterError(long double error, long double result);
    void WriteSolution();
    void GetIntegrationData();
    void SetIntegrationData();

    TComboBox* Expression;
    std::array<TComboBox*, 3> Parameter;
    std::array<TEdit*, 3> Upper;
    std::array<TEdit*, 3> Lower;
    std::array<TRadioButton*, 3> TypeButton;
    TSlider* Accuracy;
    TEdit* AnswerField;
    TButton* ComputeButton;
    TButton* StopButton;
    TButton* InsertButton;

    // A parameter combo's choice was picked or typed by the user, not filled in for the
    // expression.
    std::array<bool, 3> ChosenByUser{};

    Complex Answer;
    bool HasAnswer = false;
    // The error estimate of the running computation (the inner integrals' estimates times
    // their outer panel widths), and whether every integral met its tolerance.
    long double AnswerError = 0;
    bool AnswerReached = true;
    // The running computation: its variables and its recorded expression.
    std::string XName, YName, ZName;
    qv::tools::ComputationVariable XVariable, YVariable, ZVariable;
    qv::tools::RecordedEquation Equation;
    // While Compute runs, its lock of the variables and the functions it integrates (the
    // variables are let go while an inner limit reads the outer ones); else null.
    qv::engine::ComputationLock* Locks = nullptr;

    DECLARE_RESPONSE_TABLE(TIntegrationPage);
};
