/*
 * Runs the quick graph page for 2-D functions: the user picks an expression and its variables,
 * gives ranges and point counts, chooses a chart type and can start a simulation in the graph
 * window. Texts travel between the controls and the document's ToolParameters through
 * GetComputationData and SetComputationData, and UpdateVarList makes the variable lists follow the
 * expression. Changed inputs make the computed tables void, and while CheckNeeded is set
 * UpdateGraph leaves an existing graph as it is. The change handlers of the inputs do nothing
 * before Ready is set or while SettingUp holds, and SetupWindow clears SettingUp as its last step.
 */
#include "qckgrpfp.h"

#include "button.h"
#include "commandids.h"
#include "edit.h"
#include "expressiontext.h"
#include "functionmanager.h"
#include "graphsetupsheet.h"
#include "grdatapg.h"
#include "grphdata.h"
#include "grphspg.h"
#include "grphwndw.h"
#include "listbox.h"
#include "parser.h"
#include "rangecontrols.h"
#include "static.h"
#include "worksheethub.h"
#include "zentrapp.h"
#include "zntrcmlc.h"
#include "zntrmath.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

const TToolPageFrame::TTraits traits = {
    14301, 19505, "QuickGraphFunctionPrecision", 14211, qv::cmd::QuickGraphUtility, 14, 50,
    480,   15};

// The chart types the page offers: code and radio button.
constexpr std::array<std::pair<int, int>, 12> chartTypes = {{{1, 24726},
                                                             {2, 24727},
                                                             {4, 24729},
                                                             {5, 24728},
                                                             {6, 24731},
                                                             {7, 24732},
                                                             {8, 24733},
                                                             {9, 24734},
                                                             {10, 24735},
                                                             {11, 24736},
                                                             {13, 24746},
                                                             {14, 24747}}};

// The advanced controls: Edit Variable, Edit Function, the function library button, Graph
// Data, the secondary variable with its edits and labels, Clear Var 2, New Graph, Simulate.
constexpr int advancedControls[] = {25158, 25138, 25174, 25196, 25200, 25201, 25202, 25204, 25199,
                                    25198, 25197, 1024,  1026,  1027,  1028,  1029,  1030,  1031};
// The inputs hidden while a table is computed.
constexpr int inputControls[] = {25195, 25170, 25167, 25169, 25168, 25200, 25201, 25202,
                                 25199, 25198, 25197, 1015,  1016,  1017,  1018,  1019,
                                 1020,  1021,  1022,  1023,  1024,  1026,  1027,  1028,
                                 1029,  1030,  1031,  25174, 25185, 25203, 25173};
// The inputs shown again after computing whatever the advanced flag.
constexpr int basicInputs[] = {25195, 25170, 25167, 25169, 25168, 1015,  1016,  1017, 1018,
                               1019,  1020,  1021,  1022,  1023,  25185, 25203, 25173};
// Together with basicInputs these ids make up exactly inputControls. An id added there must also
// go into one of the two lists, or HideControls hides it for a computation and does not show it
// again.
constexpr int advancedInputs[] = {25174, 25200, 25201, 25202, 25199, 25198, 25197,
                                  1024,  1026,  1027,  1028,  1029,  1030,  1031};

// Shared by all pages of the class: the last requested computing state, and the guards.
bool lastHidden = false;
// Set while UpdateGraph runs, so that a call arriving from inside it returns false at once.
bool updatingGraph = false;
// Remembers that UpdateGraph made another graph the hub's current one but then refused the chart
// type, so the next ShowGraph there is still told of the switch.
bool pendingSwitch = false;

// An id for which the dialog has no widget is skipped, so the id lists may name controls that a
// page lacks.
void showControl(TDialog& page, int id, bool show) {
    if (QWidget* widget = page.GetDlgItem(id))
        widget->setVisible(show);
}

void enableControl(TDialog& page, int id, bool enable) {
    if (QWidget* widget = page.GetDlgItem(id))
        widget->setEnabled(enable);
}

} // namespace

