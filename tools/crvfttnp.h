// TDeridUzitingPage: the Curve Fitter page of a document's math tools sheet. It fits a
// polynomial to the page's points by least squares through the curve-fitting library,
// which it loads at run time from the Bin folder, shows the polynomial, the library's
// correlation coefficient and its own coefficient of determination, and lists x, y, F(x)
// and F(x)-y for every point. The answers (inserting, defining a function, removing
// outliers, graphing) are in crvfttnp_answers.cpp.
#pragma once

#include "datapnts.h"
#include "datatoolpage.h"
#include "dynarray.h"
#include "fitmodbinding.h"

#include <optional>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TListWindow;
class TSelectSigmaDialog;
class TStatic;
class TUpDown;
struct TNmUpDown;

class TDeridUzitingPage : public TDataToolPage {
public:
    static constexpr int DialogId = 25250;
    static constexpr int PageId = 1031;

    TDeridUzitingPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TDeridUzitingPage() override;

    int SetDataPoints(StrDataPnts* points) override;
    bool TakesSingleValues() const override { return false; }
    void HideAdvancedControls(bool hide) override;
    void DestroyAllDialogs() override;

    int SetActive(TNotify& notify) override;
    bool KillActive(TNotify& notify) override;
    int Apply(TNotify& notify) override;
    bool CanClose() override;

    // Binds the curve-fitting library unless bound; its messages show when it fails.
    bool LoadDeridUziDll();
    void UnloadDeridUziDll() { Fitmod.Unload(); }
    bool IsLibraryBound() const { return Fitmod.IsBound(); }

    // What the page holds, for the sheet's other pages and for tests.
    StrDataPnts& GetData() { return Data; }
    std::string GetPolynomialText() const;
    int GetPrecision() const { return Precision; }
    int GetNumCoefficients() const { return NumCoefficients; }
    const std::optional<std::string>& GetLastFuncName() const { return LastFuncName; }
    void SetLastFuncName(const char* name);
    TSelectSigmaDialog* GetSelectSigmaDialog() const { return SelectSigma; }

    // Handlers (the response table's).
    void BNClickedAdvanced();
    void BNClickedClear();
    void BNClickedSmoothGraph() { SmoothGraph = true; }
    void BNClickedAddEditData();
    void BNClickedLoadDataFile();
    void BNClickedSaveDataFile();
    void BNClickedCompute();
    void BNClickedEditFunctions();
    void BNClickedEditVariables();
    void BNClickedStop();
    void BNClickedHelp() { ShowHelp(); }
    void BNClickedCopyAnswer();
    void BNClickedGraphAnswer();
    void BNClickedDefineFunction();
    void BNClickedRemoveOutliers();
    void BNClickedLinearRegression();
    bool UDNPrecisionUpDown(TNmUpDown& notify);
    bool UDNNumCoefficientsUpDown(TNmUpDown& notify);
    void ENPolynomialChange();

    // The index of the document function that `text` names (or its part before "="), -1.
    int GetFunctionIndex(const char* text);

protected:
    void SetupWindow() override;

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

    // Data and answers.
    void ClearAnswer(bool withData);
    void WriteVariableData();
    void WriteFunctionData();
    void WriteDifferenceData();
    void UpdateSolutionText();
    void InsertAnswer(int row, int column, long double value);

    // Per-document parameters.
    void SetComputationData();
    void GetComputationData();
    void SetLastSolution();
    void GetLastSolution();

    StrDataPnts Data;
    DynArray<long double, 10> FxValues;
    DynArray<long double, 10> Residuals;
    DynArray<long double, 10> ExValues;
    TFitmodBinding Fitmod;
    int Precision = 14;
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

    TButton* AddEdit;
    TButton* LoadData;
    TButton* SaveData;
    TEdit* NumCoeffEdit;
    TUpDown* NumCoeffUpDown;
    TCheckBox* Linear;
    TStatic* PolynomialLabel;
    TEdit* Polynomial;
    TStatic* PrecisionLabel;
    TEdit* PrecisionEdit;
    TUpDown* PrecisionUpDown;
    TButton* DefineFunction;
    TButton* RemoveOutliers;
    TCheckBox* SmoothGraphBox;
    TCheckBox* AdvancedBox;
    TGroupBox* SolutionBox;
    TButton* ClearButton;
    TEdit* CorrCoeff;
    TEdit* CoeffOfDeter;
    TButton* EditFunction;
    TButton* EditVariable;
    TButton* Compute;
    TButton* Stop;
    TButton* InsertAns;
    TButton* GraphAns;
    TListWindow* Results;

    DECLARE_RESPONSE_TABLE(TDeridUzitingPage);
};
