/*
 * Counts a column of values into classes and shows the result as a list, a histogram or a Pareto
 * chart. The texts in Data are evaluated into DataList; a computation reads that list back into
 * Values, has the parser build Classes from them, and writes these to DistList. Graphs are drawn
 * from Classes, while text for the worksheet is copied from the two lists. LoadParameters and
 * Apply carry the state from and to the document's parameters. Busy is set during long loops, and
 * a new computation is refused while it is on.
 */
#include "tools/mathtools/statplottingpage.h"

#include "engine/graphdata.h"
#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/commonids.h"
#include "resources/datatoolsids.h"
#include "resources/shellids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "tools/columnfit.h"
#include "tools/toolgraph.h"
#include "worksheet/document/datapointfile.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <algorithm>

namespace {

// The numbers of classes the intervals control offers.
constexpr int kFewestIntervals = 2;
// The arrows' range, the count loaded from the document and each step in UDNIntervalsUpDown are
// held to these two limits.
constexpr int kMostIntervals = 99;

enum : int {
    IdHystogram = qv::ctl::statplot::Histogram,
    IdPareto = qv::ctl::statplot::Pareto,
    IdAutoIntervals = qv::ctl::statplot::AutoIntervals,
    IdSetIntervals = qv::ctl::statplot::SetIntervals,
    IdEqualProbabilities = qv::ctl::statplot::EqualProbabilities,
    IdIntervalsLabel1 = qv::ctl::statplot::IntervalsLabel,
    IdIntervalsLabel2 = qv::ctl::statplot::IntervalsCountLabel,
    IdIntervalsEdit = qv::ctl::statplot::Intervals,
    IdIntervalsUpDown = qv::ctl::statplot::IntervalsUpDown,
    IdAutoCompute = qv::ctl::statplot::AutoCompute,
    IdAutoGraph = qv::ctl::statplot::AutoGraph,
    IdCompute = qv::ctl::Compute,
    IdInsertAns = qv::ctl::InsertAnswer,
    IdGraphAns = qv::ctl::GraphAnswer,
    IdDataList = 104,
    IdDistList = 105,
};

constexpr int StatCaption = qv::str::StatisticalPlotting;

} // namespace

DEFINE_RESPONSE_TABLE1(TStatPlottingPage, TDataToolPage)
EV_BN_CLICKED(IdAutoCompute, BNClickedAutoCompute), EV_BN_CLICKED(IdAutoGraph, BNClickedAutoGraph),
    EV_BN_CLICKED(IdCompute, BNClickedCompute), EV_BN_CLICKED(IdInsertAns, BNClickedCopyAnswer),
    EV_BN_CLICKED(IdGraphAns, BNClickedGraphAnswer), EV_BN_CLICKED(IdHystogram, BNClickedHystogram),
    EV_BN_CLICKED(IdPareto, BNClickedPareto),
    EV_BN_CLICKED(IdAutoIntervals, BNClickedAutoIntervals),
    EV_BN_CLICKED(IdSetIntervals, BNClickedSetIntervals),
    EV_BN_CLICKED(IdEqualProbabilities, BNClickedEqualProbabilities),
    EV_UDN_DELTAPOS(IdIntervalsUpDown, UDNIntervalsUpDown), END_RESPONSE_TABLE;

TStatPlottingPage::TStatPlottingPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TDataToolPage(sheet, hub, DialogId, PageId, StatCaption, 19510, "StatPlottingPrecision",
                    "Data Set"),
      HystogramButton(new TRadioButton(this, TResId(IdHystogram))),
      ParetoButton(new TRadioButton(this, TResId(IdPareto))),
      AutoIntervalsButton(new TRadioButton(this, TResId(IdAutoIntervals))),
      SetIntervalsButton(new TRadioButton(this, TResId(IdSetIntervals))),
      EqualProbabilitiesButton(new TRadioButton(this, TResId(IdEqualProbabilities))),
      IntervalsLabel1(new TStatic(this, TResId(IdIntervalsLabel1))),
      IntervalsLabel2(new TStatic(this, TResId(IdIntervalsLabel2))),
      IntervalsEdit(new TEdit(this, TResId(IdIntervalsEdit))),
      IntervalsUpDown(new TUpDown(this, TResId(IdIntervalsUpDown))),
      AutoComputeBox(new TCheckBox(this, TResId(IdAutoCompute))),
      AutoGraphBox(new TCheckBox(this, TResId(IdAutoGraph))),
      DataList(new TListWindow(this, TResId(IdDataList))),
      DistList(new TListWindow(this, TResId(IdDistList))) {}

