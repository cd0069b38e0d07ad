// TStatPlottingPage: the Stat Plot page of a document's math tools sheet. It takes a set of
// single values (typed in the data points dialog or loaded from a data point file, each a
// text the document's parser evaluates), sorts them into classes of equal width, and shows
// the frequency distribution as a table, a histogram or a Pareto chart.
#pragma once

#include "datapnts.h"
#include "datatoolpage.h"
#include "statistics.h"

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TListWindow;
class TRadioButton;
class TStatic;
class TUpDown;
struct TNmUpDown;

class TStatPlottingPage : public TDataToolPage {
public:
    static constexpr int DialogId = 21400;
    static constexpr int PageId = 1036;

    TStatPlottingPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TStatPlottingPage() override;

    int SetDataPoints(StrDataPnts* points) override;
    bool TakesSingleValues() const override { return true; }
    void HideAdvancedControls(bool hide) override;

    int SetActive(TNotify& notify) override;
    bool KillActive(TNotify& notify) override;
    int Apply(TNotify& notify) override;

    StrDataPnts& GetData() { return Data; }
    Statistics::Distribution& GetClasses() { return Classes; }
    int GetPrecision() const { return Precision; }
    int GetNumIntervals() const { return NumIntervals; }

    // Handlers (the response table's).
    void BNClickedAdvanced();
    void BNClickedAutoCompute();
    void BNClickedAutoGraph();
    void BNClickedClear();
    void BNClickedLoadDataFile();
    void BNClickedSaveDataFile();
    void BNClickedCompute();
    void BNClickedAddEditData();
    void BNClickedEditFunctions();
    void BNClickedEditVariables();
    void BNClickedStop();
    void BNClickedHelp() { ShowHelp(); }
    void BNClickedCopyAnswer();
    void BNClickedGraphAnswer();
    void BNClickedHystogram();
    void BNClickedPareto();
    void BNClickedAutoIntervals();
    void BNClickedSetIntervals();
    void BNClickedEqualProbabilities();
    bool UDNPrecisionUpDown(TNmUpDown& notify);
    bool UDNIntervalsUpDown(TNmUpDown& notify);

protected:
    void SetupWindow() override;

private:
    void WriteData();
    void WriteDistData();
    void ClearAnswer(bool withData);
    void UpdateSolutionText();
    void ShowIntervalControls(bool show);
    void LoadParameters();
    // The data set's name, or "Data Set" when it has none.
    std::string DataName() const;

    StrDataPnts Data;
    Statistics::DataList Values;
    Statistics::Distribution Classes;
    int Precision = 14;
    int NumIntervals = 10;
    bool AutoCompute = false;
    bool AutoGraph = false;
    bool SetIntervals = false;
    bool Histogram = true;

    TButton* Clear;
    TRadioButton* HystogramButton;
    TRadioButton* ParetoButton;
    TRadioButton* AutoIntervalsButton;
    TRadioButton* SetIntervalsButton;
    TRadioButton* EqualProbabilitiesButton;
    TStatic* IntervalsLabel1;
    TStatic* IntervalsLabel2;
    TEdit* IntervalsEdit;
    TUpDown* IntervalsUpDown;
    TCheckBox* AutoComputeBox;
    TCheckBox* AutoGraphBox;
    TCheckBox* AdvancedBox;
    TStatic* PrecisionLabel;
    TEdit* PrecisionEdit;
    TUpDown* PrecisionUpDown;
    TGroupBox* SolutionBox;
    TButton* EditFunction;
    TButton* EditVariable;
    TButton* Compute;
    TButton* Stop;
    TButton* InsertAns;
    TButton* GraphAns;
    TListWindow* DataList;
    TListWindow* DistList;

    DECLARE_RESPONSE_TABLE(TStatPlottingPage);
};
