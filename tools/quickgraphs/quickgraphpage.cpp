/*
 * Common behaviour of two graph pages that turn an expression and two ranged variables into a
 * graph of the document. Edits and list choices drop what was computed, set CheckNeeded and tell
 * the sheet; Apply then stores the inputs and starts the derived page's build if a check is still
 * needed. A build begins with StartGraphAnswer, which clears Ready so that the input handlers
 * stand still, and then works with the range checks, the graph lookup and AppendNewGraph. Engine
 * errors are collected in the page's list box, which the hub's links offer to the graph window
 * only while the page is active and not set aside.
 */
#include "tools/quickgraphs/quickgraphpage.h"

#include "engine/graphdata.h"
#include "engine/parser.h"
#include "graphs/graphwindow.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/commonids.h"
#include "resources/quickids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/toolgraph.h"
#include "worksheet/companiondialog.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/quickgraphsheet.h"
#include "worksheet/variablemanager.h"
#include "worksheet/worksheethub.h"

#include <cmath>

// BNClickedGraphAnswer is pure virtual in this class, so its entry leads from the shared table to
// the build of whichever page is derived from it.
DEFINE_RESPONSE_TABLE1(TQuickGraphPage, TToolPageFrame)
EV_BN_CLICKED(qv::ctl::quickgraph::NewGraph, BNClickedNewGraph),
    EV_BN_CLICKED(qv::ctl::Stop, BNClickedStop),
    EV_BN_CLICKED(qv::ctl::Advanced, BNClickedAdvanced),
    EV_BN_CLICKED(qv::ctl::EditVariable, BNClickedEditVariables),
    EV_BN_CLICKED(qv::ctl::FunctionLibrary, BNClickedInsertFunction),
    EV_BN_CLICKED(qv::ctl::GraphFunction, BNClickedGraphAnswer), END_RESPONSE_TABLE;

// Each control is created with this page as its parent, and OWL deletes child windows together
// with their parent, which is why the destructor frees none of them.
TQuickGraphPage::TQuickGraphPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId,
                                 const char* title, TResId pageId, TModule* module,
                                 const char* function, const TTraits& traits)
    : TToolPageFrame(sheet, hub, dialogId, title, pageId, module, function, traits),
      Expression(new TComboBox(this, qv::ctl::quickgraph::Expression)),
      Primary(new TComboBox(this, qv::ctl::RangeVariable)),
      Start(new TEdit(this, qv::ctl::RangeStart)), End(new TEdit(this, qv::ctl::RangeEnd)),
      Points(new TEdit(this, qv::ctl::RangePoints)),
      Secondary(new TComboBox(this, qv::ctl::quickgraph::SecondVariable)),
      Start2(new TEdit(this, qv::ctl::quickgraph::SecondStart)),
      End2(new TEdit(this, qv::ctl::quickgraph::SecondEnd)),
      Points2(new TEdit(this, qv::ctl::quickgraph::SecondCount)),
      AdvancedBox(new TCheckBox(this, qv::ctl::Advanced)),
      ErrorList(new TListBox(this, qv::ctl::GraphErrors)),
      Status(new TStatic(this, qv::ctl::StatusText)),
      GraphButton(new TButton(this, qv::ctl::GraphFunction)),
      StopButton(new TButton(this, qv::ctl::Stop)) {
    Advanced = StoredAdvanced("QuickGraphFunctionAdvanced");
}

TQuickGraphPage::~TQuickGraphPage() {
    // The hub's links may still point to this page as an error list. Without this call that
    // pointer would outlive the page.
    RegisterErrorList(false);
}

void TQuickGraphPage::SetupWindow() {
    TToolPageFrame::SetupWindow();
    // These pages format their values in the document's answer format and have no
    // precision control of their own.
    PrecisionUpDown->Show(SW_HIDE);
    StopButton->Show(SW_HIDE);
    StopButton->EnableWindow(false);
    ShowGauge(false);
    Status->Show(SW_HIDE);
    GraphButton->EnableWindow(true);
}

// ---- The page within its sheet ----