TStatPlottingPage::~TStatPlottingPage() = default;

// ---- Set-up ----

void TStatPlottingPage::SetupPage() {
    DataList->InsertColumn(0, TListWindColumn("x", 162));
    DistList->InsertColumn(0, TListWindColumn("Interval", 164));
    DistList->InsertColumn(1, TListWindColumn("Frequency", 164));
    IntervalsUpDown->SetRange(kFewestIntervals, kMostIntervals);
    IntervalsUpDown->SetBuddy(IntervalsEdit);
    // These defaults hold when there is no editor, as LoadParameters then returns at once;
    // otherwise it replaces them with the document's choices.
    HystogramButton->SetCheck(BF_CHECKED);
    AutoIntervalsButton->SetCheck(BF_CHECKED);
    EqualProbabilitiesButton->Show(SW_HIDE);
    ShowIntervalControls(false);
    LoadParameters();
}

void TStatPlottingPage::ShowIntervalControls(bool show) {
    const int how = show ? SW_SHOW : SW_HIDE;
    IntervalsLabel1->Show(how);
    IntervalsLabel2->Show(how);
    IntervalsEdit->Show(how);
    IntervalsUpDown->Show(how);
}

std::vector<TWindow*> TStatPlottingPage::OwnAdvancedControls() const {
    return {AutoComputeBox, AutoGraphBox};
}

void TStatPlottingPage::LoadParameters() {
    TZentorMathEditorWindow* editor = GetEditor();
    if (editor == nullptr)
        return;
    ToolParameters& parameters = editor->GetToolParameters();
    ShowPrecision(parameters.StatPlottingPrecision);
    // A count the control does not offer is no count of classes to build.
    NumIntervals =
        std::clamp(parameters.StatPlottingNumIntervals, kFewestIntervals, kMostIntervals);
    IntervalsEdit->SetText(std::to_string(NumIntervals));
    IntervalsUpDown->SetPos(NumIntervals);
    AutoCompute = parameters.StatPlottingAutoCompute;
    AutoGraph = parameters.StatPlottingAutoGraph;
    AutoComputeBox->SetCheck(AutoCompute ? BF_CHECKED : BF_UNCHECKED);
    AutoGraphBox->SetCheck(AutoGraph ? BF_CHECKED : BF_UNCHECKED);
    // Empties Data and Classes before they are filled below, so that loading again does not add
    // the stored classes to those already there.
    ClearAnswer(true);
    SetIntervals = parameters.StatPlottingSetIntervals;
    SetIntervalsButton->SetCheck(SetIntervals ? BF_CHECKED : BF_UNCHECKED);
    AutoIntervalsButton->SetCheck(SetIntervals ? BF_UNCHECKED : BF_CHECKED);
    ShowIntervalControls(SetIntervals);
    Histogram = parameters.StatPlottingHystogramPlot;
    HystogramButton->SetCheck(Histogram ? BF_CHECKED : BF_UNCHECKED);
    ParetoButton->SetCheck(Histogram ? BF_UNCHECKED : BF_CHECKED);
    StrDataPnts& stored = parameters.StatPlottingData;
    // Points keep their stored index, so one without an x leaves a gap in Data. WriteData then
    // fills DataList, which the computation further down reads.
    if (stored.GetNumXYZPoints() > 0) {
        Data.name = stored.name;
        for (int i = 0, last = stored.GetMaxXYZPoint(); i <= last; ++i)
            if (const std::string* x = stored.GetXDataPoint(i))
                Data.PutXDataPoint(x->c_str(), i);
        WriteData();
    }
    const std::vector<long double>& midpoints = parameters.StatPlottingSolution[0];
    const std::vector<long double>& counts = parameters.StatPlottingSolution[1];
    // The document keeps midpoints, not limits, so two are needed to get a width. Midpoints 1, 3,
    // 5 give half = 1 and the classes 0 to 2, 2 to 4 and 4 to 6. This relies on equal widths and
    // on the first two classes being neighbours.
    if (midpoints.size() >= 2) {
        const long double half = (midpoints[1] - midpoints[0]) / 2;
        for (std::size_t i = 0; i < midpoints.size(); ++i) {
            auto* group = new Frequency(midpoints[i] - half, midpoints[i] + half, i == 0);
            // A midpoint without a stored count becomes a class with the count 0.
            group->count = i < counts.size() ? static_cast<int>(counts[i]) : 0;
            Classes.add(group);
        }
        WriteDistData();
    } else if (Data.GetNumXYZPoints() > 0) {
        // Data without a usable stored result, including one of a single class, is counted afresh.
        // The progress dialog is closed again even if the computation returns at once, as it does
        // for fewer than two points.
        if (App != nullptr) {
            App->OpenProgressDialog(true, true, false, qv::dlg::Progress);
            App->SetProgressDialogCaption(qv::res::LoadString(StatCaption));
            App->SetProgressDialogText(
                qv::res::LoadString(qv::str::ComputingFrequencyDistributionWait));
        }
        BNClickedCompute();
        if (App != nullptr)
            App->CloseProgressDialog();
    }
}

