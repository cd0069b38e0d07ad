/*
 * Takes a document function of two or more variables and the ranges for its two axes, and places
 * it as a surface or bar plot in one of the document's 3-D graphs. SetupWindow fills the function
 * list first and then restores the stored inputs against that list; GetComputationData stores them
 * again. Clicks on the display options all pass through BNClickedOption, which changes one digit
 * of the type word and hands it to UpdateGraph. A graph request reads both axes, holds their
 * variables under a lock, checks them, picks or creates the target graph, fills it and shows it.
 * Questions and message pumps let other commands run in the middle of a request, so graphs are
 * remembered by number and looked up again afterwards.
 */
#include "tools/quickgraphs/quickgraph3dpage.h"

#include "engine/computationlock.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "graphs/graphwindow.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/static.h"
#include "platform/owl/waitcursor.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/quickids.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/toolgraph.h"
#include "worksheet/functionmanager.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <QScopedValueRollback>

#include <cmath>

namespace {

const TToolPageFrame::TTraits traits = {qv::str::QuickGraphUtility,
                                        19507,
                                        "QuickGraph3DFunctionPrecision",
                                        qv::str::MustStopComputationProcess,
                                        qv::cmd::QuickGraphUtility,
                                        14,
                                        50,
                                        480,
                                        15};

// BNClickedGraphAnswer puts this before the function text to form a graph's name, and
// CheckGraphValues passes it to CloseSetupOnQuickGraph, so both must go on using the same text.
constexpr const char* graphPrefix = "Quick 3D Graph: ";
// The option check boxes by digit of the type word (1 to 6).
constexpr int optionIds[] = {qv::ctl::graphtype::Mesh,        qv::ctl::graphtype::Shaded,
                             qv::ctl::graphtype::Contours,    qv::ctl::graphtype::Zones,
                             qv::ctl::graphtype::HiddenLines, qv::ctl::graphtype::Projection};
constexpr int advancedControls[] = {qv::ctl::EditVariable, qv::ctl::EditFunction,
                                    qv::ctl::quickgraph::NewGraph};

// Shared by all pages of the class.
bool updatingGraph = false;

// Cuts the entry at its first bracket and trims the rest, so "f [x,z]=x+z" gives "f". An entry
// without a bracket comes back whole, apart from the trimming. The result is compared with
// Function::short_name when a graph is filled.
std::string shortNameOf(const std::string& entry) {
    std::size_t bracket = entry.find('[');
    return qv::tools::Trim(bracket == std::string::npos ? entry : entry.substr(0, bracket));
}

} // namespace

// The eight graph type buttons have handlers in this class that end in BNClickedOption. The
// handlers for choosing or typing an expression or a variable, and EditControlChange for the range
// fields, are inherited.
DEFINE_RESPONSE_TABLE1(TQuickGraph3DFunctionPage, TQuickGraphPage)
EV_BN_CLICKED(qv::ctl::graphtype::Bars3D, BNClickedBarTypeRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Surface, BNClickedSurfaceTypeRadioButton),
    EV_BN_CLICKED(qv::ctl::graphtype::Mesh, BNClickedMeshCheckBox),
    EV_BN_CLICKED(qv::ctl::graphtype::Shaded, BNClickedShadedCheckBox),
    EV_BN_CLICKED(qv::ctl::graphtype::Contours, BNClickedContoursCheckBox),
    EV_BN_CLICKED(qv::ctl::graphtype::Zones, BNClickedZonesCheckBox),
    EV_BN_CLICKED(qv::ctl::graphtype::HiddenLines, BNClickedHiddenlinesCheckBox),
    EV_BN_CLICKED(qv::ctl::graphtype::Projection, BNClickedProjectionCheckBox),
    EV_CBN_SELCHANGE(qv::ctl::quickgraph::Expression, CBNExpressionSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::quickgraph::Expression, CBNExpressionEditchange),
    EV_CBN_SETFOCUS(qv::ctl::quickgraph::Expression, CBNExpressionSetfocus),
    EV_CBN_SELCHANGE(qv::ctl::RangeVariable, CBNVariableSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::RangeVariable, CBNVariableEditchange),
    EV_CBN_SELCHANGE(qv::ctl::quickgraph::SecondVariable, EditControlChange),
    EV_CBN_EDITCHANGE(qv::ctl::quickgraph::SecondVariable, EditControlChange),
    EV_EN_CHANGE(qv::ctl::RangeStart, EditControlChange),
    EV_EN_CHANGE(qv::ctl::RangeEnd, EditControlChange),
    EV_EN_CHANGE(qv::ctl::RangePoints, EditControlChange),
    EV_EN_CHANGE(qv::ctl::quickgraph::SecondStart, EditControlChange),
    EV_EN_CHANGE(qv::ctl::quickgraph::SecondEnd, EditControlChange),
    EV_EN_CHANGE(qv::ctl::quickgraph::SecondCount, EditControlChange), END_RESPONSE_TABLE;