void TQuickGraphPage::RegisterErrorList(bool on) {
    // The request is remembered before the aside flag masks it. If the page becomes active while
    // the list is aside, ErrorListOffered is true but nothing is published;
    // SetErrorListAside(false) later repeats the call with true and the list appears in the links.
    ErrorListOffered = on;
    on = on && !ErrorListAside;
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return;
    // This is a local copy, and slot refers into it, so a change reaches the hub only through
    // SetGraphSetupLinks at the end.
    TGraphSetupLinks links = hub->GetGraphSetupLinks();
    TGraphErrorList*& slot =
        GetPageId() == qv::page::QuickGraph2D ? links.QuickGraph2D : links.QuickGraph3D;
    // A page withdraws only its own entry. If the slot holds something else, the function returns
    // without writing the links back.
    if (on)
        slot = this;
    else if (slot == this)
        slot = nullptr;
    else
        return;
    hub->SetGraphSetupLinks(std::move(links));
}

void TQuickGraphPage::SetErrorListAside(bool aside) {
    ErrorListAside = aside;
    // Repeating the last request under the new flag either withdraws the list or restores it, and
    // a page that was left in the meantime stays withdrawn.
    RegisterErrorList(ErrorListOffered);
}

int TQuickGraphPage::SetActive(TNotify& notify) {
    // The sibling page's dialogs stay open: the frame's own is skipped.
    int result = TToolPage::SetActive(notify);
    if (App)
        App->CloseErrorDialog();
    RegisterErrorList(true);
    return result;
}

bool TQuickGraphPage::KillActive(TNotify& notify) {
    RegisterErrorList(false);
    return TToolPageFrame::KillActive(notify);
}

int TQuickGraphPage::Apply(TNotify& notify) {
    int result = TToolPageFrame::Apply(notify);
    // The inputs are stored before the decision to build, so they reach the document even when no
    // graph is drawn.
    GetComputationData();
    auto* sheet = dynamic_cast<TUtilitySheet*>(GetSheet());
    bool current = sheet && sheet->GetCurPageNumber() == sheet->GetPageNumber(GetPageId());
    // A build starts only for the sheet's current page, only when something changed since the last
    // check, and not while the sheet closes by OK. If the sheet is not a TUtilitySheet, current is
    // false and nothing is built.
    if (CheckNeeded && !ClosingByOK && current)
        BNClickedGraphAnswer();
    return result;
}

void TQuickGraphPage::ReloadFunctionList() {
    // The variable lists are not refreshed while Busy is set, even if the reload asks for it; the
    // expression list is refilled either way.
    ReloadKeepingChoice(*Expression, [this](int select, bool refresh) {
        UpdateFunComboBox(select, refresh && !Busy);
    });
}

// ---- The error list ----

void TQuickGraphPage::AddError(const char* text) {
    if (!text)
        return;
    // The test comes before the insertion, so a list of 101 entries falls to 100 and returns to
    // 101.
    if (ErrorList->GetCount() > 100)
        ErrorList->DeleteString(0);
    ErrorList->AddString(text);
    if (App)
        App->WidenListBoxHScroll(*ErrorList, text);
}

void TQuickGraphPage::ClearErrors() {
    ErrorList->ClearList();
    if (App)
        App->SetListBoxHScrollWidth(*ErrorList);
}

// False covers two cases: the event was ignored, or the text matched an entry and choose has
// already done the work. Only true leaves the caller something to do for free text.
bool TQuickGraphPage::EntryTyped(TComboBox& combo, void (TQuickGraphPage::*choose)()) {
    if (!Ready || SettingUp)
        return false;
    std::string text = qv::tools::Trim(combo.GetText());
    if (int entry = ExactEntry(combo, text); entry >= 0) {
        // Windows sends no selection-change notification for a selection made by the program, so
        // the handler has to be called explicitly after it.
        combo.SetSelIndex(entry);
        (this->*choose)();
        return false;
    }
    ClearAnswer();
    CheckNeeded = true;
    return true;
}

void TQuickGraphPage::CBNVariableEditchange() {
    EntryTyped(*Primary, &TQuickGraphPage::CBNVariableSelchange);
}

void TQuickGraphPage::CBNExpressionEditchange() {
    // Free text that matches no entry can still contain variables, so both lists are rebuilt from
    // it. For a matched entry CBNExpressionSelchange has done this already.
    if (EntryTyped(*Expression, &TQuickGraphPage::CBNExpressionSelchange))
        UpdateVarList(ModifyString(*Expression), BothLists);
}

