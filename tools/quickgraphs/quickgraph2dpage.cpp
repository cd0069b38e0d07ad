/*
 * Runs the tool page that graphs an expression over one variable, or over two as a family of
 * curves that can also be simulated. Input texts travel between the controls and the worksheet's
 * ToolParameters: SetComputationData loads them and GetComputationData stores them, while
 * OptimizeNumPoints derives a point count from the range. TQuickGraphPage supplies the general
 * behaviour and calls on this class for the 2-D parts, such as chart types, variable lists and
 * control visibility. The flags Ready, Busy, SettingUp and Simulating decide which handlers may
 * act, and the state at file scope is common to all instances of the page.
 */
#include "tools/quickgraphs/quickgraph2dpage.h"

#include "engine/graphdata.h"
#include "engine/parser.h"
#include "graphs/graphwindow.h"
#include "graphs/setup/graphdatapage.h"
#include "graphs/setup/graphsetupsheet.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/quickids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "worksheet/functionmanager.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheetframe.h"
#include "worksheet/worksheethub.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// The values are matched to TTraits by position, so a field added or moved there needs the same
// change here.
const TToolPageFrame::TTraits traits = {qv::str::QuickGraphUtility,
                                        19505,
                                        "QuickGraphFunctionPrecision",
                                        qv::str::MustStopComputationProcess,
                                        qv::cmd::QuickGraphUtility,
                                        14,
                                        50,
                                        480,
                                        15};

// The chart types the page offers: code and radio button.
constexpr std::array<std::pair<int, int>, 12> chartTypes = {{{1, qv::ctl::graphtype::Plot},
                                                             {2, qv::ctl::graphtype::Bar},
                                                             {4, qv::ctl::graphtype::StackingBar},
                                                             {5, qv::ctl::graphtype::Area},
                                                             {6, qv::ctl::graphtype::HiLo},
                                                             {7, qv::ctl::graphtype::HiLoOpenClose},
                                                             {8, qv::ctl::graphtype::Candle},
                                                             {9, qv::ctl::graphtype::Polar},
                                                             {10, qv::ctl::graphtype::Radar},
                                                             {11, qv::ctl::graphtype::RadarFilled},
                                                             {13, qv::ctl::graphtype::Scatter},
                                                             {14, qv::ctl::graphtype::Line}}};

// The advanced controls: Edit Variable, Edit Function, the function library button, Graph
// Data, the secondary variable with its edits and labels, Clear Var 2, New Graph, Simulate.
constexpr int advancedControls[] = {qv::ctl::EditVariable,
                                    qv::ctl::EditFunction,
                                    qv::ctl::FunctionLibrary,
                                    qv::ctl::quickgraph::GraphData,
                                    qv::ctl::quickgraph::SecondVariable,
                                    qv::ctl::quickgraph2d::ClearSecondVariable,
                                    qv::ctl::quickgraph::NewGraph,
                                    qv::ctl::quickgraph2d::Simulate,
                                    qv::ctl::quickgraph::SecondStart,
                                    qv::ctl::quickgraph::SecondEnd,
                                    qv::ctl::quickgraph::SecondCount,
                                    1024,
                                    1026,
                                    1027,
                                    1028,
                                    1029,
                                    1030,
                                    1031};
// The inputs hidden while a table is computed.
constexpr int inputControls[] = {qv::ctl::quickgraph::Expression,
                                 qv::ctl::RangeVariable,
                                 qv::ctl::RangeStart,
                                 qv::ctl::RangeEnd,
                                 qv::ctl::RangePoints,
                                 qv::ctl::quickgraph::SecondVariable,
                                 qv::ctl::quickgraph2d::ClearSecondVariable,
                                 qv::ctl::quickgraph::NewGraph,
                                 qv::ctl::quickgraph::SecondStart,
                                 qv::ctl::quickgraph::SecondEnd,
                                 qv::ctl::quickgraph::SecondCount,
                                 1015,
                                 1016,
                                 1017,
                                 1018,
                                 1019,
                                 1020,
                                 1021,
                                 1022,
                                 1023,
                                 1024,
                                 1026,
                                 1027,
                                 1028,
                                 1029,
                                 1030,
                                 1031,
                                 qv::ctl::FunctionLibrary,
                                 qv::ctl::Advanced,
                                 qv::ctl::quickgraph2d::AutoPoints,
                                 qv::ctl::GraphFunction};