TQuickGraph3DFunctionPage::TQuickGraph3DFunctionPage(TPropertySheet* sheet, TWorksheetHub* hub,
                                                     TResId dialogId, const char* title,
                                                     TResId pageId, TModule* module,
                                                     const char* function)
    : TQuickGraphPage(sheet, hub, dialogId, title, pageId, module, function, traits),
      BarButton(new TRadioButton(this, qv::ctl::graphtype::Bars3D)),
      SurfaceButton(new TRadioButton(this, qv::ctl::graphtype::Surface)) {
    // OptionBoxes[digit - 1] must be the box for that digit of the type word, so the order of
    // optionIds matters: index 0 is digit 1 (mesh) and index 5 is digit 6 (projection).
    for (int i = 0; i < 6; ++i)
        OptionBoxes[i] = new TCheckBox(this, optionIds[i]);
}

// ---- Set-up and the document's values ----

void TQuickGraph3DFunctionPage::SetupWindow() {
    TQuickGraphPage::SetupWindow();
    // The index -1 fills the list without selecting an entry. The list has to be there before
    // SelectInitialFunction or SetComputationData runs, because the latter looks the stored
    // expression up in it.
    UpdateFunComboBox(-1, false);
    Parser* parser = GetParser();
    if (InitialFunction && parser && parser->is_function(0))
        SelectInitialFunction();
    else if (!InitialFunction)
        UpdateFunComboBox(0, true);
    if (Expression->GetCount() == 0) {
        // Restarts the count that CBNExpressionSetfocus uses, so that the question asked here does
        // not come up again as soon as the empty list gets the focus.
        FocusCount = 0;
        if (Say(qv::str::Create3dGraphMust, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO) == IDYES)
            BNClickedEditFunctions();
    }
    SetComputationData();
    ShowAdvancedState();
    // Cleared last, because CBNExpressionSetfocus ignores focus changes while this flag is set.
    SettingUp = false;
}

void TQuickGraph3DFunctionPage::GetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    StoreInputs(*parameters);
    // SetComputationData reads a stored word of 2 as "never set" and replaces it with the
    // defaults; other words come back unchanged.
    parameters->SetQuickGraph3DGraphType(Type3D);
}

TQuickGraphPage::TStoredInputs
TQuickGraph3DFunctionPage::StoredInputs(ToolParameters& parameters) const {
    ToolParameters& p = parameters;
    // The structure is filled by position, so the order here decides which field plays which part:
    // function, then the primary variable with its range, then the secondary one with its range,
    // then the graph name. The entries are addresses inside the parameters object and must not
    // outlive it.
    return {&p.QuickGraph3DFunctionFunc, &p.QuickGraph3DFunctionVar, &p.QuickGraph3DFunctionXo,
            &p.QuickGraph3DFunctionXn,   &p.QuickGraph3DFunctionIn,  &p.QuickGraph3DFunctionVar2,
            &p.QuickGraph3DFunctionXo2,  &p.QuickGraph3DFunctionXn2, &p.QuickGraph3DFunctionIn2,
            &p.QuickGraph3DGraphName};
}