// The start and end edits have handlers of their own because they also drive the automatic point
// count; the other edits share EditControlChange. A chart type needs an entry here as well as one
// in chartTypes.
DEFINE_RESPONSE_TABLE1(TQuickGraphFunctionPage, TQuickGraphPage)
EV_BN_CLICKED(25204, BNClickedSimulate), EV_BN_CLICKED(25206, BNClickedSlower),
    EV_BN_CLICKED(25205, BNClickedFaster), EV_BN_CLICKED(25201, BNClickedClearVariable2Button),
    EV_BN_CLICKED(25196, BNClickedGraphDataButton), EV_BN_CLICKED(25203, BNClickedAutoPoints),
    EV_BN_CLICKED(24726, BNClickedPlotRadioButton), EV_BN_CLICKED(24727, BNClickedBarRadioButton),
    EV_BN_CLICKED(24729, BNClickedStackingBarRadioButton),
    EV_BN_CLICKED(24728, BNClickedAreaRadioButton), EV_BN_CLICKED(24731, BNClickedHiLoRadioButton),
    EV_BN_CLICKED(24732, BNClickedHiLoOpenCloseRadioButton),
    EV_BN_CLICKED(24733, BNClickedCandleRadioButton),
    EV_BN_CLICKED(24734, BNClickedPolarRadioButton),
    EV_BN_CLICKED(24735, BNClickedRadarRadioButton),
    EV_BN_CLICKED(24736, BNClickedRadarFilledRadioButton),
    EV_BN_CLICKED(24746, BNClickedScatterRadioButton),
    EV_BN_CLICKED(24747, BNClickedLineRadioButton), EV_CBN_SELCHANGE(25195, CBNExpressionSelchange),
    EV_CBN_EDITCHANGE(25195, CBNExpressionEditchange),
    EV_CBN_SELCHANGE(25170, CBNVariableSelchange), EV_CBN_EDITCHANGE(25170, CBNVariableEditchange),
    EV_CBN_SELCHANGE(25200, EditControlChange), EV_CBN_EDITCHANGE(25200, EditControlChange),
    EV_EN_CHANGE(25168, EditControlChange), EV_EN_CHANGE(25199, EditControlChange),
    EV_EN_CHANGE(25198, EditControlChange), EV_EN_CHANGE(25197, EditControlChange),
    EV_EN_CHANGE(25167, EditStartValueChange),
    EV_EN_CHANGE(25169, EditEndValueChange), END_RESPONSE_TABLE;

TQuickGraphFunctionPage::TQuickGraphFunctionPage(TPropertySheet* sheet, TWorksheetHub* hub,
                                                 TResId dialogId, const char* title, TResId pageId,
                                                 TModule* module, const char* function)
    : TQuickGraphPage(sheet, hub, dialogId, title, pageId, module, function, traits),
      AutoPointsBox(new TCheckBox(this, 25203)), SimulateButton(new TButton(this, 25204)),
      SlowerButton(new TButton(this, 25206)), FasterButton(new TButton(this, 25205)) {
    // TypeButtons[i] belongs to chartTypes[i], and Set2DGraphType relies on the two running in
    // step.
    for (std::size_t i = 0; i < chartTypes.size(); ++i)
        TypeButtons[i] = new TRadioButton(this, chartTypes[i].second);
    // Without a stored setting the default of 0 leaves the automatic point count off.
    if (App)
        AutoPoints = App->GetSettings().GetInt("OPTIONS", "QuickGraphAutoPoints", 0) != 0;
}

// ---- Set-up and the document's values ----

void TQuickGraphFunctionPage::SetupWindow() {
    TQuickGraphPage::SetupWindow();
    for (TButton* button : {SlowerButton, FasterButton}) {
        button->EnableWindow(false);
        button->Show(SW_HIDE);
    }
    // An index of -1 only fills the list; UpdateFunComboBox then returns before it touches the
    // variables or the tables.
    UpdateFunComboBox(-1, false, false);
    if (InitialFunction && Expression->GetCount() > 0) {
        // The comparison covers just the leading characters, so an InitialFunction of "f(" matches
        // both "f(x)" and "f(x,y)". The loop does not stop at a match, so the last one leaves its
        // text in the combo.
        for (int i = 0; i < Expression->GetCount(); ++i)
            if (Expression->GetString(i).compare(0, InitialFunction->size(), *InitialFunction) == 0)
                UpdateFunComboBox(i, true, true);
    } else {
        UpdateFunComboBox(0, true, true);
    }
    // Comes after the lists are filled, because the stored texts are looked up in them.
    SetComputationData();
    HideAdvancedControls(!Advanced);
    AdvancedBox->SetCheck(Advanced ? BF_CHECKED : BF_UNCHECKED);
    AutoPointsBox->SetCheck(AutoPoints ? BF_CHECKED : BF_UNCHECKED);
    if (AutoPoints)
        OptimizeNumPoints();
    SimulateButton->EnableWindow(Family);
    // Cleared last: the combo and edit handlers return while it is set, so the texts written above
    // do not count as changes by the user.
    SettingUp = false;
}