// The inputs shown again after computing whatever the advanced flag.
constexpr int basicInputs[] = {qv::ctl::quickgraph::Expression,
                               qv::ctl::RangeVariable,
                               qv::ctl::RangeStart,
                               qv::ctl::RangeEnd,
                               qv::ctl::RangePoints,
                               1015,
                               1016,
                               1017,
                               1018,
                               1019,
                               1020,
                               1021,
                               1022,
                               1023,
                               qv::ctl::Advanced,
                               qv::ctl::quickgraph2d::AutoPoints,
                               qv::ctl::GraphFunction};
// Together with basicInputs this covers exactly the ids in inputControls. An id added to that list
// must also go into one of these two, or HideControls would leave it hidden once computing ends.
constexpr int advancedInputs[] = {qv::ctl::FunctionLibrary,
                                  qv::ctl::quickgraph::SecondVariable,
                                  qv::ctl::quickgraph2d::ClearSecondVariable,
                                  qv::ctl::quickgraph::NewGraph,
                                  qv::ctl::quickgraph::SecondStart,
                                  qv::ctl::quickgraph::SecondEnd,
                                  qv::ctl::quickgraph::SecondCount,
                                  1024,
                                  1026,
                                  1027,
                                  1028,
                                  1029,
                                  1030,
                                  1031};

// Shared by all pages of the class: the last requested computing state, and the guards.
bool lastHidden = false;
bool updatingGraph = false;
bool pendingSwitch = false;

// An id without a widget is skipped, so the id lists can be walked without testing each entry
// first.
void showControl(TDialog& page, int id, bool show) {
    if (QWidget* widget = page.GetDlgItem(id))
        widget->setVisible(show);
}

void enableControl(TDialog& page, int id, bool enable) {
    if (QWidget* widget = page.GetDlgItem(id))
        widget->setEnabled(enable);
}

} // namespace

// Naming TQuickGraphPage as the base lets notifications without an entry here go on to its
// handlers. The start and end of the first range have handlers of their own because they also
// drive the automatic point count; the other edits only report a change.
DEFINE_RESPONSE_TABLE1(TQuickGraphFunctionPage, TQuickGraphPage)
EV_BN_CLICKED(qv::ctl::quickgraph2d::Simulate, BNClickedSimulate),
    EV_BN_CLICKED(qv::ctl::quickgraph2d::Slower, BNClickedSlower),
    EV_BN_CLICKED(qv::ctl::quickgraph2d::Faster, BNClickedFaster),
    EV_BN_CLICKED(qv::ctl::quickgraph2d::ClearSecondVariable, BNClickedClearVariable2Button),
    EV_BN_CLICKED(qv::ctl::quickgraph::GraphData, BNClickedGraphDataButton),
    EV_BN_CLICKED(qv::ctl::quickgraph2d::AutoPoints, BNClickedAutoPoints),
    EV_BN_CLICKED(qv::ctl::graphtype::Plot, BNClickedPlotRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Bar, BNClickedBarRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::StackingBar, BNClickedStackingBarRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Area, BNClickedAreaRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::HiLo, BNClickedHiLoRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::HiLoOpenClose, BNClickedHiLoOpenCloseRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Candle, BNClickedCandleRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Polar, BNClickedPolarRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Radar, BNClickedRadarRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::RadarFilled, BNClickedRadarFilledRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Scatter, BNClickedScatterRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Line, BNClickedLineRadioButton),
    EV_CBN_SELCHANGE(qv::ctl::quickgraph::Expression, CBNExpressionSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::quickgraph::Expression, CBNExpressionEditchange),
    EV_CBN_SELCHANGE(qv::ctl::RangeVariable, CBNVariableSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::RangeVariable, CBNVariableEditchange),
    EV_CBN_SELCHANGE(qv::ctl::quickgraph::SecondVariable, EditControlChange),
    EV_CBN_EDITCHANGE(qv::ctl::quickgraph::SecondVariable, EditControlChange),
    EV_EN_CHANGE(qv::ctl::RangePoints, EditControlChange),
    EV_EN_CHANGE(qv::ctl::quickgraph::SecondStart, EditControlChange),
    EV_EN_CHANGE(qv::ctl::quickgraph::SecondEnd, EditControlChange),
    EV_EN_CHANGE(qv::ctl::quickgraph::SecondCount, EditControlChange),
    EV_EN_CHANGE(qv::ctl::RangeStart, EditStartValueChange),
    EV_EN_CHANGE(qv::ctl::RangeEnd, EditEndValueChange), END_RESPONSE_TABLE;