// ---- Values ----

void TStatPlottingPage::WriteData() {
    PageStop = false;
    TWaitCursor wait;
    // The former state is put back at the end, so a caller that had already set Busy does not lose
    // it here. Meanwhile a Compute click handled by Pump finds Busy set and is turned away.
    const bool wasBusy = Busy;
    Busy = true;
    DataList->DeleteAllItems();
    const int n = Data.GetNumXYZPoints();
    if (n > 0) {
        StartGauge("Computing Data Values...");
        for (int i = 0; i <= LastDataPoint(); ++i) {
            // An index without a text adds no row, so rows and indices can differ after a gap. A
            // text that cannot be evaluated adds an empty row, which BNClickedCompute later
            // refuses by its number.
            if (const std::string* x = Data.GetXDataPoint(i)) {
                long double value = 0;
                const bool ok = ComputeValue(x, value);
                DataList->InsertItem(TListWindItem(
                    ok ? AnswerText({static_cast<double>(value), 0}, Precision).c_str() : ""));
            }
            AdvanceGauge(n, i == 0);
            Pump();
        }
        qv::tools::FitColumnsToTexts(*DataList);
        UpdateSolutionText();
        EndGauge(true);
        Compute->EnableWindow(true);
        Play("QClick.wav");
    }
    Busy = wasBusy;
}

// With withData the values and classes go too; without it only the lists are emptied and Data can
// be written again. In both cases the three buttons stay disabled until new contents enable them.
void TStatPlottingPage::ClearAnswer(bool withData) {
    if (withData) {
        Data.xlist.flush();
        Data.ylist.flush();
        Classes.flush();
    }
    DataList->DeleteAllItems();
    DistList->DeleteAllItems();
    InsertAns->EnableWindow(false);
    Compute->EnableWindow(false);
    GraphAns->EnableWindow(false);
    // Filling the page during set-up is not a change made by the user.
    if (!InSetup)
        MarkChanged();
}

// ---- Compute ----

void TStatPlottingPage::BNClickedCompute() {
    PageStop = false;
    TWaitCursor wait;
    Values.flush();
    Classes.flush();
    Parser* parser = GetParser();
    // One value gives no distribution, so at least two are required. Busy keeps a second run from
    // starting inside another one.
    if (Busy || parser == nullptr || Data.GetNumXYZPoints() < 2)
        return;
    Busy = true;
    StartGauge("Computing Frequency Distribution...");
    // The values come from the list and not from Data, so they are counted as shown, with the
    // digits of the page's precision.
    const int rows = DataList->GetItemCount();
    bool stopped = false;
    for (int row = 0; row < rows; ++row) {
        const std::string text = DataList->GetItemText(row, 0).substr(0, 127);
        // An empty row ends the whole computation, and the message counts rows from 1. A text that
        // is present but cannot be evaluated is only left out of Values.
        if (text.empty()) {
            MessageNumber(qv::str::PointNoXValue, row + 1, 0x2030);
            stopped = true;
            break;
        }
        long double value = 0;
        if (ComputeValue(&text, value))
            Values.add(new long double(value));
        AdvanceGauge(rows, row == 0);
    }
    if (!stopped) {
        const auto kind = Histogram ? Statistics::histogram : Statistics::pareto;
        bool built = true;
        // The rule is taken from the buttons' check marks, so handlers must set these before they
        // compute. Only the set-intervals rule passes a number of classes; the other two pass 0.
        if (AutoIntervalsButton->GetCheck() == BF_CHECKED)
            parser->buildFreqDist(Values, Classes, kind, Statistics::sqrtClasses, 0);
        else if (SetIntervalsButton->GetCheck() == BF_CHECKED)
            parser->buildFreqDist(Values, Classes, kind, Statistics::givenClasses, NumIntervals);
        else if (EqualProbabilitiesButton->GetCheck() == BF_CHECKED)
            parser->buildFreqDist(Values, Classes, kind, Statistics::equalProbability, 0);
        else
            built = false;
        if (built)
            WriteDistData();
    }
    EndGauge(true);
    Busy = false;
    // A run that met an empty row draws nothing.
    if (!stopped && AutoGraph)
        BNClickedGraphAnswer();
}