// Writes the controls' present texts to the document's parameters, from which SetComputationData
// fills the page again. An empty graph name is stored as no value, and SetComputationData then
// leaves GraphName alone.
void TQuickGraphFunctionPage::GetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    auto text = [](TWindow* control) { return TrimmedText(*control); };
    parameters->QuickGraph2DFunctionFunc = text(Expression);
    parameters->QuickGraph2DFunctionVar = text(Primary);
    parameters->QuickGraph2DFunctionXo = text(Start);
    parameters->QuickGraph2DFunctionXn = text(End);
    parameters->QuickGraph2DFunctionIn = text(Points);
    parameters->QuickGraph2DFunctionVar2 = text(Secondary);
    parameters->QuickGraph2DFunctionXo2 = text(Start2);
    parameters->QuickGraph2DFunctionXn2 = text(End2);
    parameters->QuickGraph2DFunctionIn2 = text(Points2);
    parameters->QuickGraph2DGraphType = GraphType;
    parameters->QuickGraph2DGraphName =
        GraphName.empty() ? ParameterText() : ParameterText(GraphName);
}

void TQuickGraphFunctionPage::SetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    // ExactEntry gives a negative index for a text the list does not hold. The text is written in
    // either case, so a stored value that is missing from the list still shows.
    auto choose = [](TComboBox& combo, const std::string& value) {
        combo.SetSelIndex(ExactEntry(combo, value));
        combo.SetText(value);
    };
    // A page opened for a given function keeps the expression and variables that SetupWindow
    // chose; the stored ones would replace them.
    if (!InitialFunction) {
        const ParameterText& stored = parameters->QuickGraph2DFunctionFunc;
        if (stored && !stored->empty())
            choose(*Expression, *stored);
        else if (Expression->GetCount() > 0)
            choose(*Expression, Expression->GetString(0));
        UpdateVarList(stored ? *stored : Expression->GetText(), BothLists, true);
        // The secondary variable is restored only beside a stored primary one and only if the two
        // differ, so that one variable does not fill both roles.
        if (const ParameterText& primary = parameters->QuickGraph2DFunctionVar) {
            choose(*Primary, *primary);
            const ParameterText& secondary = parameters->QuickGraph2DFunctionVar2;
            if (secondary && *secondary != *primary)
                choose(*Secondary, *secondary);
        }
    }
    // A parameter without a value leaves its edit as it is instead of emptying it.
    for (auto [edit, value] : {std::pair{Start, &parameters->QuickGraph2DFunctionXo},
                               std::pair{End, &parameters->QuickGraph2DFunctionXn},
                               std::pair{Points, &parameters->QuickGraph2DFunctionIn},
                               std::pair{Start2, &parameters->QuickGraph2DFunctionXo2},
                               std::pair{End2, &parameters->QuickGraph2DFunctionXn2},
                               std::pair{Points2, &parameters->QuickGraph2DFunctionIn2}})
        if (*value)
            edit->SetText(**value);
    if (parameters->QuickGraph2DGraphName)
        GraphName = *parameters->QuickGraph2DGraphName;
    Set2DGraphType(parameters->QuickGraph2DGraphType);
    // Catches an expression that still has no primary variable, whichever way it was chosen above,
    // and builds the lists from the expression's own text.
    if (!qv::tools::Trim(Expression->GetText()).empty() &&
        qv::tools::Trim(Primary->GetText()).empty())
        UpdateVarList(Expression->GetText(), BothLists, true);
    if (qv::tools::Trim(Points->GetText()).empty())
        Points->SetText("25");
}

