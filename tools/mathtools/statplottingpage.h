// TStatPlottingPage: the Stat Plot page of a document's math tools sheet. It takes a set of
// single values (typed in the data points dialog or loaded from a data point file, each a
// text the document's parser evaluates), sorts them into classes of equal width, and shows
// the frequency distribution as a table, a histogram or a Pareto chart.
#pragma once

#include "engine/datapoints.h"
#include "numerics/statistics.h"
#include "resources/datatoolsids.h"
#include "tools/mathtools/datatoolpage.h"

#include <vector>

class TCheckBox;
class TEdit;
class TListWindow;
class TRadioButton;
class TStatic;
class TUpDown;
struct TNmUpDown;

class TStatPlottingPage : public TDataToolPage {
public:
    static constexpr int DialogId = qv::dlg::StatPlot;
    static constexpr int PageId = 1036;

    TStatPlottingPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TStatPlottingPage() override;

    bool TakesSingleValues() const override { return true; }

    int Apply(TNotify& notify) override;

    Statistics::Distribution& GetClasses() { return Classes; }
    int GetNumIntervals() const { return NumIntervals; }

    // Handlers (the response table's).
    void BNClickedAutoCompute();
    void BNClickedAutoGraph();
    void BNClickedCompute();
    void BNClickedCopyAnswer();
    void BNClickedGraphAnswer();
    void BNClickedHystogram();
    void BNClickedPareto();
    void BNClickedAutoIntervals();
    void BNClickedSetIntervals();
    void BNClickedEqualProbabilities();
    bool UDNIntervalsUpDown(TNmUpDown& notify);

protected:
    void SetupPage() override;
    std::vector<TWindow*> OwnAdvancedControls() const override;
    void ClearAnswer(bool withData) override;
    void WriteData() override;
    void RewriteAtPrecision() override;

private:
    void WriteDistData();
    void ShowIntervalControls(bool show);
    void LoadParameters();

    Statistics::DataList Values;
    Statistics::Distribution Classes;
    int NumIntervals = 10;
    bool AutoCompute = false;
    bool AutoGraph = false;
    bool SetIntervals = false;
    bool Histogram = true;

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
    TListWindow* DataList;
    TListWindow* DistList;

    DECLARE_RESPONSE_TABLE(TStatPlottingPage);
};