void TQuickGraph3DFunctionPage::SetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    auto entryOf = [](TComboBox& combo, const std::string& text) {
        return ExactEntry(combo, text);
    };
    // A page opened for a given function keeps the function and variables already selected; its
    // ranges and graph type are still restored below.
    if (!InitialFunction) {
        const ParameterText& stored = parameters->QuickGraph3DFunctionFunc;
        std::string expression;
        // A stored expression wins even if it is no longer in the list. With nothing stored, the
        // first list entry is used, and with an empty list the field is left alone.
        if (stored && !stored->empty())
            expression = *stored;
        else if (Expression->GetCount() > 0)
            expression = Expression->GetString(0);
        if (!expression.empty()) {
            Expression->SetSelIndex(entryOf(*Expression, expression));
            // The text is set after the index, so the field ends up showing the expression even
            // when ExactEntry found no entry for it.
            Expression->SetText(expression);
            UpdateVarList(
                qv::tools::ModifyString(expression, entryOf(*Expression, expression) >= 0),
                BothLists);
        }
        // Runs after UpdateVarList, which fills the two lists searched here.
        for (auto [combo, value] : {std::pair{Primary, &parameters->QuickGraph3DFunctionVar},
                                    std::pair{Secondary, &parameters->QuickGraph3DFunctionVar2}}) {
            if (*value) {
                int entry = entryOf(*combo, **value);
                // A stored name is kept if the list has it or if the list is empty and cannot
                // contradict it. Otherwise the first entry replaces it: with a and b listed, a
                // stored c becomes a.
                if (entry >= 0 || combo->GetCount() == 0) {
                    combo->SetSelIndex(entry);
                    combo->SetText(**value);
                } else {
                    combo->SetSelIndex(0);
                    combo->SetText(combo->GetString(0));
                }
            } else if (combo->GetCount() > 0 && qv::tools::Trim(combo->GetText()).empty()) {
                combo->SetSelIndex(0);
                combo->SetText(combo->GetString(0));
            }
        }
    }
    RestoreRanges(*parameters);
    unsigned long word = parameters->QuickGraph3DGraphType;
    if (word == 2) {
        // 2 stands for a word that was never set.
        word = 0;
        GraphData::SetDefault3DAttributes(word);
    }
    Set3DGraphType(word);
    // Covers a function that is selected while no primary variable is, for instance when the block
    // above was skipped for an initial function.
    if (!qv::tools::Trim(Expression->GetText()).empty() &&
        qv::tools::Trim(Primary->GetText()).empty())
        UpdateVarList(ModifyString(*Expression), BothLists);
    // Must follow RestoreRanges, so that 25 points go only into fields that are still blank.
    for (TEdit* edit : {Points, Points2})
        if (qv::tools::Trim(edit->GetText()).empty())
            edit->SetText("25");
}

TQuickGraphPage* TQuickGraph3DFunctionPage::Sibling() const {
    // The result is null without a hub, without such a page, or if the page is not a
    // TQuickGraphPage.
    return GetHub() ? dynamic_cast<TQuickGraphPage*>(GetHub()->GetQuickGraphFunctionPage(true))
                    : nullptr;
}

void TQuickGraph3DFunctionPage::HideAdvancedControls(bool hide) {
    // A control that the dialog does not have is skipped.
    for (int id : advancedControls)
        if (QWidget* widget = GetDlgItem(id))
            widget->setVisible(!hide);
}

// ---- The expression and the variable lists ----

void TQuickGraph3DFunctionPage::UpdateFunComboBox(int select, bool refresh) {
    Parser* parser = GetParser();
    Expression->ClearList();
    // Parser indices are tried upwards from 0 until is_function fails. Functions of fewer than two
    // variables are left out, so a list index is not a parser index: with 1, 2 and 3 variables at
    // parser indices 0, 1 and 2, list entry 0 is parser function 1. BNClickedGraphAnswer therefore
    // finds the function by its text.
    for (int k = 0; parser && parser->is_function(k); ++k)
        if (parser->get_num_func_vars(k) >= 2)
            if (const std::string* text = parser->get_func_str(k))
                Expression->AddString(text->c_str());
    // An index out of range, such as the -1 from SetupWindow, leaves the list filled and nothing
    // selected.
    if (select < 0 || select >= Expression->GetCount())
        return;
    Expression->SetSelIndex(select);
    Expression->SetText(Expression->GetString(select));
    if (!refresh)
        return;
    ClearErrors();
    UpdateVarList(ModifyString(*Expression), BothLists);
    for (TEdit* edit : {Points, Points2})
        if (qv::tools::Trim(edit->GetText()).empty())
            edit->SetText("25");
}