// The counterpart is the hub's 3-D function page; the result is null without a hub or if that page
// is not a TQuickGraphPage.
TQuickGraphPage* TQuickGraphFunctionPage::Sibling() const {
    return GetHub() ? dynamic_cast<TQuickGraphPage*>(GetHub()->GetQuickGraph3DFunctionPage(true))
                    : nullptr;
}

// Before the page is ready the text is not kept for later: the user gets a message and the
// expression stays unchanged.
void TQuickGraphFunctionPage::AppendToQuickGraphFunction(const char* text) {
    if (!Ready) {
        Say(14313);
        return;
    }
    AppendToCombo(*Expression, text);
    CheckNeeded = true;
    MarkChanged();
}

// ---- The expression and the variable lists ----

void TQuickGraphFunctionPage::UpdateFunComboBox(int select, bool refresh, bool selectFirst) {
    std::string saved = GetCurFunction(*Expression);
    FillFunctionCombo(*Expression, select);
    // A call without refresh, or with a negative index, ends here with the list refilled and the
    // variables, tables and answer untouched.
    if (Expression->GetCount() == 0 || select < 0 || !refresh)
        return;
    ClearAnswer();
    XTable.clear();
    YTable.clear();
    Expression->SetText(Expression->GetString(select));
    UpdateVarList(ModifyString(*Expression), BothLists, selectFirst);
    if (qv::tools::Trim(Points->GetText()).empty())
        Points->SetText("25");
    (void)saved;
}

// Rebuilds one or both variable lists for the function in text and then tries to put the earlier
// choices back. With SecondaryList the primary list stays as it is, and its selected entry is also
// stored in the parameters. If the parser has no such function, the lists asked for end up empty.
void TQuickGraphFunctionPage::UpdateVarList(const std::string& text, TVarType which,
                                            bool selectFirst) {
    Parser* parser = GetParser();
    ToolParameters* parameters = GetParameters();
    std::string previousPrimary;
    if (which == SecondaryList && Primary->GetSelIndex() >= 0) {
        previousPrimary = Primary->GetString(Primary->GetSelIndex());
        if (parameters)
            parameters->QuickGraph2DFunctionVar = previousPrimary;
    } else {
        previousPrimary = qv::tools::Trim(Primary->GetText());
    }
    // The earlier choices are read before the lists are cleared, with the document's parameters
    // standing in for an empty control; reselect needs them at the end.
    if (previousPrimary.empty() && parameters && parameters->QuickGraph2DFunctionVar)
        previousPrimary = *parameters->QuickGraph2DFunctionVar;
    std::string previousSecondary = qv::tools::Trim(Secondary->GetText());
    if (previousSecondary.empty() && parameters && parameters->QuickGraph2DFunctionVar2)
        previousSecondary = *parameters->QuickGraph2DFunctionVar2;

    const bool primaryList = which != SecondaryList;
    const bool secondaryList = which != PrimaryList;
    if (primaryList)
        Primary->ClearList();
    if (secondaryList)
        Secondary->ClearList();
    int k = GetFunctionIndex(text);
    if (!parser || k < 0)
        return;
    int n = parser->get_num_func_vars(k);
    bool first = true;
    // Passing true starts the walk over the function's variables and false moves it on; a missing
    // or empty name ends it.
    for (auto name = parser->get_func_variable(k, true); name && !name->empty();
         name = parser->get_func_variable(k, false)) {
        if (primaryList)
            Primary->AddString(name->c_str());
        // The secondary list leaves out the primary variable: for f(x,y) with y as primary it gets
        // x. If no primary is known and both lists are rebuilt, the first name is skipped instead,
        // because reselect is about to make it the primary, so the list gets y.
        if (n >= 2 && secondaryList) {
            if (!previousPrimary.empty() ? *name != previousPrimary
                                         : (which == BothLists && !first))
                Secondary->AddString(name->c_str());
        }
        first = false;
    }
    if (n < 1)
        return;
    // An earlier choice that is still listed is selected again. Otherwise the primary takes the
    // first entry if selectFirst is set or there was no choice: with "t" before and x and y
    // listed, it becomes x. The secondary never picks an entry by itself, so an empty one stays
    // empty.
    auto reselect = [selectFirst](TComboBox& combo, const std::string& previous, bool primary) {
        if (int entry = ExactEntry(combo, previous); entry >= 0)
            combo.SetSelIndex(entry), combo.SetText(previous);
        else if ((primary && (selectFirst || previous.empty())) && combo.GetCount() > 0)
            combo.SetSelIndex(0), combo.SetText(combo.GetString(0));
        else
            combo.SetText(previous);
    };
    if (primaryList)
        reselect(*Primary, previousPrimary, true);
    if (secondaryList)
        reselect(*Secondary, previousSecondary, false);
}