TQuickGraphFunctionPage::TQuickGraphFunctionPage(TPropertySheet* sheet, TWorksheetHub* hub,
                                                 TResId dialogId, const char* title, TResId pageId,
                                                 TModule* module, const char* function)
    : TQuickGraphPage(sheet, hub, dialogId, title, pageId, module, function, traits),
      AutoPointsBox(new TCheckBox(this, qv::ctl::quickgraph2d::AutoPoints)),
      SimulateButton(new TButton(this, qv::ctl::quickgraph2d::Simulate)),
      SlowerButton(new TButton(this, qv::ctl::quickgraph2d::Slower)),
      FasterButton(new TButton(this, qv::ctl::quickgraph2d::Faster)) {
    // TypeButtons[i] belongs to chartTypes[i], and Set2DGraphType relies on the two sharing an
    // index.
    for (std::size_t i = 0; i < chartTypes.size(); ++i)
        TypeButtons[i] = new TRadioButton(this, chartTypes[i].second);
    // The automatic point count is a user setting kept by the application, not a value of the
    // worksheet; it is off when nothing has been saved.
    if (App)
        AutoPoints = App->GetSettings().GetInt("OPTIONS", "QuickGraphAutoPoints", 0) != 0;
}

// ---- Set-up and the document's values ----

void TQuickGraphFunctionPage::SetupWindow() {
    // The base set-up has to run first, because the lines below work on the windows of the child
    // controls.
    TQuickGraphPage::SetupWindow();
    // Slower and Faster have a use only during a simulation, when HideSimControls brings them in.
    for (TButton* button : {SlowerButton, FasterButton}) {
        button->EnableWindow(false);
        button->Show(SW_HIDE);
    }
    // With -1 and no refresh this only fills the list, so that the entry count can be tested
    // before an expression is chosen.
    UpdateFunComboBox(-1, false);
    if (InitialFunction && Expression->GetCount() > 0)
        SelectInitialFunction();
    else
        UpdateFunComboBox(0, true);
    // The stored values are looked up in the combo lists, so this has to follow the filling of the
    // expression list.
    SetComputationData();
    ShowAdvancedState();
    AutoPointsBox->SetCheck(AutoPoints ? BF_CHECKED : BF_UNCHECKED);
    // The range has been restored by now, which the proposal needs; a proposed count replaces the
    // stored one.
    if (AutoPoints)
        OptimizeNumPoints();
    SimulateButton->EnableWindow(Family);
    // Until this point EditStartValueChange ignores changes to the range, so filling the controls
    // does not count as editing by the user.
    SettingUp = false;
}

void TQuickGraphFunctionPage::GetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    // The chart type is not among the fields that StoredInputs lists, so it is saved separately on
    // the next line.
    StoreInputs(*parameters);
    parameters->QuickGraph2DGraphType = GraphType;
}

// Hands out pointers into the given parameters, so the result is valid only while that object
// lives. The order is positional: the expression, the fields of the first variable, the same
// fields of the second, then the graph name. Swapping two entries would still compile but would
// mix up the stored values.
TQuickGraphPage::TStoredInputs
TQuickGraphFunctionPage::StoredInputs(ToolParameters& parameters) const {
    ToolParameters& p = parameters;
    return {&p.QuickGraph2DFunctionFunc, &p.QuickGraph2DFunctionVar, &p.QuickGraph2DFunctionXo,
            &p.QuickGraph2DFunctionXn,   &p.QuickGraph2DFunctionIn,  &p.QuickGraph2DFunctionVar2,
            &p.QuickGraph2DFunctionXo2,  &p.QuickGraph2DFunctionXn2, &p.QuickGraph2DFunctionIn2,
            &p.QuickGraph2DGraphName};
}

