// TDeridUzitingPage: the Curve Fitter page of a document's math tools sheet. It fits a
// polynomial to the page's points by least squares through the curve-fitting library,
// which it loads at run time from the Bin folder, shows the polynomial, the library's
// correlation coefficient and its own coefficient of determination, and lists x, y, F(x)
// and F(x)-y for every point. The answers (inserting, defining a function, removing
// outliers, graphing) are in curvefittingpage_answers.cpp.
#pragma once

#include "engine/datapoints.h"
#include "numerics/dynamicarray.h"
#include "resources/datatoolsids.h"
#include "tools/mathtools/datatoolpage.h"
#include "tools/mathtools/fitmodbinding.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TButton;
class TCheckBox;
class TEdit;
class TListWindow;
class TSelectSigmaDialog;
class TStatic;
class TUpDown;
struct TNmUpDown;

class TDeridUzitingPage : public TDataToolPage {
public:
    static constexpr int DialogId = qv::dlg::CurveFitter;
    static constexpr int PageId = 1031;

    TDeridUzitingPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TDeridUzitingPage() override;

    bool TakesSingleValues() const override { return false; }

    int Apply(TNotify& notify) override;
    bool CanClose() override;

    // Binds the curve-fitting library unless bound; its messages show when it fails.
    bool LoadDeridUziDll();
    void UnloadDeridUziDll() { Fitmod.Unload(); }
    bool IsLibraryBound() const { return Fitmod.IsBound(); }

    // What the page holds, for the sheet's other pages and for tests.
    std::string GetPolynomialText() const;
    int GetNumCoefficients() const { return NumCoefficients; }
    const std::optional<std::string>& GetLastFuncName() const { return LastFuncName; }
    void SetLastFuncName(const char* name);
    TSelectSigmaDialog* GetSelectSigmaDialog() const { return SelectSigma; }

    // Handlers (the response table's).
    void BNClickedSmoothGraph() { SmoothGraph = true; }
    void BNClickedCompute();
    void BNClickedCopyAnswer();
    void BNClickedGraphAnswer();
    void BNClickedDefineFunction();
    void BNClickedRemoveOutliers();
    void BNClickedLinearRegression();
    bool UDNNumCoefficientsUpDown(TNmUpDown& notify);
    void ENPolynomialChange();

    // The index of the document function that `text` names (or its part before "="), -1.
    int GetFunctionIndex(const char* text);

protected:
    void SetupPage() override;
    std::vector<TWindow*> OwnAdvancedControls() const override;
    void ClearAnswer(bool withData) override;
    void WriteData() override;
    void RewriteAtPrecision() override { RewriteSolution(); }

private:
    // Compute and its steps.
    bool CheckData();
    bool CreatePolynomial();
    // How far each coefficient of the last fit may be off from the rounding of its data.
    std::vector<long double> FitUncertainties();
    void InsertPolyValues();
    long double ComputeCoeffOfDeter();
    void HideControls(bool computing);
    void RewriteSolution();
    // Records the polynomial text as an equation of the parser; its number, 0 on an engine
    // error (reported under `flags`).
    int RecordPolynomial(unsigned flags);
    void DeleteRecording(int index);
    // Evaluates the polynomial at the 100 points of the smooth curve into ExValues.
    bool ComputePolyExValues(int index, const char* variable);
    // The smooth curve of the polynomial over the data's x range as x and y texts, computed
    // with x stepped under the page's lock; false when it could not be computed or stopped.
    bool ComputeSmoothCurve(std::vector<std::pair<std::string, std::string>>& curve);

    // Answers.
    void WriteFunctionData();
    void WriteDifferenceData();
    void InsertAnswer(int row, int column, long double value);

    // Per-document parameters.
    void SetComputationData();
    void GetComputationData();
    void SetLastSolution();
    void GetLastSolution();

    DynArray<long double, 10> FxValues;
    DynArray<long double, 10> Residuals;
    DynArray<long double, 10> ExValues;
    TFitmodBinding Fitmod;
    int NumCoefficients = 2;
    // The largest |x| and |y| of the points of the last fit: the scale of its coefficients'
    // noise (0 before the page's first fit).
    double LargestX = 0, LargestY = 0;
    // The factors of x^0, x^1, ... as the last fit gave them (empty without a fit).
    std::vector<double> FitCoefficients;
    std::optional<std::string> LastFuncName;
    TSelectSigmaDialog* SelectSigma = nullptr;
    bool SmoothGraph = true;
    bool HasFxValues = false;
    bool SolutionReady = false;
    bool CoefficientsChanged = false;
    bool OutliersRemoved = false;

    TEdit* NumCoeffEdit;
    TUpDown* NumCoeffUpDown;
    TCheckBox* Linear;
    TStatic* PolynomialLabel;
    TEdit* Polynomial;
    TButton* DefineFunction;
    TButton* RemoveOutliers;
    TCheckBox* SmoothGraphBox;
    TEdit* CorrCoeff;
    TEdit* CoeffOfDeter;
    TListWindow* Results;

    DECLARE_RESPONSE_TABLE(TDeridUzitingPage);
};