// The two imaginary flags are reset with the tables, so neither carries over from an earlier
// computation into the next.
void TQuickGraphFunctionPage::ClearAnswer() {
    XTable.clear();
    YTable.clear();
    ImaginarySeen = ImaginaryLarge = false;
    TQuickGraphPage::ClearAnswer();
}

void TQuickGraphFunctionPage::CBNExpressionSelchange() {
    if (!Ready || SettingUp)
        return;
    // Keeps an open function manager on the same function; an expression from which no short name
    // can be taken leaves its selection alone.
    if (FunctionManager && FunctionManager->IsWindow())
        if (auto* manager = dynamic_cast<TFunctionManagerDialog*>(FunctionManager))
            if (auto name =
                    qv::tools::ShortFunctionName(Expression->GetString(Expression->GetSelIndex())))
                manager->SetNameSelection(name->c_str());
    int selected = Expression->GetSelIndex();
    if (selected >= 0) {
        ClearAnswer();
        // The combo's text is set to the chosen entry before ModifyString is given the combo, so
        // that the variable lists are built for the new expression.
        Expression->SetText(Expression->GetString(selected));
        UpdateVarList(ModifyString(*Expression), BothLists, true);
        if (qv::tools::Trim(Points->GetText()).empty())
            Points->SetText("25");
    }
    CheckNeeded = true;
}

void TQuickGraphFunctionPage::CBNExpressionEditchange() {
    if (!Ready || SettingUp)
        return;
    std::string text = qv::tools::Trim(Expression->GetText());
    // Typing a text that equals a list entry counts as choosing it, with new variable lists. Any
    // other text clears the answer but leaves the variable lists alone, since it may be half
    // typed.
    if (int entry = ExactEntry(*Expression, text); entry >= 0) {
        Expression->SetSelIndex(entry);
        CBNExpressionSelchange();
        return;
    }
    ClearAnswer();
    CheckNeeded = true;
}

void TQuickGraphFunctionPage::CBNVariableSelchange() {
    if (!Ready || SettingUp)
        return;
    ClearAnswer();
    if (ToolParameters* parameters = GetParameters()) {
        std::string text = qv::tools::Trim(Expression->GetText());
        parameters->QuickGraph2DFunctionFunc = text.empty() ? ParameterText() : ParameterText(text);
    }
    // Only the secondary list is rebuilt, so that the variable just chosen as primary drops out of
    // it: choosing y for f(x,y) leaves x there.
    UpdateVarList(ModifyString(*Expression), SecondaryList, true);
    CheckNeeded = true;
}

void TQuickGraphFunctionPage::EditControlChange() {
    if (!Ready || SettingUp)
        return;
    XTable.clear();
    YTable.clear();
    InputChanged();
}

void TQuickGraphFunctionPage::EditStartValueChange() {
    if (!Ready || SettingUp)
        return;
    // The tables go first, and the point count is proposed afterwards from the new range.
    EditControlChange();
    if (AutoPoints)
        OptimizeNumPoints();
}

// The proposal depends on both ends of the range, so a change of either one takes the same path.
void TQuickGraphFunctionPage::EditEndValueChange() {
    EditStartValueChange();
}

void TQuickGraphFunctionPage::BNClickedClearVariable2Button() {
    for (TWindow* control : std::initializer_list<TWindow*>{Secondary, Start2, End2, Points2})
        control->SetWindowText("");
}

// ---- Points proposed for the range ----