void TQuickGraphPage::CBNExpressionSelchange() {
    if (!Ready || SettingUp)
        return;
    ShowChosenFunction();
    if (int selected = Expression->GetSelIndex(); selected >= 0) {
        ClearAnswer();
        // When a combo box reports a selection change, its edit field can still hold the previous
        // text. Setting the entry here makes ModifyString and later readers of the field see the
        // new choice.
        Expression->SetText(Expression->GetString(selected));
        UpdateVarList(ModifyString(*Expression), BothLists);
        ExpressionChosen();
    }
    CheckNeeded = true;
}

void TQuickGraphPage::CBNVariableSelchange() {
    if (!Ready || SettingUp)
        return;
    ClearAnswer();
    if (ToolParameters* parameters = GetParameters()) {
        std::string text = qv::tools::Trim(Expression->GetText());
        *StoredInputs(*parameters)[StoredExpression] =
            text.empty() ? ParameterText() : ParameterText(text);
    }
    // Only the secondary list is rebuilt, since refilling the primary one would disturb the choice
    // that was just made in it.
    UpdateVarList(ModifyString(*Expression), SecondaryList);
    CheckNeeded = true;
}

void TQuickGraphPage::EditControlChange() {
    if (!Ready || SettingUp)
        return;
    // Unlike the expression and variable handlers, this path does not call ClearAnswer: it drops
    // the computed values and marks the page as changed, without emptying the error list here.
    DropComputedValues();
    InputChanged();
}

void TQuickGraphPage::StoreInputs(ToolParameters& parameters) {
    const TStoredInputs stored = StoredInputs(parameters);
    // The order must follow TStoredInput from StoredExpression to StoredPoints2, because one index
    // serves both arrays: index 2 pairs Start with StoredStart, index 8 pairs Points2 with
    // StoredPoints2. A new enumerator in that range needs its control at the same place here. The
    // graph name has no control and is stored separately.
    TWindow* const inputs[] = {Expression, Primary, Start, End,    Points,
                               Secondary,  Start2,  End2,  Points2};
    for (std::size_t i = 0; i < std::size(inputs); ++i)
        *stored[i] = TrimmedText(*inputs[i]);
    *stored[StoredGraphName] = GraphName.empty() ? ParameterText() : ParameterText(GraphName);
}

void TQuickGraphPage::RestoreRanges(ToolParameters& parameters) {
    const TStoredInputs stored = StoredInputs(parameters);
    // A value that the document does not hold leaves the edit as it is, so defaults already in the
    // fields survive. The three combo boxes are not restored here.
    for (auto [edit, value] :
         {std::pair{Start, stored[StoredStart]}, std::pair{End, stored[StoredEnd]},
          std::pair{Points, stored[StoredPoints]}, std::pair{Start2, stored[StoredStart2]},
          std::pair{End2, stored[StoredEnd2]}, std::pair{Points2, stored[StoredPoints2]}})
        if (*value)
            edit->SetText(**value);
    if (const ParameterText& name = *stored[StoredGraphName])
        GraphName = *name;
}

// InitialFunction must hold a name when this is called, as it is dereferenced unchecked. The
// comparison is by prefix: "f" matches "f(x)" and "fg(x)" alike, and each match is passed on in
// list order.
void TQuickGraphPage::SelectInitialFunction() {
    for (int i = 0; i < Expression->GetCount(); ++i)
        if (Expression->GetString(i).compare(0, InitialFunction->size(), *InitialFunction) == 0)
            UpdateFunComboBox(i, true);
}

void TQuickGraphPage::ShowAdvancedState() {
    HideAdvancedControls(!Advanced);
    AdvancedBox->SetCheck(Advanced ? BF_CHECKED : BF_UNCHECKED);
}