void TQuickGraphFunctionPage::SetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    // The text is set after the selection, so the edit part ends up with the given value whatever
    // the list lookup found.
    auto choose = [](TComboBox& combo, const std::string& value) {
        combo.SetSelIndex(ExactEntry(combo, value));
        combo.SetText(value);
    };
    // A function handed over when the page was opened takes precedence over the stored expression
    // and variables; the stored ranges and chart type are still applied below.
    if (!InitialFunction) {
        const ParameterText& stored = parameters->QuickGraph2DFunctionFunc;
        if (stored && !stored->empty())
            choose(*Expression, *stored);
        else if (Expression->GetCount() > 0)
            choose(*Expression, Expression->GetString(0));
        // The variable lists have to be rebuilt for this expression before the stored variables
        // are chosen from them.
        UpdateVarList(stored ? *stored : Expression->GetText(), BothLists);
        if (const ParameterText& primary = parameters->QuickGraph2DFunctionVar) {
            choose(*Primary, *primary);
            // A second variable equal to the first is not restored: with x stored for both, only
            // the first combo receives it.
            const ParameterText& secondary = parameters->QuickGraph2DFunctionVar2;
            if (secondary && *secondary != *primary)
                choose(*Secondary, *secondary);
        }
    }
    RestoreRanges(*parameters);
    Set2DGraphType(parameters->QuickGraph2DGraphType);
    // Covers an expression that is shown while no variable was offered, for instance when the
    // stored text is present but empty and the first list entry was chosen in its place.
    if (!qv::tools::Trim(Expression->GetText()).empty() &&
        qv::tools::Trim(Primary->GetText()).empty())
        UpdateVarList(Expression->GetText(), BothLists);
    if (qv::tools::Trim(Points->GetText()).empty())
        Points->SetText("25");
}

// The counterpart is the hub's 3-D quick graph page. The result is null without a hub, and also
// when the hub returns null or a page not derived from TQuickGraphPage, so callers must test it.
TQuickGraphPage* TQuickGraphFunctionPage::Sibling() const {
    return GetHub() ? dynamic_cast<TQuickGraphPage*>(GetHub()->GetQuickGraph3DFunctionPage(true))
                    : nullptr;
}

void TQuickGraphFunctionPage::AppendToQuickGraphFunction(const char* text) {
    // The expression must not change under a running computation, so text is refused with a
    // message until the page is ready again.
    if (!Ready) {
        Say(qv::str::CurrentlyComputingGraphingExpression);
        return;
    }
    AppendToCombo(*Expression, text);
    // The appended text has not been checked yet, so the flag is raised before the change is
    // reported.
    CheckNeeded = true;
    MarkChanged();
}

// ---- The expression and the variable lists ----

void TQuickGraphFunctionPage::UpdateFunComboBox(int select, bool refresh) {
    std::string saved = GetCurFunction(*Expression);
    FillFunctionCombo(*Expression, select);
    // A negative index or refresh set to false ends the work here: the list is refilled, but the
    // answer, the variable lists and the point count stay as they are.
    if (Expression->GetCount() == 0 || select < 0 || !refresh)
        return;
    ClearAnswer();
    XTable.clear();
    YTable.clear();
    // The new text has to be in the combo before the next line, since ModifyString works from the
    // combo and its result supplies the variables.
    Expression->SetText(Expression->GetString(select));
    UpdateVarList(ModifyString(*Expression), BothLists);
    if (qv::tools::Trim(Points->GetText()).empty())
        Points->SetText("25");
    (void)saved;
}

// Offers the variables found in the text in one list or both. The first list goes first because
// the name chosen there is passed along when the second is filled. SecondaryList leaves the first
// variable alone and refreshes only what depends on it.
void TQuickGraphFunctionPage::UpdateVarList(const std::string& text, TVarType which) {
    if (which != SecondaryList)
        OfferVariables(*Primary, text);
    const std::string primary = qv::tools::Trim(Primary->GetText());
    // When only the second list is rebuilt, the current first variable is stored at once; a blank
    // text is stored as an unset value, not as an empty string.
    if (ToolParameters* parameters = GetParameters(); parameters && which == SecondaryList)
        parameters->QuickGraph2DFunctionVar =
            primary.empty() ? ParameterText() : ParameterText(primary);
    // The second variable draws a family of curves: it is never chosen for the user.
    if (which != PrimaryList)
        OfferVariables(*Secondary, text, primary, true);
}

// The tables and the flags about imaginary results describe the same computation, so they are
// reset together before the base class clears its own part.
void TQuickGraphFunctionPage::ClearAnswer() {
    XTable.clear();
    YTable.clear();
    ImaginarySeen = ImaginaryLarge = false;
    TQuickGraphPage::ClearAnswer();
}

void TQuickGraphFunctionPage::ExpressionChosen() {
    // Only a blank count is filled in; a number the user has typed survives the choice of another
    // expression.
    if (qv::tools::Trim(Points->GetText()).empty())
        Points->SetText("25");
}