// Lists the classes as they stand, without counting again. Limits 0, 2 and 4 read "0 to 2" and "2+
// to 4": the plus sign marks that a later class starts just above the limit it shares.
void TStatPlottingPage::WriteDistData() {
    DistList->DeleteAllItems();
    bool first = true;
    // The array can have empty slots, so the first class is tracked by its own flag and not by i
    // == 0.
    for (int i = 0; i <= Classes.maxfullindex(); ++i) {
        Frequency* group = Classes[i];
        if (group == nullptr)
            continue;
        std::string interval = AnswerText({static_cast<double>(group->lower), 0}, Precision);
        if (!first)
            interval += "+";
        interval += " to " + AnswerText({static_cast<double>(group->upper), 0}, Precision);
        const int row = DistList->InsertItem(TListWindItem(interval.c_str()));
        DistList->SetItemText(
            row, 1, AnswerText({static_cast<double>(group->count), 0}, Precision).c_str());
        first = false;
        Pump();
    }
    qv::tools::FitColumnsToTexts(*DistList);
    InsertAns->EnableWindow(true);
    GraphAns->EnableWindow(true);
}

// ---- Kind, rule, numbers and switches ----

void TStatPlottingPage::BNClickedHystogram() {
    // Only a real change of kind computes again, and it does so whether or not AutoCompute is on,
    // since the classes are built for one kind. BNClickedPareto follows the same rule.
    const bool was = Histogram;
    Histogram = true;
    HystogramButton->SetCheck(BF_CHECKED);
    ParetoButton->SetCheck(BF_UNCHECKED);
    if (!was)
        BNClickedCompute();
    MarkChanged();
}

void TStatPlottingPage::BNClickedPareto() {
    const bool was = Histogram;
    Histogram = false;
    ParetoButton->SetCheck(BF_CHECKED);
    HystogramButton->SetCheck(BF_UNCHECKED);
    if (was)
        BNClickedCompute();
    MarkChanged();
}

void TStatPlottingPage::BNClickedAutoIntervals() {
    SetIntervals = false;
    ShowIntervalControls(false);
    // Both marks are set before the call below, because BNClickedCompute reads the buttons to
    // choose its rule. The same order matters in BNClickedSetIntervals.
    AutoIntervalsButton->SetCheck(BF_CHECKED);
    SetIntervalsButton->SetCheck(BF_UNCHECKED);
    if (AutoCompute)
        BNClickedCompute();
    MarkChanged();
}

void TStatPlottingPage::BNClickedSetIntervals() {
    SetIntervals = true;
    ShowIntervalControls(true);
    SetIntervalsButton->SetCheck(BF_CHECKED);
    AutoIntervalsButton->SetCheck(BF_UNCHECKED);
    if (AutoCompute)
        BNClickedCompute();
    MarkChanged();
}

void TStatPlottingPage::BNClickedEqualProbabilities() {
    // The count is of no use to this rule, which passes 0 classes to the parser.
    ShowIntervalControls(false);
    if (AutoCompute)
        BNClickedCompute();
    MarkChanged();
}

// Both lists are written anew from Data and Classes at the new precision; the classes themselves
// are not counted again. With AutoCompute off the lists keep their old digits.
void TStatPlottingPage::RewriteAtPrecision() {
    if (AutoCompute) {
        WriteData();
        WriteDistData();
    }
}