bool TQuickGraphPage::UpdateGraph(unsigned long type, bool threeD, bool& updating,
                                  bool& pendingSwitch) {
    if (updating)
        return false;
    updating = true;
    // The guard clears the flag on every way out, including the early returns below; a flag left
    // set would block all later type changes.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{updating};
    TWorksheetHub* hub = GetHub();
    GraphData* graph = GetGraph();
    // With unchecked inputs or no graph, the type is only kept for the next build. The result is
    // true just when there is no graph, so an existing graph with pending changes gives false.
    if (CheckNeeded || !graph || !hub) {
        KeepGraphType(type, !graph);
        return !graph;
    }
    TGraphWindow* window = hub->GetGraphWindow();
    // Nothing needs redrawing when the graph has the type, is current, and any window object has a
    // real window behind it. A window object without one falls through, so that the graph is shown
    // again.
    if (GraphHasType(*graph, type) && graph == hub->GetCurrentGraph() &&
        (!window || window->IsWindow())) {
        KeepGraphType(type, false);
        return false;
    }
    // This has to be read before SetCurrentGraph, after which the comparison would always find the
    // two equal.
    const bool switched = hub->GetCurrentGraph() != graph;
    hub->SetCurrentGraph(graph);
    if (!GraphTakesType(type)) {
        // The graph is current by now but was not drawn. On the next call switched would be false,
        // so pendingSwitch carries the fact over and ShowGraph still learns of the change.
        if (switched)
            pendingSwitch = true;
        return false;
    }
    ApplyGraphType(*graph, type);
    TGraphsPage* graphs = hub->GetGraphsPage(true);
    // If the data check fails, the type remains applied and the result is still true, but nothing
    // is drawn and pendingSwitch keeps its value.
    if (!graphs || graphs->DataCheck(graph, true)) {
        graph->AttribsChanged = true;
        hub->ShowGraph(switched || pendingSwitch, true, threeD, false);
        qv::tools::StepSheetsAside(*hub);
        pendingSwitch = false;
    }
    return true;
}

bool TQuickGraphPage::RefuseAxisRange(const std::string& text, const std::string& name, int which,
                                      long maxPoints) {
    Parser* parser = GetParser();
    if (!ComputationVarMatches(text, name)) {
        Play("Error.wav");
        Say(qv::str::NotFunctionNotComputed, 0x2030, text.c_str(), name.c_str());
        return true;
    }
    if (parser && parser->is_var_locked(name)) {
        Say(qv::str::ComputationVariableLocked, 0x2030, name.c_str());
        return true;
    }
    TEdit& startEdit = which == 1 ? *Start : *Start2;
    TEdit& endEdit = which == 1 ? *End : *End2;
    TEdit& countEdit = which == 1 ? *Points : *Points2;
    long double low = 0, high = 0, count = 0;
    // The chain stops at the first failure, so one problem is reported at a time. A reversed range
    // is exchanged only in these local values; the edits keep what the user typed.
    if (!GetComputationLimit(startEdit, low, true) || !GetComputationLimit(endEdit, high, true) ||
        !CheckLowLessThanHighLimit(low, high) || !GetComputationLimit(countEdit, count, true))
        return true;
    // A negative count is no count of points, as none is.
    const long points = static_cast<long>(std::trunc(count));
    // The fraction is cut off before the test: 5.9 counts as 5 points, while 0.9 becomes 0 and is
    // refused.
    if (points <= 0) {
        countEdit.SetFocus();
        Say(which == 1 ? qv::str::NumberComputationStepsMust
                       : qv::str::NumberPointsSecondaryVariableMust);
        return true;
    }
    // The limit itself is allowed: with maxPoints 50, a count of 50 passes and 51 is refused. Zero
    // switches the test off.
    if (maxPoints > 0 && points > maxPoints) {
        countEdit.SetFocus();
        Say(qv::str::NumberPointsSecondaryVariableNot);
        return true;
    }
    return false;
}

// CheckNeeded is not touched here; the handlers that call this set it themselves afterwards.
void TQuickGraphPage::ClearAnswer() {
    ClearErrors();
    TellSheet(true);
}

void TQuickGraphPage::InputChanged() {
    CheckNeeded = true;
    TellSheet(true);
}

// ---- Buttons ----

void TQuickGraphPage::BNClickedNewGraph() {
    if (App)
        App->DispMessageBox(this, qv::str::NewGraphCreatedNext, qv::str::GraphingUtility,
                            MB_TASKMODAL | MB_ICONINFORMATION);
    // No graph is made yet. The flag waits for AppendNewGraph, which uses it to choose a distinct
    // name and clears it once a graph has been added.
    NewGraphRequested = true;
}

void TQuickGraphPage::BNClickedStop() {
    // Both the page's own flag and the application's are raised. StartGraphAnswer lowers only
    // PageStop for the next run.
    PageStop = true;
    if (App)
        App->SetStopFlag(true);
    PumpWaitingMessages();
}

void TQuickGraphPage::SetAdvancedFlag(bool on) {
    Advanced = on;
    AdvancedBox->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
}