// Narrower than ClearAnswer: only the tables go, while the flags about imaginary results stay and
// the base class is not called.
void TQuickGraphFunctionPage::DropComputedValues() {
    XTable.clear();
    YTable.clear();
}

void TQuickGraphFunctionPage::EditStartValueChange() {
    // Changes made by the program during set-up, or while the page is not ready, must not trigger
    // a new point count.
    if (!Ready || SettingUp)
        return;
    EditControlChange();
    if (AutoPoints)
        OptimizeNumPoints();
}

// The proposed count depends on both ends of the range, so a change at either end is handled
// alike.
void TQuickGraphFunctionPage::EditEndValueChange() {
    EditStartValueChange();
}

void TQuickGraphFunctionPage::BNClickedClearVariable2Button() {
    // Emptying these four fields leaves an ordinary single-variable input; SimulateDataComplete
    // then reports the data as incomplete.
    for (TWindow* control : std::initializer_list<TWindow*>{Secondary, Start2, End2, Points2})
        control->SetWindowText("");
}

// ---- Points proposed for the range ----

int TQuickGraphFunctionPage::ProposedPoints(long double start, long double end) {
    // This is the sum of the magnitudes, not the distance between the ends: -10 to 10 gives 20,
    // but 100 to 110 gives 210 and therefore 211 points.
    const long double span = std::fabs(end) + std::fabs(start);
    // This value remains when both ends are zero, and the final addition then turns it into a
    // result of 0 points.
    long double n = -1;
    if (span > 0 && span <= 25)
        n = 100;
    else if (span > 25 && span <= 50)
        n = 4 * span;
    else if (span > 50 && span <= 100)
        n = 2 * span;
    else if (span > 100 && span <= 360)
        n = span;
    else if (span > 360 && span <= 2000)
        n = span / 2;
    else if (span > 2000)
        n = 500;
    // The fraction is cut off before one point is added. A range from -10 to 10 yields 101 points,
    // 0 to 30.3 yields 4 * 30.3 = 121.2 and so 122, and 0 to 1000 yields 501.
    return static_cast<int>(std::trunc(n)) + 1;
}

// Stores the two range texts, evaluates them and writes the proposed count into Points. If an end
// is blank or cannot be evaluated to a real number, the count stays as it was, although the texts
// have already been stored.
void TQuickGraphFunctionPage::OptimizeNumPoints() {
    if (ToolParameters* parameters = GetParameters()) {
        auto text = [](TEdit* edit) -> ParameterText {
            std::string value = qv::tools::Trim(edit->GetText());
            return value.empty() ? ParameterText() : ParameterText(value);
        };
        parameters->QuickGraph2DFunctionXo = text(Start);
        parameters->QuickGraph2DFunctionXn = text(End);
    }
    if (qv::tools::Trim(Start->GetText()).empty() || qv::tools::Trim(End->GetText()).empty())
        return;
    long double start = 0, end = 0;
    Parser* parser = GetParser();
    // An end may be an expression such as 2*5, so it goes through the parser. This runs while the
    // user is typing, when the text is often incomplete: silent mode is on for the evaluation, and
    // an error is cleared so that it does not linger in the parser.
    auto read = [parser](const std::string& text, long double& value) {
        parser->SetSilentMode(true);
        Complex result;
        parser->eval_exp(text, result, true, false, false);
        parser->SetSilentMode(false);
        if (parser->IsAnError()) {
            parser->ClearLastError();
            return false;
        }
        value = result.re;
        // A tiny imaginary part is accepted as rounding noise; a larger one means that the end is
        // not a real number and no count is proposed.
        return std::fabs(result.im) <= 1e-14;
    };
    // The null test comes first and short-circuits, which matters because the lambda uses the
    // parser unchecked.
    if (!parser || !read(qv::tools::Trim(Start->GetText()), start) ||
        !read(qv::tools::Trim(End->GetText()), end))
        return;
    Points->SetText(std::to_string(ProposedPoints(start, end)));
}

// Sets the flag and the check box together, but neither proposes a count nor saves the setting, as
// a click on the box does.
void TQuickGraphFunctionPage::SetAutoPointsFlag(bool on) {
    AutoPoints = on;
    AutoPointsBox->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
}