int TQuickGraphFunctionPage::ProposedPoints(long double start, long double end) {
    // This is the sum of the magnitudes, not the distance between the ends: -10 to 10 gives 20,
    // and 10 to 20 gives 30.
    const long double span = std::fabs(end) + std::fabs(start);
    long double n = -1;
    // The upper bound belongs to its own band, and the factor falls as the span grows: 20 gives
    // 100, 30 gives 120, 60 gives 120 and 1000 gives 500. Above 2000 the number stays at 500.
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
    // A range cut into 100 steps has 101 points. If no band applied, as for a span of 0, the -1
    // from the start becomes 0.
    return static_cast<int>(std::trunc(n)) + 1;
}

// Stores the ends of the range in the parameters even when one is empty, then replaces the number
// of points if both can be evaluated to real values. In any other case the Points edit keeps its
// text.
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
    // Evaluates one end as an expression. The parser is silent because this runs on changes of the
    // edits, when a text such as "2*" may be unfinished, and its error is cleared so that it does
    // not linger. A value with an imaginary part above 1e-14 in size is turned down.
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
        return std::fabs(result.im) <= 1e-14;
    };
    // The parser is tested first because read uses it without a check of its own.
    if (!parser || !read(qv::tools::Trim(Start->GetText()), start) ||
        !read(qv::tools::Trim(End->GetText()), end))
        return;
    Points->SetText(std::to_string(ProposedPoints(start, end)));
}

// Sets the flag and its box and nothing else; unlike a click on the box it neither proposes points
// nor writes the setting.
void TQuickGraphFunctionPage::SetAutoPointsFlag(bool on) {
    AutoPoints = on;
    AutoPointsBox->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
}

void TQuickGraphFunctionPage::BNClickedAutoPoints() {
    // Flips the member instead of reading the box, so the two must agree beforehand; SetupWindow
    // and SetAutoPointsFlag see to that. Switching off leaves the last proposed number in place.
    AutoPoints = !AutoPoints;
    if (AutoPoints)
        OptimizeNumPoints();
    if (App)
        App->GetSettings().WriteInt("OPTIONS", "QuickGraphAutoPoints", AutoPoints ? 1 : 0);
}

// ---- Chart type ----

void TQuickGraphFunctionPage::Set2DGraphType(int code) {
    // Records the type and moves the radio buttons without touching a graph. A code that
    // chartTypes does not hold leaves the buttons unchecked.
    GraphType = code;
    for (std::size_t i = 0; i < chartTypes.size(); ++i)
        TypeButtons[i]->SetCheck(chartTypes[i].first == code ? BF_CHECKED : BF_UNCHECKED);
}

void TQuickGraphFunctionPage::BNClickedTypeButton(int code) {
    if (Busy)
        return;
    if (UpdateGraph(code)) {
        TellSheet(false);
    } else if (GraphType != code) {
        // The click may have checked the new button already, so a refused type needs the buttons
        // set back to the one in force.
        Set2DGraphType(GraphType);
    }
}

// Tells whether the present graph can be drawn as the given type; without a graph there is nothing
// to object to. A refusal returns false even if there is no App to show the message.
bool TQuickGraphFunctionPage::CheckGraphType(int code) {
    GraphData* graph = GetGraph();
    if (!graph)
        return true;
    const int sets = graph->DataSets.count();
    auto refuse = [this](int textId, const char* count = nullptr) {
        if (App) {
            if (count)
                App->DispMessageBox(this, textId, count, 24628, MB_TASKMODAL | MB_ICONEXCLAMATION);
            else
                App->DispMessageBox(this, textId, 24628, MB_TASKMODAL | MB_ICONEXCLAMATION);
        }
        return false;
    };
    // Data of layout 2 can be drawn only as a plot, area, polar, scatter or line chart.
    if (graph->DataLayout == 2 && code != 1 && code != 5 && code != 9 && code != 13 && code != 14)
        return refuse(24906);
    // A high-low chart takes two data sets; open and close values bring the high-low-open-close
    // and candle charts to four.
    if (code == 6 && sets < 2)
        return refuse(24801);
    if ((code == 7 || code == 8) && sets < 4)
        return refuse(code == 7 ? 25205 : 25206, std::to_string(sets).c_str());
    return true;
}