void TQuickGraphPage::BNClickedAdvanced() {
    Advanced = !Advanced;
    if (App)
        App->GetSettings().WriteInt("OPTIONS", "QuickGraphFunctionAdvanced", Advanced ? 1 : 0);
    HideAdvancedControls(!Advanced);
    // The sibling is updated directly and not through its click handler, which would toggle the
    // flag once more and write the setting a second time.
    if (TQuickGraphPage* sibling = Sibling()) {
        sibling->HideAdvancedControls(!Advanced);
        sibling->SetAdvancedFlag(Advanced);
    }
}

void TQuickGraphPage::OpenVariableManagerAt(const std::string& name) {
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return;
    hub->CloseVariableManager();
    OpenOwnManager<TVariableManagerDialog>(*this, VariableManager, hub, name, 31501, GetParentO());
    CheckNeeded = true;
}

void TQuickGraphPage::BNClickedEditVariables() {
    OpenVariableManagerAt({});
}

void TQuickGraphPage::BNClickedInsertFunction() {
    BNClickedFunctionLibrary();
    CheckNeeded = true;
}

// ---- Reading the inputs ----

bool TQuickGraphPage::TakeRecordingError(Parser& parser, const std::string& first,
                                         const std::string* second) {
    Expression->SetFocus();
    Play("Error.wav");
    // The text is copied before the parser's error is cleared, because the checks below still need
    // it.
    const std::string error = parser.GetLastError();
    parser.ClearLastError();
    const std::optional<std::string> unknown = UnknownIdentifier(error);
    // The page assigns its own variables itself, so an error about one of them is neither listed
    // nor put to the user.
    if (unknown && (*unknown == first || (second && *unknown == *second)))
        return true;
    if (unknown)
        OfferToAssign(error, *unknown);
    else
        AddError(error.c_str());
    return false;
}

std::optional<TQuickGraphPage::GraphAnswerStart> TQuickGraphPage::StartGraphAnswer() {
    Parser* parser = GetParser();
    TWorksheetHub* hub = GetHub();
    if (!Ready || !parser || !hub)
        return std::nullopt;
    // Ready goes off before the inputs are read. From here the change handlers return at once, and
    // a second start yields nothing, until something sets Ready again; this function does not do
    // so.
    Ready = false;
    GraphAnswerStart start{parser, hub, GetCurVariable(), GetCurVariable2(),
                           GetCurFunction(*Expression)};
    PageStop = false;
    return start;
}

std::optional<std::string> TQuickGraphPage::ReadVariableName(TComboBox& combo) {
    std::string name = qv::tools::Trim(combo.GetText());
    if (name.empty())
        return std::nullopt;
    // An invalid name is reported but still returned, so a caller cannot take a result as proof of
    // a valid name. Only an empty field gives no value.
    if (!qv::tools::IsValidVariableName(name)) {
        combo.SetFocus();
        Play("Error.wav");
        Say(qv::str::VariableEnteredInvalidParameter, 0x2030, name.c_str());
    }
    return name;
}

int TQuickGraphPage::GetFunctionIndex(const std::string& text) const {
    Parser* parser = GetParser();
    if (!parser || text.empty())
        return -1;
    // The whole text is tried first and then the part before the first equals sign: for "f(x) =
    // x^2" the second lookup uses "f(x)".
    int k = parser->find_function(text);
    if (k < 0)
        if (std::size_t equals = text.find('='); equals != std::string::npos)
            k = parser->find_function(qv::tools::Trim(std::string_view(text).substr(0, equals)));
    return k;
}

bool TQuickGraphPage::GetComputationLimit(TEdit& edit, long double& value, bool report) {
    Parser* parser = GetParser();
    std::string text = qv::tools::Trim(edit.GetText());
    if (text.empty()) {
        edit.SetFocus();
        Play("Error.wav");
        Say(qv::str::ComputationLimitMissing);
        return false;
    }
    if (!parser)
        return false;
    // Silent mode surrounds the evaluation, so that an engine error is picked up from the parser
    // below and handled according to report.
    parser->SetSilentMode(true);
    Complex result;
    parser->eval_exp(text, result, true, false, false);
    parser->SetSilentMode(false);
    // The parser's error is cleared even when report is off. Otherwise a later IsAnError check,
    // such as the one in ReportGraphErrors, would find this old error and list it.
    auto refuse = [&](const std::string& error) {
        if (report) {
            edit.SetFocus();
            edit.SetSelection(0, -1);
            Play("Error.wav");
            AddError(error.c_str());
        }
        parser->ClearLastError();
        return false;
    };
    if (parser->IsAnError())
        return refuse(parser->GetLastError());
    // The tolerance accepts rounding residue: an imaginary part of 1e-15 is dropped, one of 0.001
    // is refused. The caller's value is written only on success.
    if (std::fabs(result.im) > 1e-14) {
        const char* imaginary = qv::res::LoadString(qv::str::ComputationLimitsNotImaginary);
        return refuse(imaginary ? imaginary : "");
    }
    value = result.re;
    return true;
}