void TQuickGraph3DFunctionPage::UpdateVarList(const std::string& text, TVarType which) {
    if (which != ZList)
        OfferVariables(*Primary, text);
    // Read after the primary list was refreshed, because that may change the name; the secondary
    // list is then offered with this name as its extra argument.
    const std::string x = qv::tools::Trim(Primary->GetText());
    // When only the secondary list is asked for, the primary variable is stored at once. A blank
    // name is stored as an empty ParameterText, which SetComputationData treats as no stored
    // value.
    if (ToolParameters* parameters = GetParameters(); parameters && which == ZList)
        parameters->QuickGraph3DFunctionVar = x.empty() ? ParameterText() : ParameterText(x);
    if (which != XList)
        OfferVariables(*Secondary, text, x);
}

void TQuickGraph3DFunctionPage::ClearAnswer() {
    if (GetHub())
        GetHub()->SetDocumentModified();
    TQuickGraphPage::ClearAnswer();
}

void TQuickGraph3DFunctionPage::CBNExpressionSetfocus() {
    if (Busy || SettingUp)
        return;
    // With an empty list, the first two focus changes are merely counted and the third one asks.
    // After a Yes the count restarts at 1, so the question returns one focus change sooner than
    // after a No.
    if (FocusCount >= 2 && Expression->GetCount() == 0) {
        FocusCount = 0;
        if (Say(qv::str::Create3dGraphMust, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO) == IDYES) {
            BNClickedEditFunctions();
            FocusCount = 1;
        }
    } else {
        ++FocusCount;
    }
}

void TQuickGraph3DFunctionPage::DropComputedValues() {
    // Nothing is cleared here; the document is just marked as modified.
    if (GetHub())
        GetHub()->SetDocumentModified();
}

// ---- Display options ----

void TQuickGraph3DFunctionPage::Set3DGraphType(unsigned long word) {
    // Keeps Type3D and the buttons in step. Digits 1 to 6 set the check boxes; digit 7 is 1 for
    // bars, and any other value there selects the surface button.
    Type3D = word;
    for (int digit = 1; digit <= 6; ++digit)
        OptionBoxes[digit - 1]->SetCheck(GraphData::Get3DTypeBit(word, digit) ? BF_CHECKED
                                                                              : BF_UNCHECKED);
    const bool bar = GraphData::Get3DTypeBit(word, 7) == 1;
    BarButton->SetCheck(bar ? BF_CHECKED : BF_UNCHECKED);
    SurfaceButton->SetCheck(bar ? BF_UNCHECKED : BF_CHECKED);
}

// A positive digit names a check box, -1 means bars and -2 means surface. The zones box passes 4,
// so digit 4 takes the state of OptionBoxes[3]; -1 writes 1 into digit 7 and -2 writes 0. Clicks
// during a graph request are ignored.
void TQuickGraph3DFunctionPage::BNClickedOption(int digit) {
    if (Busy)
        return;
    // The change is made on a copy. Type3D itself is assigned in KeepGraphType and Set3DGraphType,
    // not here.
    unsigned long word = Type3D;
    if (digit > 0)
        GraphData::Set3DTypeBit(word, digit,
                                OptionBoxes[digit - 1]->GetCheck() == BF_CHECKED ? 1 : 0);
    else
        GraphData::Set3DTypeBit(word, 7, digit == -1 ? 1 : 0);
    TWaitCursor wait;
    bool noPendingSwitch = false; // the 3-D page draws its graph at once
    if (UpdateGraph(word, true, updatingGraph, noPendingSwitch))
        TellSheet(false);
    if (GetHub())
        GetHub()->SetDocumentModified();
}

bool TQuickGraph3DFunctionPage::GraphHasType(const GraphData& graph, unsigned long type) const {
    return graph.Type3D == type;
}

void TQuickGraph3DFunctionPage::ApplyGraphType(GraphData& graph, unsigned long type) {
    // The graph and the page get the same word, so the buttons describe the graph that was
    // changed.
    graph.Type3D = type;
    Set3DGraphType(type);
}

// ---- The graph request ----

bool TQuickGraph3DFunctionPage::ReadAxis(int which, const std::string& name,
                                         qv::tools::ComputationVariable& variable) {
    TEdit& startEdit = which == 1 ? *Start : *Start2;
    TEdit& endEdit = which == 1 ? *End : *End2;
    TEdit& countEdit = which == 1 ? *Points : *Points2;
    long double start = 0, end = 0, count = 0;
    // If the end lies below the start, the two texts are exchanged and the fields read again, so
    // the user sees the order that is used. A start of 5 and an end of 1 become 1 and 5, and the
    // second pass leaves the loop. Equal limits are accepted here. A field that is refused ends
    // the method with the variable unassigned.
    for (;;) {
        if (!GetComputationLimit(startEdit, start, true) ||
            !GetComputationLimit(endEdit, end, true) ||
            !GetComputationLimit(countEdit, count, true))
            return false;
        if (end >= start)
            break;
        std::string low = startEdit.GetText();
        startEdit.SetText(endEdit.GetText());
        endEdit.SetText(low);
    }
    return AssignStepRange(variable, {name, start, end, count});
}