void TQuickGraphFunctionPage::BNClickedAutoPoints() {
    // The flag is toggled without reading the box, so both must agree beforehand; SetupWindow and
    // SetAutoPointsFlag keep them in step. Switching off leaves the last proposed count in place.
    AutoPoints = !AutoPoints;
    if (AutoPoints)
        OptimizeNumPoints();
    if (App)
        App->GetSettings().WriteInt("OPTIONS", "QuickGraphAutoPoints", AutoPoints ? 1 : 0);
}

// ---- Chart type ----

void TQuickGraphFunctionPage::Set2DGraphType(int code) {
    // The code is kept even if no button stands for it: 3, for example, is absent from chartTypes,
    // so GraphType becomes 3 and every button is unchecked.
    GraphType = code;
    for (std::size_t i = 0; i < chartTypes.size(); ++i)
        TypeButtons[i]->SetCheck(chartTypes[i].first == code ? BF_CHECKED : BF_UNCHECKED);
}

void TQuickGraphFunctionPage::BNClickedTypeButton(int code) {
    if (Busy)
        return;
    // By now the click has already marked the new button. If the update does not go through and
    // GraphType still holds another code, the marks are set back to that type.
    if (UpdateGraph(code, false, updatingGraph, pendingSwitch)) {
        TellSheet(false);
    } else if (GraphType != code) {
        Set2DGraphType(GraphType);
    }
}

// Tells whether the current graph's data can be drawn as the given type, and shows the reason if
// not. Without a graph there is nothing to contradict, so every type is accepted.
bool TQuickGraphFunctionPage::CheckGraphType(int code) {
    GraphData* graph = GetGraph();
    if (!graph)
        return true;
    const int sets = graph->DataSets.count();
    // Returns false so that a check can report and refuse in one statement; with a count, that
    // number is passed on to the message.
    auto refuse = [this](int textId, const char* count = nullptr) {
        if (App) {
            if (count)
                App->DispMessageBox(this, textId, count, qv::str::GraphingUtility,
                                    MB_TASKMODAL | MB_ICONEXCLAMATION);
            else
                App->DispMessageBox(this, textId, qv::str::GraphingUtility,
                                    MB_TASKMODAL | MB_ICONEXCLAMATION);
        }
        return false;
    };
    // Data with layout 2 can be drawn only as plot, area, polar, scatter or line; the remaining
    // types are turned down before the data sets are counted.
    if (graph->DataLayout == 2 && code != 1 && code != 5 && code != 9 && code != 13 && code != 14)
        return refuse(qv::str::XAxisCoordinateValues);
    if (code == 6 && sets < 2)
        return refuse(qv::str::Minimum2DataSets);
    // Both types need four data sets. With three sets and code 7, the message is given the count
    // "3" and the type is refused.
    if ((code == 7 || code == 8) && sets < 4)
        return refuse(code == 7 ? qv::str::QuickHiLoOpenCloseNeedsFourSets
                                : qv::str::QuickCandleNeedsFourSets,
                      std::to_string(sets).c_str());
    return true;
}

void TQuickGraphFunctionPage::KeepGraphType(unsigned long type, bool noGraph) {
    // With a graph present the type is left alone here, since ApplyGraphType sets it together with
    // the graph's own.
    if (noGraph)
        GraphType = static_cast<int>(type);
}

bool TQuickGraphFunctionPage::GraphHasType(const GraphData& graph, unsigned long type) const {
    return graph.Type == static_cast<int>(type);
}

bool TQuickGraphFunctionPage::GraphTakesType(unsigned long type) {
    return CheckGraphType(static_cast<int>(type));
}

void TQuickGraphFunctionPage::ApplyGraphType(GraphData& graph, unsigned long type) {
    // The graph, GraphType and the radio buttons have to change together; otherwise a later
    // comparison with GraphType would go by the wrong type.
    graph.Type = static_cast<int>(type);
    Set2DGraphType(static_cast<int>(type));
}

// ---- Advanced, computing and simulating states ----

void TQuickGraphFunctionPage::HideAdvancedControls(bool hide) {
    // Changes visibility only. The Advanced flag is not touched, and HideControls reads that flag
    // when it brings the inputs back.
    for (int id : advancedControls)
        showControl(*this, id, !hide);
}