bool TQuickGraphPage::CheckLowLessThanHighLimit(long double& low, long double& high) {
    if (low == high) {
        Play("Error.wav");
        Say(qv::str::UpperLowerComputationLimits);
        return false;
    }
    // The exchange goes through the references, so a caller passing 10 and 0 continues with 0 and
    // 10.
    if (low > high)
        std::swap(low, high);
    return true;
}

bool TQuickGraphPage::ComputationVarMatches(const std::string& text,
                                            const std::string& name) const {
    Parser* parser = GetParser();
    if (!parser || text.find(name) == std::string::npos)
        return false;
    int k = GetFunctionIndex(text);
    // Text that names no document function has no parameter list to consult, so finding the name
    // in the text is enough.
    if (k < 0)
        return true;
    // Passing true fetches the first parameter and false each following one; a null or empty
    // result ends the list.
    for (auto parameter = parser->get_func_variable(k, true); parameter && !parameter->empty();
         parameter = parser->get_func_variable(k, false))
        if (*parameter == name)
            return true;
    return false;
}

void TQuickGraphPage::ResetVariable(qv::tools::ComputationVariable& variable) {
    RestoreVariable(variable);
}

std::optional<std::string> TQuickGraphPage::UnknownIdentifier(const std::string& error) {
    // The engine writes "' name ' can not be identified as a variable or a constant!".
    if (error.find("can not be identified as a variable or a constant!") == std::string::npos)
        return std::nullopt;
    // For "' abc ' can not be ..." the quotes are at 0 and 6, so the five characters between them
    // are " abc ", which Trim reduces to "abc".
    std::size_t open = error.find('\'');
    if (open == std::string::npos)
        return std::nullopt;
    std::size_t close = error.find('\'', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    std::string name = qv::tools::Trim(std::string_view(error).substr(open + 1, close - open - 1));
    if (name.empty())
        return std::nullopt;
    return name;
}

void TQuickGraphPage::OfferToAssign(const std::string& error, const std::string& identifier) {
    const char* advice = qv::res::LoadString(qv::str::MayEitherComputeRespect);
    if (Say(qv::str::ComputationUnknownName, MB_TASKMODAL | MB_ICONQUESTION | MB_OKCANCEL,
            error.c_str(), advice ? advice : "") == IDOK) {
        // Ready returns before the manager opens, so the change handlers work again by then.
        // Cancel leaves Ready alone and raises only PageStop.
        Ready = true;
        OpenVariableManagerAt(identifier);
    } else {
        PageStop = true;
    }
}

std::string TQuickGraphPage::GetAnswerStr(long double value) {
    // The document's answer precision is fetched on every call, so a changed setting applies to
    // the next value. Without a parser the previous Precision is used.
    if (Parser* parser = GetParser())
        Precision = parser->answer_precision();
    return AnswerText(value);
}

// ---- The document's graphs ----

GraphData* TQuickGraphPage::FindGraphNamed(const std::string& name) const {
    if (name.empty() || !GetHub())
        return nullptr;
    GraphData* found = nullptr;
    // The loop has no early exit, so among graphs of the same name the last one wins. GetGraph
    // stops at the first.
    for (GraphData* graph = GetHub()->GetGraphList().gethead(); graph; graph = graph->next)
        if (graph->Name == name)
            found = graph;
    return found;
}

unsigned long TQuickGraphPage::NumberOf(const GraphData* graph) {
    return graph ? graph->Number : 0;
}

GraphData* TQuickGraphPage::FindGraphNumbered(unsigned long number) const {
    return GetHub() ? qv::tools::GraphNumbered(*GetHub(), number) : nullptr;
}

GraphData* TQuickGraphPage::GetGraph() {
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return nullptr;
    // The cached number counts only while its graph is current. Otherwise the name decides, and
    // the graph found that way need not be current, which is why UpdateGraph compares the two.
    if (GraphData* graph = FindGraphNumbered(PageGraphNumber);
        graph && graph == hub->GetCurrentGraph())
        return graph;
    // Clearing the number first leaves 0 behind when the search by name finds nothing.
    PageGraphNumber = 0;
    for (GraphData* graph = hub->GetGraphList().gethead(); graph && !GraphName.empty();
         graph = graph->next) {
        if (graph->Name == GraphName) {
            PageGraphNumber = graph->Number;
            return graph;
        }
    }
    return nullptr;
}

bool TQuickGraphPage::XVariableMismatch(const GraphData& graph, const std::string& name) {
    // A variable attached to the axis settles the question; the title is consulted only without
    // one. For the name "x", the titles "x", "x , t" and "t, x" agree, "t" is a mismatch, and an
    // empty title is none.
    if (graph.XAxisVariable)
        return graph.XAxisVariable->name != name;
    const std::string& title = graph.XAxisTitle;
    return !title.empty() && title != name && title.find(name + " ,") == std::string::npos &&
           title.find(", " + name) == std::string::npos;
}

GraphData* TQuickGraphPage::AppendNewGraph(std::string& name) {
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return nullptr;
    if (NewGraphRequested && name.size() > 3) {
        int counter = 1;
        // If "sin(x)" is taken, it becomes "sin(x):1"; if that is taken too, the old suffix is cut
        // and "sin(x):2" is tried. The two tests cut suffixes of one and two digits. After each
        // change the search restarts at the head, because an earlier graph may bear the new name.
        for (GraphData* graph = hub->GetGraphList().gethead(); graph;) {
            if (graph->Name != name) {
                graph = graph->next;
                continue;
            }
            const std::size_t n = name.size();
            if (n >= 2 && name[n - 2] == ':')
                name.erase(n - 2);
            else if (n >= 3 && name[n - 3] == ':')
                name.erase(n - 3);
            name += ":" + std::to_string(counter++);
            graph = hub->GetGraphList().gethead();
        }
    }
    // The new graph's Name is not set here. The caller gets the possibly changed name back through
    // the reference and has to assign it.
    GraphData* graph = hub->GetGraphList().add();
    if (!graph)
        return nullptr;
    hub->SetCurrentGraph(graph);
    graph->SetDirectory("");
    graph->DataLayout = 1;
    if (App) {
        graph->SetDefaultOrientation(&App->GetSettings());
        graph->SetDefaultColors(&App->GetSettings());
    }
    // The request is dropped only after a graph was added, so it survives a failed add.
    NewGraphRequested = false;
    return graph;
}

void TQuickGraphPage::CloseSetupOnQuickGraph(const char* prefix) {
    TWorksheetHub* hub = GetHub();
    GraphData* current = hub ? hub->GetCurrentGraph() : nullptr;
    TGraphWindow* window = hub ? hub->GetGraphWindow() : nullptr;
    if (!current || !window || !hub->IsGraphWindowOpen())
        return;
    std::string names;
    current->AddDefaultTitleString(names);
    GraphData* scratch = hub->GetTempGraph();
    // The setup sheet works on the hub's temporary graph, so its name is compared with the prefix
    // plus the current graph's default titles. The sheet stays open for any other graph.
    if (scratch && hub->GetGraphSetupPropertySheet() && scratch->Name == prefix + names)
        hub->CmCloseGraphFunctionsSetup();
}

void TQuickGraphPage::ReportGraphErrors(const GraphData& graph, bool alsoOwn) {
    TWorksheetHub* hub = GetHub();
    TGraphWindow* window = hub ? hub->GetGraphWindow() : nullptr;
    bool windowErrors = window && window->GetErrorFlag();
    // A pending parser error alone announces nothing: it is taken into the list only once the
    // window or the page's own list has reported errors.
    if (!windowErrors && !(alsoOwn && ErrorList->GetCount() > 0))
        return;
    Play("Error.wav");
    if (Parser* parser = GetParser(); parser && parser->IsAnError()) {
        AddError(parser->GetLastError().c_str());
        parser->ClearLastError();
    }
    // The parser's error was added above, so the selected last entry is the newest one.
    if (int count = ErrorList->GetCount(); count > 0) {
        ErrorList->SetSelIndex(count - 1);
        ErrorList->SetFocus();
    }
    if (App)
        App->DispMessageBox(this, qv::str::ErrorsOccurredWhileCalculating, graph.Name.c_str(),
                            qv::str::GraphingUtility, MB_TASKMODAL | MB_ICONINFORMATION);
}