bool TQuickGraph3DFunctionPage::GetAndCheckGraphParameters(const std::string& function,
                                                           const std::string& name, int which) {
    // True means the range was refused, the opposite sense to CheckGraphValues and ReadAxis.
    return RefuseAxisRange(function, name, which, 0);
}

bool TQuickGraph3DFunctionPage::CheckGraphValues(int index, const std::string& x,
                                                 const std::string& z) {
    Parser* parser = GetParser();
    const std::string* fullName = parser ? parser->get_func_name(index) : nullptr;
    // The button stays disabled on every return from here; the end of BNClickedGraphAnswer enables
    // it again.
    GraphButton->EnableWindow(false);
    if (!fullName || !XVariable.Get() || !ZVariable.Get()) {
        Say(qv::str::NotYetDefinedFunction);
        Expression->SetFocus();
        return false;
    }
    // The run's own checks and trial recording read the variables its lock holds: open to
    // it for them; nothing lets messages run in them until a refusal, which ends the run.
    std::optional<qv::engine::ComputationLock::Opened> open;
    if (RunLock)
        open.emplace(*RunLock);
    // The second axis is not checked once the first is refused.
    if (GetAndCheckGraphParameters(*fullName, x, 1) || GetAndCheckGraphParameters(*fullName, z, 2))
        return false;
    // One variable cannot run along both axes. This is tested after the ranges, so a range refusal
    // is reported first.
    if (x == z) {
        Say(qv::str::PrimarySecondaryVariablesEqual);
        return false;
    }
    // The lock is closed again around CloseSetupOnQuickGraph and reopened for the trial recording.
    open.reset();
    CloseSetupOnQuickGraph(graphPrefix);
    if (RunLock)
        open.emplace(*RunLock);
    qv::tools::RecordedEquation trial;
    // Recording is tried just for its result, and the equation is deleted at once whether it
    // worked or not. A failure does not end the request by itself: TakeRecordingError decides.
    bool recorded = trial.Record(*parser, *fullName, index);
    trial.Delete();
    open.reset();
    bool passed = true;
    if (!recorded)
        passed = TakeRecordingError(*parser, x, &z);
    // Messages are pumped only after the lock is closed again, so that commands run here find both
    // variables held.
    PumpWaitingMessages();
    return passed;
}