// Returns true if the type was taken, either applied to the page's graph or, when there is none
// yet, just kept in GraphType. False tells BNClickedTypeButton to check whether its buttons must
// go back.
bool TQuickGraphFunctionPage::UpdateGraph(int code) {
    if (updatingGraph)
        return false;
    updatingGraph = true;
    // Releases updatingGraph on whichever return is taken; left set, it would block later type
    // changes on pages of this class.
    struct Guard {
        ~Guard() { updatingGraph = false; }
    } guard;
    TWorksheetHub* hub = GetHub();
    GraphData* graph = GetGraph();
    if (CheckNeeded || !graph || !hub) {
        if (!graph)
            GraphType = code;
        return !graph;
    }
    TGraphWindow* window = hub->GetGraphWindow();
    // There is nothing to do if the graph already has this type, is the current one, and its
    // window is open or does not exist.
    if (graph->Type == code && graph == hub->GetCurrentGraph() && (!window || window->IsWindow()))
        return false;
    const bool switched = hub->GetCurrentGraph() != graph;
    hub->SetCurrentGraph(graph);
    if (!CheckGraphType(code)) {
        // The hub already holds this graph although nothing was redrawn, so the switch is noted
        // for the next call that gets through.
        if (switched)
            pendingSwitch = true;
        return false;
    }
    graph->Type = code;
    Set2DGraphType(code);
    TGraphsPage* graphs = hub->GetGraphsPage(true);
    // The type is already set at this point; a failed data check only skips the redraw. Without a
    // graphs page the graph is shown unchecked.
    if (!graphs || graphs->DataCheck(graph, true)) {
        graph->AttribsChanged = true;
        hub->ShowGraph(switched || pendingSwitch, true, false, false);
        pendingSwitch = false;
    }
    return true;
}

// ---- Advanced, computing and simulating states ----

void TQuickGraphFunctionPage::HideAdvancedControls(bool hide) {
    for (int id : advancedControls)
        showControl(*this, id, !hide);
}

void TQuickGraphFunctionPage::HideControls(bool computing) {
    // Showing and hiding happen only when the state changes, while the enabling further down is
    // repeated on each call.
    if (computing != lastHidden) {
        lastHidden = computing;
        if (computing) {
            for (int id : inputControls)
                showControl(*this, id, false);
        } else {
            for (int id : basicInputs)
                showControl(*this, id, true);
            // These come back only if the advanced controls were in view, so a computation does
            // not open them.
            for (int id : advancedInputs)
                showControl(*this, id, Advanced);
        }
        ShowGauge(computing);
        Status->Show(computing ? SW_SHOW : SW_HIDE);
        StopButton->Show(computing ? SW_SHOW : SW_HIDE);
    }
    for (int id : {25195, 25170, 25167, 25169, 25168, 25173, 25196})
        enableControl(*this, id, !computing);
    SimulateButton->EnableWindow(!computing && Family);
    StopButton->EnableWindow(computing);
    TellSheet(!computing);
}

// Swaps the Graph button for Stop, Slower and Faster during a simulation and back afterwards. The
// two edit buttons belong to the advanced controls, so they return only when Advanced is set.
void TQuickGraphFunctionPage::HideSimControls(bool simulating) {
    GraphButton->Show(simulating ? SW_HIDE : SW_SHOW);
    StopButton->Show(simulating ? SW_SHOW : SW_HIDE);
    StopButton->EnableWindow(simulating);
    for (int id : {25138, 25158}) {
        enableControl(*this, id, !simulating);
        showControl(*this, id, !simulating && Advanced);
    }
    for (TButton* button : {SlowerButton, FasterButton}) {
        button->EnableWindow(simulating);
        button->Show(simulating ? SW_SHOW : SW_HIDE);
    }
}

// ---- Simulation ----

bool TQuickGraphFunctionPage::SimulateDataComplete() const {
    for (TWindow* control : std::initializer_list<TWindow*>{Expression, Primary, Secondary, Start,
                                                            End, Points, Start2, End2, Points2})
        if (qv::tools::Trim(control->GetWindowText()).empty())
            return false;
    return true;
}