// Returning true refuses the arrow's step and false lets it happen: at 99 a step of +1 would give
// 100, so the control stays where it is.
bool TStatPlottingPage::UDNIntervalsUpDown(TNmUpDown& notify) {
    const int intervals = NumIntervals + notify.iDelta;
    if (intervals < kFewestIntervals || intervals > kMostIntervals)
        return true;
    // Set before the computation below, which passes this number to the parser.
    NumIntervals = intervals;
    IntervalsEdit->SetText(std::to_string(NumIntervals));
    TellSheet(true);
    // The number is written to the program's settings at once, while the document receives it only
    // in Apply.
    if (App != nullptr)
        App->GetSettings().WriteInt("OPTIONS", "StatPlottingInterval", NumIntervals);
    if (AutoCompute)
        BNClickedCompute();
    return false;
}

void TStatPlottingPage::BNClickedAutoCompute() {
    // The flag leads and the box is set to match it. Turning it on computes nothing by itself; it
    // takes effect at the next change.
    AutoCompute = !AutoCompute;
    AutoComputeBox->SetCheck(AutoCompute ? BF_CHECKED : BF_UNCHECKED);
    MarkChanged();
}

void TStatPlottingPage::BNClickedAutoGraph() {
    AutoGraph = !AutoGraph;
    AutoGraphBox->SetCheck(AutoGraph ? BF_CHECKED : BF_UNCHECKED);
    MarkChanged();
}

// ---- Answers ----

void TStatPlottingPage::BNClickedGraphAnswer() {
    if (Data.GetNumXYZPoints() < 1 || Hub == nullptr)
        return;
    const std::string name = DataName();
    const std::string title = "Frequency Plot for " + name;
    bool found = false;
    // The title finds the graph drawn earlier for the same data, and found decides below whether
    // the view and the name are set up or left alone.
    GraphData* graph = TakeAnswerGraph(title, found);
    if (graph == nullptr)
        return;
    if (!found) {
        if (App != nullptr)
            graph->SetDefaultOrientation(&App->GetSettings());
        // These come after SetDefaultOrientation so that the flat view replaces the angles it has
        // set. A graph found again keeps the view it has.
        graph->Inclination = graph->Rotation = 0;
        graph->DefaultInclination = graph->DefaultRotation = 0;
        graph->MarginBottom2D = graph->DefaultMarginBottom2D = 150;
        if (App != nullptr)
            graph->SetDefaultColors(&App->GetSettings());
    }
    graph->Type = Histogram ? 15 : 16;
    bool colorSet = false;
    COLORREF color = 0;
    // The old set is replaced, but its line colour is taken over first, as deleting the set would
    // lose it.
    if (StrDataPnts* old = graph->DataSets.gethead()) {
        colorSet = old->LineColorSet;
        color = old->LineColor;
        graph->DataSets.del(old);
    }
    if (Classes.filled == 0)
        return;
    graph->DataLayout = 1;
    // If other sets remain, the new one is inserted relative to their head; an empty list has no
    // head, so add() is used.
    StrDataPnts* set = graph->DataSets.gethead() ? graph->DataSets.insert(graph->DataSets.gethead())
                                                 : graph->DataSets.add();
    set->SetName(name.c_str());
    set->LineColorSet = colorSet;
    set->LineColor = color;
    set->SetLabel("Freq. Dist");
    int point = 0;
    for (int i = 0; i <= Classes.maxfullindex(); ++i) {
        Frequency* group = Classes[i];
        if (group == nullptr)
            continue;
        // A class is plotted at its middle, so 2 to 4 gives x = 3. Fourteen digits are written
        // whatever the page's precision, so that rounding for display does not shift the points.
        const double middle = static_cast<double>((group->lower + group->upper) / 2);
        set->PutXDataPoint(AnswerText({middle, 0}, 14).c_str(), point);
        set->PutYDataPoint(AnswerText({static_cast<double>(group->count), 0}, 14).c_str(), point);
        if (point == 0)
            set->PutZDataPoint(nullptr);
        // Counts only the filled slots, so the plotted points have no gaps.
        ++point;
    }
    // Each title is written only while its flag is off, so drawing the same graph again leaves a
    // title that has been set as it is.
    if (!graph->HeaderSet)
        graph->SetHeader(("Frequency Plot for " + name).c_str(), false);
    if (!graph->FooterSet)
        graph->SetFooter(((Histogram ? "Histogram for " : "Pareto Chart for ") + name).c_str(),
                         false);
    if (!graph->YAxisTitleSet)
        graph->SetYAxisTitle("Frequency", false);
    if (!graph->XAxisTitleSet)
        graph->SetXAxisTitle(("Frequency Intervals for " + name).c_str(), false);
    if (!found)
        graph->SetName(qv::tools::UniqueGraphName(*Hub, title, graph).c_str());
    if (graph->DataLayout == 2) {
        Message(qv::str::XAxisCoordinateValues, 0x2030);
        return;
    }
    graph->FlushLabels();
    qv::tools::ShowToolGraph(*Hub, *graph);
    Play("QClick.wav");
}