void TQuickGraph3DFunctionPage::BNClickedGraphAnswer() {
    std::optional<GraphAnswerStart> begun = StartGraphAnswer();
    if (!begun)
        return;
    TWaitCursor wait;
    auto& [parser, hub, x, z, functionText] = *begun;
    Busy = true;
    ClearErrors();
    // Stays -1 until the text is matched to a function. The tests below run in order, so the axes
    // are read only once a function and both variables are known, and code reached without
    // PageStop can rely on the index.
    int index = -1;
    const unsigned question = MB_TASKMODAL | MB_ICONQUESTION;
    if (Expression->GetCount() == 0) {
        FocusCount = 0;
        if (Say(qv::str::Create3dGraphMust, question | MB_YESNO) == IDYES)
            BNClickedEditFunctions();
        PageStop = true;
    } else if (functionText.empty() || (index = GetFunctionIndex(functionText)) < 0) {
        // A text that names no function of the document cannot be graphed in 3-D.
        Say(qv::str::SelectFunctionGraphDrop, question | MB_OK);
        PageStop = true;
    } else if (!x) {
        Say(qv::str::NotIdentifiedSelectedX, question | MB_OK);
        PageStop = true;
    } else if (!z) {
        Say(qv::str::NotIdentifiedSelectedZ, question | MB_OK);
        PageStop = true;
    } else if (!ReadAxis(1, *x, XVariable) || !ReadAxis(2, *z, ZVariable)) {
        PageStop = true;
    }
    // From here to the end of the run (or the build, which steps the graph's own copies)
    // both variables are held: no command run in a pump or question meanwhile assigns or
    // deletes them, so the end gives back exactly what the run took.
    qv::engine::ComputationLock lock(*parser);
    // Lets CheckGraphValues open this run's lock. Being declared after the lock, it is undone
    // first, so RunLock does not keep the address of a destroyed local.
    const QScopedValueRollback held(RunLock, &lock);
    if (!PageStop) {
        lock.Variable(*x);
        lock.Variable(*z);
    }
    ForeignBuildErrorsAside ownErrorsOnly(*this);
    auto giveBackVariables = [&] {
        // The lock is released before the variables are reset, since a held variable cannot be
        // given back. A request that reaches the build calls this twice, before the build and at
        // the end, so each step has to bear repetition.
        ownErrorsOnly.End();
        lock.Release();
        ResetVariable(ZVariable);
        ResetVariable(XVariable);
    };
    // CheckNeeded is cleared further down, after the check has passed, so a refused check is made
    // again on the next request.
    if (!PageStop && CheckNeeded && !CheckGraphValues(index, *x, *z))
        PageStop = true;

    if (!PageStop) {
        // Changes since the last request.
        CheckNeeded = false;
        const std::optional<std::string> previousFunction = LastFunction;
        // Compared before LastFunction is overwritten. The first request has no earlier function
        // and so does not count as a change.
        const bool functionChanged = LastFunction && *LastFunction != functionText;
        LastFunction = functionText;
        const bool xChanged = LastPrimary && *LastPrimary != *x;
        LastPrimary = *x;
        LastSecondary = *z;

        // Graph name.
        std::string nameText = functionText;
        // Text over 75 characters gives way to the full name, and a full name over 75 to the short
        // name. The prefix is not counted.
        if (nameText.size() > 75) {
            if (const std::string* fullName = parser->get_func_name(index))
                nameText = *fullName;
            if (nameText.size() > 75)
                if (const std::string* shortName = parser->get_func_short_name(index))
                    nameText = *shortName;
        }
        std::string graphName = graphPrefix + nameText;
        if (TZentorClient* client = App ? App->GetClient() : nullptr)
            client->setComLineWindowFocus(hub);

        // Choice of the target graph.
        GraphData* sameName = FindGraphNamed(graphName);
        GraphData* pageGraph = FindGraphNamed(GraphName);
        GraphData* current = hub->GetCurrentGraph();
        GraphData* keepName = nullptr;
        const bool newNeeded = !current && !sameName && !pageGraph;
        // The page's graph already carries this name and merely is not the current one, so there
        // is nothing to ask about.
        const bool unchanged = !functionChanged && !xChanged && current && pageGraph && sameName &&
                               pageGraph == sameName && current != pageGraph;
        const bool ask = !unchanged && current &&
                         ((pageGraph && pageGraph != current) || (!pageGraph && !sameName));
        const bool current2D = ask && current->GetGraphType() == 1;
        bool created = false;
        bool cancelled = false;
        if (NewGraphRequested || !pageGraph || functionChanged || current2D) {
            // Yes is the starting answer, so cases that skip the question create a graph. That
            // holds for a first graph, an explicit request, a current graph of type 1, and a lost
            // page graph when another graph already has the name.
            int answer = IDYES;
            // Numbers are taken before the question because the pointers may not survive it.
            const unsigned long numbers[] = {NumberOf(current), NumberOf(pageGraph),
                                             NumberOf(sameName)};
            if (!newNeeded && !NewGraphRequested && !current2D && (functionChanged || ask))
                answer = Say(ask ? qv::str::WouldLikeGraphData : qv::str::GraphFunctionChangedGraph,
                             question | MB_YESNOCANCEL);
            // The question let other commands run: the graphs may have been deleted.
            current = FindGraphNumbered(numbers[0]);
            pageGraph = FindGraphNumbered(numbers[1]);
            sameName = FindGraphNumbered(numbers[2]);
            if (answer == IDCANCEL) {
                // Puts the earlier function back, so the next request still sees a change: after
                // f, a cancelled g asks again.
                if (functionChanged)
                    LastFunction = previousFunction;
                cancelled = true;
            } else if (answer == IDYES || NewGraphRequested) {
                if (AppendNewGraph(graphName)) {
                    hub->GetCurrentGraph()->Type3D = Type3D;
                    created = true;
                }
            } else if (current) {
                // A No reuses the current graph under its present name.
                keepName = current;
            } else if (pageGraph) {
                hub->SetCurrentGraph(pageGraph);
                keepName = sameName;
            }
        } else {
            if (sameName && sameName != current)
                hub->SetCurrentGraph(sameName);
            // If no graph has the name, this is null and the current graph is renamed below.
            keepName = sameName;
        }
        GraphData* target = cancelled ? nullptr : hub->GetCurrentGraph();
        if (!cancelled && !target && AppendNewGraph(graphName)) {
            // No graph can take the function: a new one does.
            target = hub->GetCurrentGraph();
            target->Type3D = Type3D;
            created = true;
        }
        if (target) {
            // Function and variables.
            const std::string* fullName = parser->get_func_name(index);
            const std::string* body = parser->get_func_value(index);
            const int selected = Expression->GetSelIndex();
            const std::string selectedShort =
                selected >= 0 ? shortNameOf(Expression->GetString(selected)) : std::string();
            bool found = false;
            // An exact match needs no change. A match by short name means the definition was
            // edited, so the object is replaced in the same slot, which keeps its position among
            // the graph's functions. The first match ends the search, and empty slots are passed
            // over.
            for (int slot = 0; slot <= target->Functions.maxfullindex() && !found; ++slot) {
                Function* function = target->Functions.items[slot];
                if (!function)
                    continue;
                if (function->GetFuncFullNameAndValue() == functionText) {
                    found = true;
                } else if (!selectedShort.empty() && function->short_name == selectedShort &&
                           fullName && body) {
                    delete target->Functions.items[slot];
                    target->Functions.items[slot] = new Function(*fullName, *body);
                    found = true;
                }
            }
            if (!found && fullName && body) {
                // A function unknown to the graph replaces its whole list rather than joining it.
                target->Functions.flush();
                target->Functions.add(new Function(*fullName, *body));
                target->IncrementLabelSets(target->Functions.filled);
            }
            // The graph must be given the axis variables before giveBackVariables resets the
            // page's own.
            target->SetXAxisVar(XVariable.Get());
            target->SetZAxisVar(ZVariable.Get());
            target->FuncsChanged = true;

            // Titles and type.
            std::string names;
            target->AddDefaultTitleString(names);
            // Titles, footer and header that are already marked as set are left as they are.
            if (!target->YAxisTitleSet)
                target->SetYAxisTitle(names.c_str(), false);
            if (!target->FooterSet)
                target->SetFooter(names.c_str(), false);
            if (!target->HeaderSet)
                target->SetHeader(graphName.c_str(), false);
            target->Type3D = Type3D;

            // Naming.
            if (!keepName) {
                // A new graph, or a reused one whose new name is taken by another graph, gets a
                // unique variant, written back into graphName. GraphName then records the name
                // that the next request searches for.
                if (created || !hub->IsUniqueGraphName(graphName.c_str(), target))
                    hub->GetUniqueGraphName(graphName);
                target->SetName(graphName.c_str());
                if (!target->XAxisTitleSet)
                    target->SetXAxisTitle(x->c_str(), false);
                GraphName = graphName;
            } else {
                GraphName = keepName->Name;
            }
            PageGraphNumber = 0;

            // Show.
            TGraphsPage* graphs = hub->GetGraphsPage(true);
            const unsigned long built = target->Number;
            // The pages of an open Graph Setup check the graph before it is built, and refuse
            // a variable that a computation holds: the page's own hold ends first.
            giveBackVariables();
            // Without a graphs page there is no data check, and accepting the data type is enough.
            // After a refusal the graph stays filled but is not shown.
            const bool accepted =
                hub->SetGraphDataType(target) && (!graphs || graphs->DataCheck(target, true));
            // A check that asked let other commands run: the graph may be gone.
            target = FindGraphNumbered(built);
            if (accepted && target) {
                target->AttribsChanged = true;
                hub->ShowGraph(true, true, false, false);
                qv::tools::StepSheetsAside(*hub);
                // The build let commands run: the graph may be gone.
                if (GraphData* shown = FindGraphNumbered(built))
                    ReportGraphErrors(*shown, false);
            }
        }
    }

    // The end, in every case.
    giveBackVariables();
    // Refusals and a cancelled question come through here too, since nothing returns early once
    // StartGraphAnswer has succeeded.
    MarkComputationOver();
    GraphButton->EnableWindow(true);
}