void TQuickGraphFunctionPage::BNClickedSimulate() {
    if (Simulating)
        return;
    TWorksheetHub* hub = GetHub();
    TGraphWindow* window = hub ? hub->GetGraphWindow() : nullptr;
    // A window that reports itself ready overrides the page's own conditions; the refusals below
    // then apply only if the window has been closed.
    const bool ready = window && window->IsSimulationReady();
    auto refuse = [this](int textId) {
        if (App)
            App->DispMessageBox(this, textId, 24628, MB_TASKMODAL | MB_ICONEXCLAMATION);
    };
    // With no family computed, the message depends on whether the inputs are complete: either some
    // are missing, or they are all there.
    if (!Family && !ready)
        return refuse(SimulateDataComplete() ? 24827 : 24644);
    if (!SimulationReady && !ready)
        return refuse(24645);
    if (SimulationGraph && hub && SimulationGraph != hub->GetCurrentGraph() && !ready)
        return refuse(24646);
    if (window && !window->IsWindow())
        return refuse(24648);
    if (!ready)
        return;
    // A stop requested earlier must not end the new run.
    if (App)
        App->SetStopFlag(false);
    // Holds for the length of the RunSimulation call. Slower and Faster act only during that time,
    // and CanClose keeps the page open.
    Simulating = true;
    HideSimControls(true);
    if (!window->RunSimulation() && App)
        App->DispMessageBox(this, 24647, 24628, MB_TASKMODAL | MB_ICONEXCLAMATION);
    HideSimControls(false);
    Simulating = false;
}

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
    // The window object exists but is closed, so it is opened again on this page's graph without
    // asking.
    if (window && !window->IsWindow() && graph && IsValidGraph(graph)) {
        hub->SetCurrentGraph(graph);
        hub->ShowGraphWindow(graph);
    } else if (window && window->IsWindow() && graph && hub->GetCurrentGraph() &&
               hub->GetCurrentGraph() != graph && IsValidGraph(graph)) {
        // The window shows another graph, named in the question; anything but OK leaves it there
        // and opens no setup sheet.
        if (Say(14311, MB_TASKMODAL | MB_ICONQUESTION | MB_OKCANCEL,
                hub->GetCurrentGraph()->Name.c_str()) != IDOK)
            return;
        hub->SetCurrentGraph(graph);
        hub->ShowGraph(true, true, false, false);
    }
    TGraphSetupSheet* setup = hub->GetGraphSetupPropertySheet();
    if (!setup || !setup->IsWindow()) {
        TPoint corner;
        if (TWindow* sheet = GetSheet()) {
            QWidget* frame = sheet->GetHandle() ? sheet->GetHandle()->window() : nullptr;
            QScreen* screen = QGuiApplication::primaryScreen();
            const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
            if (frame) {
                QRect rect = frame->frameGeometry();
                // The setup sheet goes to the right of this one if 415 pixels fit there, or if the
                // left has no room either. On a 1920 wide screen a right edge at 1400 fits (1815);
                // with edges at 1100 and 1700 it does not (2115), so the corner goes to 685.
                if (rect.right() + 415 <= screenWidth || rect.left() < 415)
                    corner = TPoint(rect.right(), rect.top());
                else
                    corner = TPoint(rect.left() - 415, rect.top());
            }
        }
        if (TZentorComLineChild* child = hub->GetFrame())
            child->SetWindowFocus();
        hub->GraphFunctionsSetup(&corner, -1);
        setup = hub->GetGraphSetupPropertySheet();
    }
    // Opening the sheet may have failed, and the page selection below needs it.
    if (!setup || !setup->IsWindow())
        return;
    if (setup->GetCurPageNumber() != TGraphSetupSheet::GetPageNumber(qv::graphsetup::PointsPage))
        setup->SelectPageId(qv::graphsetup::PointsPage);
    // The quick graph is a 2-D graph: its points take no z values.
    if (TGraphDataPage* points = hub->GetGraphDataPage(true))
        points->Hide3DControls(true);
}

// ---- Closing ----

bool TQuickGraphFunctionPage::CanClose() {
    if (Simulating) {
        // The message appears once, on the first attempt to close; later attempts during a
        // simulation are refused silently.
        if (!CloseMessageShown) {
            CloseMessageShown = true;
            Say(14211);
        }
        return false;
    }
    return TQuickGraphPage::CanClose();
}