void TQuickGraphFunctionPage::HideControls(bool computing) {
    // Visibility is switched only when the requested state differs from the last one, which any
    // page of the class may have set. Enabling below runs on every call, so a repeated
    // HideControls(false) still updates the Simulate button after Family has changed.
    if (computing != lastHidden) {
        lastHidden = computing;
        if (computing) {
            for (int id : inputControls)
                showControl(*this, id, false);
        } else {
            for (int id : basicInputs)
                showControl(*this, id, true);
            // These return only if the advanced controls were in use; showing them regardless
            // would undo the user's choice.
            for (int id : advancedInputs)
                showControl(*this, id, Advanced);
        }
        ShowGauge(computing);
        Status->Show(computing ? SW_SHOW : SW_HIDE);
        StopButton->Show(computing ? SW_SHOW : SW_HIDE);
    }
    for (int id : {qv::ctl::quickgraph::Expression, qv::ctl::RangeVariable, qv::ctl::RangeStart,
                   qv::ctl::RangeEnd, qv::ctl::RangePoints, qv::ctl::GraphFunction,
                   qv::ctl::quickgraph::GraphData})
        enableControl(*this, id, !computing);
    // There is something to simulate only when a family of curves exists, so an end to computing
    // alone does not enable the button.
    SimulateButton->EnableWindow(!computing && Family);
    StopButton->EnableWindow(computing);
    TellSheet(!computing);
}

void TQuickGraphFunctionPage::HideSimControls(bool simulating) {
    // Stop takes the place of Graph while the simulation runs and gives it back afterwards.
    GraphButton->Show(simulating ? SW_HIDE : SW_SHOW);
    StopButton->Show(simulating ? SW_SHOW : SW_HIDE);
    StopButton->EnableWindow(simulating);
    for (int id : {qv::ctl::EditFunction, qv::ctl::EditVariable}) {
        enableControl(*this, id, !simulating);
        // After the simulation the edit buttons reappear only with the advanced controls, though
        // they are enabled either way.
        showControl(*this, id, !simulating && Advanced);
    }
    for (TButton* button : {SlowerButton, FasterButton}) {
        button->EnableWindow(simulating);
        button->Show(simulating ? SW_SHOW : SW_HIDE);
    }
}

// ---- Simulation ----

bool TQuickGraphFunctionPage::SimulateDataComplete() const {
    // All nine fields must be filled, those of the second variable included. Only blanks are
    // detected, not invalid values; the answer selects which message BNClickedSimulate shows.
    for (TWindow* control : std::initializer_list<TWindow*>{Expression, Primary, Secondary, Start,
                                                            End, Points, Start2, End2, Points2})
        if (qv::tools::Trim(control->GetWindowText()).empty())
            return false;
    return true;
}

void TQuickGraphFunctionPage::BNClickedSimulate() {
    // Simulating stays set for the whole of RunSimulation, so a second click arriving in the
    // meantime is ignored.
    if (Simulating)
        return;
    TWorksheetHub* hub = GetHub();
    TGraphWindow* window = hub ? hub->GetGraphWindow() : nullptr;
    // A window that reports itself ready overrides the next three refusals, even when this page
    // has computed no family itself.
    const bool ready = window && window->IsSimulationReady();
    auto refuse = [this](int textId) {
        if (App)
            App->DispMessageBox(this, textId, qv::str::GraphingUtility,
                                MB_TASKMODAL | MB_ICONEXCLAMATION);
    };
    // Tells a user who has filled in everything but not yet drawn the graph apart from one whose
    // input is still incomplete.
    if (!Family && !ready)
        return refuse(SimulateDataComplete() ? qv::str::SimulationInputAppearsEntered
                                             : qv::str::RunGraphicSimulationMust);
    if (!SimulationReady && !ready)
        return refuse(qv::str::SimulationNotReadyRun);
    // A SimulationGraphNumber of zero skips this check. Otherwise the current graph must be the
    // one the simulation was prepared for.
    if (SimulationGraphNumber && hub && NumberOf(hub->GetCurrentGraph()) != SimulationGraphNumber &&
        !ready)
        return refuse(qv::str::CurrentGraphFocusChanged);
    if (window && !window->IsWindow())
        return refuse(qv::str::GraphWindowNotCurrently);
    // Past this line the window is known to exist, because ready can be true only with a window;
    // the call to RunSimulation relies on that.
    if (!ready)
        return;
    // A stop request left over from earlier work would otherwise still be set when the simulation
    // begins.
    if (App)
        App->SetStopFlag(false);
    Simulating = true;
    HideSimControls(true);
    if (!window->RunSimulation() && App)
        App->DispMessageBox(this, qv::str::SimulationFailedStartIf, qv::str::GraphingUtility,
                            MB_TASKMODAL | MB_ICONEXCLAMATION);
    // Reached whether the simulation ran or failed to start, so the normal buttons return in both
    // cases.
    HideSimControls(false);
    Simulating = false;
}