void TStatPlottingPage::BNClickedCopyAnswer() {
    TZentorMathEditorWindow* editor = GetEditor();
    if (editor == nullptr)
        return;
    StartGauge("Computing Frequency Distribution...");
    // Yes inserts the data and the distribution, No only the distribution, Cancel nothing. The
    // gauge has been started before the question, so the Cancel path must end it too.
    const int answer = Message(qv::str::WouldLikeInsertRaw, 0x2023);
    if (answer == IDCANCEL) {
        EndGauge(true);
        return;
    }
    if (!editor->IsWindow() && Hub != nullptr)
        Hub->CmShowMathWindow();
    const bool wasBusy = Busy;
    Busy = true;
    const int dataRows = DataList->GetItemCount();
    const int distRows = DistList->GetItemCount();
    // The gauge runs over both lists as one: 20 values and 5 classes make 25 lines after Yes and 5
    // after No. For this done counts on from the first loop into the second.
    const int total = (answer == IDYES ? dataRows : 0) + distRows;
    int done = 0;
    if (answer == IDYES) {
        editor->Insert("\r\n");
        for (int row = 0; row < dataRows; ++row) {
            editor->Insert((DataList->GetItemText(row, 0) + "\r\n").c_str());
            AdvanceGauge(total, done++ == 0);
        }
    }
    editor->Insert("\r\n");
    for (int row = 0; row < distRows; ++row) {
        const std::string interval = DistList->GetItemText(row, 0);
        const std::string frequency = DistList->GetItemText(row, 1);
        // A leading space takes the place of a missing minus sign, so intervals with negative and
        // positive lower limits line up.
        const std::string lead = !interval.empty() && interval[0] == '-' ? "" : " ";
        editor->Insert((lead + interval + "    " + frequency + "\r\n").c_str());
        AdvanceGauge(total, done++ == 0);
    }
    EndGauge(true);
    Busy = wasBusy;
}

// ---- Per-document parameters ----

int TStatPlottingPage::Apply(TNotify& notify) {
    // The base class goes first, and its result is returned even when there is no editor to store
    // anything in.
    const int result = TToolPage::Apply(notify);
    TZentorMathEditorWindow* editor = GetEditor();
    if (editor == nullptr)
        return result;
    ToolParameters& parameters = editor->GetToolParameters();
    parameters.StatPlottingPrecision = Precision;
    parameters.StatPlottingNumIntervals = NumIntervals;
    parameters.StatPlottingSetIntervals = SetIntervals;
    parameters.StatPlottingAutoCompute = AutoCompute;
    parameters.StatPlottingAutoGraph = AutoGraph;
    parameters.StatPlottingHystogramPlot = Histogram;
    StrDataPnts& stored = parameters.StatPlottingData;
    // Without the flush a shorter set would keep the tail of a longer one: 6 new points over 10
    // old ones would leave points 6 to 9 behind.
    stored.xlist.flush();
    stored.ylist.flush();
    stored.name = Data.name;
    // The listed texts are stored, so the document keeps the digits shown and not the original
    // expressions. An empty row is skipped but keeps its number, which leaves a gap at that index.
    for (int row = 0; row < DataList->GetItemCount(); ++row) {
        const std::string text = DataList->GetItemText(row, 0);
        if (!text.empty())
            stored.PutXDataPoint(text.c_str(), row);
    }
    parameters.StatPlottingSolution[0].clear();
    parameters.StatPlottingSolution[1].clear();
    // The two columns grow together, so a midpoint and its count share an index. A class from 2 to
    // 4 is stored as 3, and LoadParameters works the limits out again from the distance between
    // midpoints.
    for (int i = 0; i <= Classes.maxfullindex(); ++i) {
        if (Frequency* group = Classes[i]) {
            parameters.StatPlottingSolution[0].push_back((group->lower + group->upper) / 2);
            parameters.StatPlottingSolution[1].push_back(group->count);
        }
    }
    return result;
}