// Acts only on a click that arrives while BNClickedSimulate is still inside RunSimulation. The
// window is fetched from the hub again and must itself report a running simulation.
void TQuickGraphFunctionPage::BNClickedSlower() {
    TGraphWindow* window = GetHub() ? GetHub()->GetGraphWindow() : nullptr;
    if (Simulating && window && window->IsSimulating())
        window->SlowerSimulation();
}

void TQuickGraphFunctionPage::BNClickedFaster() {
    TGraphWindow* window = GetHub() ? GetHub()->GetGraphWindow() : nullptr;
    if (Simulating && window && window->IsSimulating())
        window->FasterSimulation();
}

// ---- Graph Data ----

void TQuickGraphFunctionPage::BNClickedGraphDataButton() {
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return;
    GraphData* graph = GetGraph();
    TGraphWindow* window = hub->GetGraphWindow();
    // The window object can exist while its window is closed; it is then reopened on this page's
    // graph without a question.
    if (window && !window->IsWindow() && graph) {
        hub->SetCurrentGraph(graph);
        hub->ShowGraphWindow(graph);
    } else if (window && window->IsWindow() && graph && hub->GetCurrentGraph() &&
               hub->GetCurrentGraph() != graph) {
        // The number is noted before asking, since it can still identify the graph when the
        // pointer no longer can.
        const unsigned long number = graph->Number;
        if (Say(qv::str::CurrentGraphFocusFocus, MB_TASKMODAL | MB_ICONQUESTION | MB_OKCANCEL,
                hub->GetCurrentGraph()->Name.c_str()) != IDOK)
            return;
        // The question let other commands run: the graph may have been deleted.
        graph = FindGraphNumbered(number);
        if (!graph)
            return;
        hub->SetCurrentGraph(graph);
        hub->ShowGraph(true, true, false, false);
    }
    TGraphSetupSheet* setup = hub->GetGraphSetupPropertySheet();
    if (!setup || !setup->IsWindow()) {
        // The corner keeps its default value when the sheet has no frame to place the setup window
        // against.
        TPoint corner;
        if (TWindow* sheet = GetSheet()) {
            QWidget* frame = sheet->GetHandle() ? sheet->GetHandle()->window() : nullptr;
            QScreen* screen = QGuiApplication::primaryScreen();
            const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
            if (frame) {
                QRect rect = frame->frameGeometry();
                // The setup window needs 415 pixels beside the sheet. On a screen 1920 wide, a
                // sheet ending at 1400 gets it on the right (1815 fits); one spanning 1000 to 1600
                // does not (2015), so it starts at 585 on the left. With less than 415 on the
                // left, the right side is used even if it does not fit.
                if (rect.right() + 415 <= screenWidth || rect.left() < 415)
                    corner = TPoint(rect.right(), rect.top());
                else
                    corner = TPoint(rect.left() - 415, rect.top());
            }
        }
        if (TZentorComLineChild* child = hub->GetFrame())
            child->SetWindowFocus();
        hub->GraphFunctionsSetup(&corner, -1);
        // The sheet may have been created by the call above, so the earlier pointer is out of
        // date.
        setup = hub->GetGraphSetupPropertySheet();
    }
    if (!setup || !setup->IsWindow())
        return;
    // The page is selected only if it is not already in front.
    if (setup->GetCurPageNumber() != TGraphSetupSheet::GetPageNumber(qv::graphsetup::PointsPage))
        setup->SelectPageId(qv::graphsetup::PointsPage);
    // The quick graph is a 2-D graph: its points take no z values.
    if (TGraphDataPage* points = hub->GetGraphDataPage(true))
        points->Hide3DControls(true);
}

// ---- Closing ----

bool TQuickGraphFunctionPage::CanClose() {
    // Closing is refused during a simulation because BNClickedSimulate still uses this page's
    // members after RunSimulation returns. The explanation appears on the first attempt only;
    // later attempts are refused silently.
    if (Simulating) {
        if (!CloseMessageShown) {
            CloseMessageShown = true;
            Say(qv::str::MustStopComputationProcess);
        }
        return false;
    }
    return TQuickGraphPage::CanClose();
}
