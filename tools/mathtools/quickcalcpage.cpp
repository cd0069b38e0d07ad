/*
 * Tabulates an expression over a range of one variable and offers the table for insertion,
 * graphing and saving. Compute walks the variable twice: the first walk fills VarColumn and the
 * table rows, the second solves the equation at the same points and fills FunColumn, so the two
 * stay parallel row by row. Messages are pumped during both walks, which is why the handlers test
 * Ready and why Stop can work through PageStop. A change to the inputs clears the table, as it no
 * longer belongs to them. Inputs and columns travel to and from the document's ToolParameters.
 */
#include "tools/mathtools/quickcalcpage.h"

#include "engine/computationlock.h"
#include "engine/datapoints.h"
#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/commondialogs.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "platform/owl/waitcursor.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/quickids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/mathtools/datatoolpage.h"
#include "tools/variablewalk.h"
#include "worksheet/document/datapointfile.h"
#include "worksheet/functionmanager.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <cmath>

namespace {

// Filled by position, so the values have to follow the order of the members of TTraits.
const TToolPageFrame::TTraits traits = {qv::str::QuickCalcUtility,
                                        19503,
                                        "QuickCalcPrecision",
                                        qv::str::MustStopComputationProcess,
                                        qv::cmd::MathToolsUtility,
                                        14,
                                        50,
                                        505,
                                        15};

// The controls shown only while the Advanced flag is on.
constexpr int advancedControls[] = {1007,
                                    qv::ctl::PrecisionEdit,
                                    qv::ctl::EditFunction,
                                    qv::ctl::EditVariable,
                                    qv::ctl::FunctionLibrary,
                                    qv::ctl::quickcalc::SaveAnswer,
                                    qv::ctl::quickcalc::AutoUpdateGraph};
// The controls hidden while a table is computed.
constexpr int inputControls[] = {qv::ctl::quickcalc::Expression,
                                 qv::ctl::RangeVariable,
                                 qv::ctl::RangeStart,
                                 qv::ctl::RangeEnd,
                                 qv::ctl::RangePoints,
                                 qv::ctl::Compute,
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
                                 qv::ctl::quickcalc::AutoUpdateGraph,
                                 1007,
                                 qv::ctl::PrecisionEdit,
                                 qv::ctl::FunctionLibrary,
                                 qv::ctl::quickcalc::SaveAnswer};

// An id without a control in the dialog is passed over, so the lists above may be walked without a
// test.
void showControl(TDialog& page, int id, bool show) {
    if (QWidget* widget = page.GetDlgItem(id))
        widget->setVisible(show);
}

} // namespace

// The three range fields share one handler, since a change to any of them outdates the table in
// the same way.
DEFINE_RESPONSE_TABLE1(TQuickCalcPage, TToolPageFrame)
EV_BN_CLICKED(qv::ctl::Compute, BNClickedCompute), EV_BN_CLICKED(qv::ctl::Stop, BNClickedStop),
    EV_BN_CLICKED(qv::ctl::InsertAnswer, BNClickedCopyAnswer),
    EV_BN_CLICKED(qv::ctl::GraphAnswer, BNClickedGraphAnswer),
    EV_BN_CLICKED(qv::ctl::quickcalc::SaveAnswer, BNClickedSaveAnswer),
    EV_BN_CLICKED(qv::ctl::Advanced, BNClickedAdvanced),
    EV_BN_CLICKED(qv::ctl::quickcalc::AutoUpdateGraph, BNClickedAutograph),
    EV_CBN_SELCHANGE(qv::ctl::quickcalc::Expression, CBNExpressionSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::quickcalc::Expression, CBNExpressionEditchange),
    EV_CBN_SELCHANGE(qv::ctl::RangeVariable, CBNVariableSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::RangeVariable, CBNVariableEditchange),
    EV_EN_CHANGE(qv::ctl::RangeStart, ENRangeChange),
    EV_EN_CHANGE(qv::ctl::RangeEnd, ENRangeChange),
    EV_EN_CHANGE(qv::ctl::RangePoints, ENRangeChange), END_RESPONSE_TABLE;

TQuickCalcPage::TQuickCalcPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId,
                               const char* title, TResId pageId, TModule* module,
                               const char* function)
    : TToolPageFrame(sheet, hub, dialogId, title, pageId, module, function, traits),
      Expression(new TComboBox(this, qv::ctl::quickcalc::Expression)),
      VariableBox(new TComboBox(this, qv::ctl::RangeVariable)),
      Start(new TEdit(this, qv::ctl::RangeStart)), End(new TEdit(this, qv::ctl::RangeEnd)),
      Steps(new TEdit(this, qv::ctl::RangePoints)),
      AdvancedBox(new TCheckBox(this, qv::ctl::Advanced)),
      AutoGraphBox(new TCheckBox(this, qv::ctl::quickcalc::AutoUpdateGraph)),
      Table(new TListWindow(this, 101, 15, 160, 504, 168)),
      Status(new TStatic(this, qv::ctl::StatusText)),
      ComputeButton(new TButton(this, qv::ctl::Compute)),
      StopButton(new TButton(this, qv::ctl::Stop)),
      InsertButton(new TButton(this, qv::ctl::InsertAnswer)),
      GraphButton(new TButton(this, qv::ctl::GraphAnswer)),
      SaveButton(new TButton(this, qv::ctl::quickcalc::SaveAnswer)) {
    // Without the application object there are no settings to read, and AutoGraph keeps its
    // initial value.
    if (App)
        AutoGraph = App->GetSettings().GetInt("OPTIONS", "QuickCalcAutograph", 0) != 0;
    Advanced = StoredAdvanced(MathToolsAdvancedKey);
}

// ---- Set-up and the document's values ----

void TQuickCalcPage::SetupWindow() {
    TToolPageFrame::SetupWindow();
    // The page starts in its idle state: Stop, gauge and status belong to a running computation,
    // and the answer buttons need a table.
    StopButton->Show(SW_HIDE);
    StopButton->EnableWindow(false);
    ShowGauge(false);
    Status->Show(SW_HIDE);
    EnableAnswerButtons(false);
    FillFunctionCombo(*Expression, -1);
    if (int match = MatchInitialFunction(*Expression); match >= 0) {
        Expression->SetSelIndex(match);
        UpdateColumnsFunSelect();
        // The stored inputs stay out; the page is set up all the same.
        SettingUp = false;
        return;
    }
    // The first function is chosen as a default, which also fills the variable list and the step
    // count; stored inputs then replace these where there are any.
    if (Expression->GetCount() > 0) {
        Expression->SetSelIndex(0);
        UpdateColumnsFunSelect();
    }
    SetComputationData();
    InsertAllColumns();
    // The stored table has to come last. InsertAllColumns empties the list, and ENRangeChange
    // clears the answer even while SettingUp is on.
    SetSolution();
    HideAdvancedControls(!Advanced);
    AdvancedBox->SetCheck(Advanced ? BF_CHECKED : BF_UNCHECKED);
    AutoGraphBox->SetCheck(AutoGraph ? BF_CHECKED : BF_UNCHECKED);
    // Cleared at the very end, so that filling the controls neither marks the document as changed
    // nor plays the sound of a new answer.
    SettingUp = false;
}

// Writes the trimmed inputs together with both columns, so the document keeps a table with the
// inputs that stand beside it. Without parameters nothing is stored.
void TQuickCalcPage::GetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    auto text = [](TWindow* control) { return TrimmedText(*control); };
    parameters->QuickCalcPrecision = Precision;
    parameters->QuickCalcFunc = text(Expression);
    parameters->QuickCalcVar = text(VariableBox);
    parameters->QuickCalcXo = text(Start);
    parameters->QuickCalcXn = text(End);
    parameters->QuickCalcIn = text(Steps);
    parameters->QuickCalcValues = VarColumn;
    parameters->QuickCalcResults = FunColumn;
}

void TQuickCalcPage::SetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    TakePrecision(parameters->QuickCalcPrecision);
    auto entryOf = [](TComboBox& combo, const std::string& text) {
        return ExactEntry(combo, text);
    };
    if (const ParameterText& stored = parameters->QuickCalcFunc) {
        // The text is set after the selection, so a stored expression that is no longer in the
        // list still appears as it was typed.
        Expression->SetSelIndex(entryOf(*Expression, *stored));
        Expression->SetText(*stored);
    } else if (Expression->GetCount() > 0) {
        Expression->SetSelIndex(0);
        Expression->SetText(Expression->GetString(0));
    }
    // The variables on offer depend on the expression, so the list is rebuilt before the stored
    // variable is looked up in it.
    UpdateVarList(ModifyString(*Expression));
    if (const ParameterText& stored = parameters->QuickCalcVar) {
        VariableBox->SetSelIndex(entryOf(*VariableBox, *stored));
        VariableBox->SetText(*stored);
    }
    RestoreStepRange(*Start, *End, *Steps,
                     {&parameters->QuickCalcXo, &parameters->QuickCalcXn, &parameters->QuickCalcIn},
                     "25");
}

// Takes both columns from the document and rebuilds what is not stored with them: the imaginary
// flags, the table rows and the state of the answer buttons.
void TQuickCalcPage::SetSolution() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    VarColumn = parameters->QuickCalcValues;
    FunColumn = parameters->QuickCalcResults;
    ImaginaryAboveThreshold = ImaginaryPresent = false;
    for (Complex value : FunColumn)
        UpdateImaginaryFlags(value);
    RewriteAnswers();
    EnableAnswerButtons(!VarColumn.empty());
}

int TQuickCalcPage::Apply(TNotify& notify) {
    int result = TToolPageFrame::Apply(notify);
    // Runs whatever the base class answered, and that answer is passed on unchanged.
    GetComputationData();
    return result;
}

std::vector<TToolPage*> TQuickCalcPage::SiblingPages(TWorksheetHub& hub) const {
    return {hub.GetRootFinderPage(true), hub.GetDeridUzitingPage(true), hub.GetMatricesPage(true)};
}

void TQuickCalcPage::AppendToQuickCalcFunction(const char* text) {
    // The running computation works on the current expression, so it is not extended until that is
    // over.
    if (Busy) {
        Say(qv::str::CurrentlyComputingGraphingExpression);
        return;
    }
    AppendToCombo(*Expression, text);
    ClearAnswer();
    // The heading of the second column shows the expression, so it is rebuilt after each change to
    // it.
    InsertAllColumns();
    MarkChanged();
}

// ---- The expression, the variable and the columns ----

void TQuickCalcPage::UpdateFunComboBox(int select) {
    FillFunctionCombo(*Expression, select);
    if (select >= 0 && Expression->GetCount() > 0)
        UpdateColumnsFunSelect();
    else
        InsertAllColumns();
}

void TQuickCalcPage::ReloadFunctionList() {
    // The callback gets two cases: with refresh the chosen function is applied anew, which clears
    // the answer; without it only the list is refilled and the table stays.
    ReloadKeepingChoice(*Expression, [this](int select, bool refresh) {
        if (refresh)
            UpdateFunComboBox(select);
        else
            FillFunctionCombo(*Expression, select);
    });
}

// Brings the page in line with the selected function. The text goes into the box first, because
// the variable list and the column headings are both derived from it.
void TQuickCalcPage::UpdateColumnsFunSelect() {
    ClearAnswer();
    int selected = Expression->GetSelIndex();
    if (selected >= 0)
        Expression->SetText(Expression->GetString(selected));
    UpdateVarList(ModifyString(*Expression));
    // Only a blank field gets the default, so a count entered by the user survives a change of
    // function.
    if (qv::tools::Trim(Steps->GetText()).empty())
        Steps->SetText("25");
    InsertAllColumns();
}

void TQuickCalcPage::UpdateVarList(const std::string& expression) {
    OfferVariables(*VariableBox, expression);
}

// An empty box stands for "x". An invalid name is reported with the focus on the box, but it is
// still returned as entered.
std::string TQuickCalcPage::GetCurVariable() {
    std::string name = qv::tools::Trim(VariableBox->GetText());
    if (name.empty())
        return "x";
    if (!qv::tools::IsValidVariableName(name)) {
        Play("Error.wav");
        VariableBox->SetFocus();
        Say(qv::str::VariableEnteredInvalidParameter, 0x2030, name.c_str());
    }
    return name;
}

// Rebuilds the headings, and the rows are lost with them. The second heading is the name of a
// function the parser knows, else the expression, else a placeholder: with both boxes empty the
// headings read "x" and "f (x)".
void TQuickCalcPage::InsertAllColumns() {
    Table->DeleteAllItems();
    // Removing the first column shifts the others down, so index 0 is deleted until none is left.
    while (Table->GetColumnCount() > 0)
        Table->DeleteColumn(0);
    std::string variable = qv::tools::Trim(VariableBox->GetText());
    if (variable.empty())
        variable = "x";
    std::string expression = ModifyString(*Expression);
    std::string title;
    Parser* parser = GetParser();
    // An empty expression is not looked up and counts as unknown.
    int k = parser && !expression.empty() ? parser->find_function(expression) : -1;
    if (k >= 0 && parser->get_func_name(k))
        title = *parser->get_func_name(k);
    else if (!expression.empty())
        title = expression;
    else
        title = "f (" + variable + ")";
    Table->InsertColumn(0, TListWindColumn(variable.c_str(), 250));
    Table->InsertColumn(1, TListWindColumn(title.c_str(), 250));
}

std::string TQuickCalcPage::RowText(Complex value) const {
    return IsFailed(value) ? ErrorText : AnswerText(value);
}

void TQuickCalcPage::RewriteAnswers() {
    // Ready is off during a computation, which writes its own rows.
    if (!Ready)
        return;
    Table->DeleteAllItems();
    for (std::size_t row = 0; row < VarColumn.size(); ++row) {
        // A row past the end of FunColumn gets its variable value only, as after a computation
        // that was stopped in the second walk.
        int index = Table->InsertItem(TListWindItem(AnswerText(VarColumn[row]).c_str()));
        if (row < FunColumn.size())
            Table->SetItemText(index, 1, RowText(FunColumn[row]).c_str());
    }
    if (!SettingUp)
        Play("QClick.wav");
}

// Columns, flags, rows and buttons are reset together, since each describes the same answer.
void TQuickCalcPage::ClearAnswer() {
    VarColumn.clear();
    FunColumn.clear();
    ImaginaryAboveThreshold = ImaginaryPresent = false;
    Table->DeleteAllItems();
    EnableAnswerButtons(false);
}

void TQuickCalcPage::EnableAnswerButtons(bool enable) {
    AnswerPresent = enable;
    for (TButton* button : {InsertButton, GraphButton, SaveButton})
        button->EnableWindow(enable);
}

// Only raises the flags; ClearAnswer and SetSolution lower them before a new set of values comes
// in. Failed values are left out, as their parts are not real results.
void TQuickCalcPage::UpdateImaginaryFlags(Complex value) {
    if (HasFailedPart(value))
        return;
    Parser* parser = GetParser();
    const double imaginary = std::fabs(value.im);
    // Smaller parts are treated as rounding noise. With a zero threshold of 1e-10, a part of 1e-12
    // counts as present but not as above the threshold, and 1e-15 sets neither flag.
    if (imaginary > 1e-14) {
        ImaginaryPresent = true;
        if (parser && imaginary > parser->zero_threshold())
            ImaginaryAboveThreshold = true;
    }
}

// ---- Change handlers ----

void TQuickCalcPage::CBNExpressionSelchange() {
    // Ready is off while a computation runs and SettingUp is on while the page fills its own
    // controls; neither is a change made by the user.
    if (!Ready || SettingUp)
        return;
    ShowChosenFunction();
    UpdateColumnsFunSelect();
    MarkChanged();
}

void TQuickCalcPage::CBNExpressionEditchange() {
    if (!Ready || SettingUp)
        return;
    std::string text = qv::tools::Trim(Expression->GetText());
    // Text typed to match a list entry is handled as if the entry had been picked from the list.
    if (int entry = ExactEntry(*Expression, text); entry >= 0) {
        Expression->SetSelIndex(entry);
        CBNExpressionSelchange();
        return;
    }
    ClearAnswer();
    UpdateVarList(ModifyString(*Expression));
    InsertAllColumns();
    MarkChanged();
}

void TQuickCalcPage::CBNVariableSelchange() {
    if (!Ready || SettingUp)
        return;
    ClearAnswer();
    if (int selected = VariableBox->GetSelIndex(); selected >= 0)
        VariableBox->SetText(VariableBox->GetString(selected));
    InsertAllColumns();
    MarkChanged();
}

void TQuickCalcPage::CBNVariableEditchange() {
    if (!Ready || SettingUp)
        return;
    std::string text = qv::tools::Trim(VariableBox->GetText());
    if (int entry = ExactEntry(*VariableBox, text); entry >= 0)
        VariableBox->SetSelIndex(entry);
    ClearAnswer();
    InsertAllColumns();
    MarkChanged();
}

void TQuickCalcPage::ENRangeChange() {
    if (!Ready)
        return;
    // Unlike the other change handlers this clears the answer during set-up too; only the mark for
    // a changed document waits for the user.
    ClearAnswer();
    if (!SettingUp)
        MarkChanged();
}

// Sets the flag and the box only; showing or hiding the controls is left to HideAdvancedControls.
void TQuickCalcPage::SetAdvancedFlag(bool on) {
    Advanced = on;
    AdvancedBox->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
}

void TQuickCalcPage::HideAdvancedControls(bool hide) {
    for (int id : advancedControls)
        showControl(*this, id, !hide);
    // The up-down control is not in the id list, so it is switched separately.
    PrecisionUpDown->Show(hide ? SW_HIDE : SW_SHOW);
}

void TQuickCalcPage::BNClickedAdvanced() {
    Advanced = !Advanced;
    ChooseAdvanced(Advanced, MathToolsAdvancedKey);
}

void TQuickCalcPage::BNClickedAutograph() {
    AutoGraph = !AutoGraph;
    // Saved at once rather than when the page closes. Compute reads the flag at its end, so a
    // click takes effect with the next finished table.
    if (App)
        App->GetSettings().WriteInt("OPTIONS", "QuickCalcAutograph", AutoGraph ? 1 : 0);
}

// ---- Compute ----

void TQuickCalcPage::HideControls(bool computing) {
    for (int id : inputControls)
        showControl(*this, id,
                    !computing && (Advanced || std::find(std::begin(advancedControls),
                                                         std::end(advancedControls),
                                                         id) == std::end(advancedControls)));
    // Disabled as well as hidden, so the inputs cannot be changed while messages are pumped.
    for (int id : {qv::ctl::quickcalc::Expression, qv::ctl::RangeVariable, qv::ctl::RangeStart,
                   qv::ctl::RangeEnd, qv::ctl::RangePoints, qv::ctl::Compute})
        if (QWidget* widget = GetDlgItem(id))
            widget->setEnabled(!computing);
    PrecisionUpDown->Show(!computing && Advanced ? SW_SHOW : SW_HIDE);
    StopButton->Show(computing ? SW_SHOW : SW_HIDE);
    StopButton->EnableWindow(computing);
    ShowGauge(computing);
    Status->Show(computing ? SW_SHOW : SW_HIDE);
    TellSheet(!computing);
}

// First walk: adds a table row for each value of the variable, and the second walk then fills in
// the other column. False means stopped, in which case Compute skips the second walk without
// treating it as a failure.
bool TQuickCalcPage::InsertVarValues(::Variable& variable) {
    Status->SetText("Computing the variable values");
    const long n = variable.points;
    // Share of the gauge for each point: 25 points give 4. The lower bound of 1 keeps a count of 0
    // from dividing by zero.
    const double step = 100.0 / std::max(n, 1L);
    qv::tools::VariableWalk walk;
    walk.Point = [&](bool first) {
        VarColumn.push_back(variable.value.re);
        Table->InsertItem(TListWindItem(AnswerText(variable.value.re).c_str()));
        // Lets a click on Stop arrive, which sets the PageStop that Ended reads.
        PumpWaitingMessages();
        FollowInVarList();
        SetProgressBar(static_cast<int>(n), step, first);
    };
    walk.Ended = [this] { return PageStop; };
    // With two solutions the second pass goes on until there are 2n - 1 rows, 49 for 25 points;
    // the two passes thus share one point.
    walk.MoreInPass2 = [&] { return static_cast<long>(VarColumn.size()) < 2 * n - 1; };
    qv::tools::WalkVariable(variable, TwoValued, walk);
    return !PageStop;
}

// Second walk, over the same points in the same order as InsertVarValues, so that row counts
// through the table rows made there. Returns false when the user cancels after an error or there
// is nothing to solve with; a stop counts as success and leaves a partial table.
bool TQuickCalcPage::InsertFunValues(int equation) {
    Parser* parser = GetParser();
    ::Variable* variable = StepVariable.Get();
    if (!parser || !variable)
        return false;
    Status->SetText("Computing the function values");
    const long n = variable->points;
    const double step = 100.0 / std::max(n, 1L);
    bool cancelled = false;
    std::size_t row = 0;
    qv::tools::VariableWalk walk;
    walk.Point = [&](bool first) {
        Complex value = parser->solve_equation(equation, false, true, false);
        if (parser->IsAnError()) {
            Play("Error.wav");
            // Both texts are fetched before the error is cleared and the message opens.
            std::string error = parser->GetLastError();
            std::string at = variable->GetVarValueStr(Precision, false);
            parser->ClearLastError();
            // OK marks this point as failed and goes on with the next; any other answer ends the
            // walk without adding a value for it.
            if (Say(qv::str::ComputationFunctionError,
                    MB_TASKMODAL | MB_ICONEXCLAMATION | MB_OKCANCEL, VariableName.c_str(),
                    at.c_str(), error.c_str()) != IDOK) {
                cancelled = true;
                return;
            }
            Table->SetItemText(static_cast<int>(row), 1, ErrorText);
            // A failed point still takes its place in the column; without it the later values
            // would slip up against the wrong variable values.
            FunColumn.push_back({1e308, 1e308});
        } else {
            UpdateImaginaryFlags(value);
            Table->SetItemText(static_cast<int>(row), 1, AnswerText(value).c_str());
            FunColumn.push_back(value);
        }
        ++row;
        PumpWaitingMessages();
        FollowInVarList();
        SetProgressBar(static_cast<int>(n), step, first);
    };
    walk.Ended = [&] { return cancelled || PageStop; };
    walk.MoreInPass2 = [&] { return FunColumn.size() < VarColumn.size(); };
    // The first pass takes the positive root and the second the negative one. The switch belongs
    // to the parser, so it is set back after the walk, even when that ended early.
    walk.BeforePass2 = [parser] { parser->set_neg_sqrt(true); };
    qv::tools::WalkVariable(*variable, TwoValued, walk);
    if (TwoValued)
        parser->set_neg_sqrt(false);
    if (!cancelled && !PageStop) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
    return !cancelled;
}

void TQuickCalcPage::BNClickedCompute() {
    Parser* parser = GetParser();
    if (!Ready || !parser)
        return;
    // From here on the change handlers and a second Compute do nothing, though messages are
    // pumped. Each way out of the method calls MarkComputationOver.
    Ready = false;
    TWaitCursor wait;
    PageStop = false;
    Busy = true;
    TwoValued = false;
    ClearAnswer();
    if (Expression->GetText().empty()) {
        MarkComputationOver();
        return;
    }
    std::string expression = ModifyString(*Expression);
    // An empty variable box reads as the current variable (x), never as no variable.
    VariableName = GetCurVariable();
    int function = GetFunctionIndex(expression);
    TStepRange range;
    const bool refused = !TakeStepRange(expression, VariableName, *Start, *End, *Steps, range);
    // Settled before the work starts and not asked at all for a refused range; the graph itself is
    // drawn at the end.
    const bool regraph = !refused && RegraphAllowed(expression);
    if (refused || !AssignStepRange(StepVariable, range)) {
        MarkComputationOver();
        return;
    }

    bool failed = !Equation.Record(*parser, expression, function);
    qv::engine::ComputationLock lock(*parser);
    if (failed) {
        Expression->SetFocus();
        Play("Error.wav");
        std::string error = parser->GetLastError();
        parser->ClearLastError();
        const char* unknown = "can not be identified as a variable or a constant!";
        // Told apart by the wording of the parser's message, so this text must match it exactly. A
        // function from the library has an index of 0 or more and gets the plain message instead.
        if (error.find(unknown) != std::string::npos && function < 0) {
            const char* advice = qv::res::LoadString(qv::str::MayEitherComputeRespect);
            if (Say(qv::str::ComputationUnknownName, MB_TASKMODAL | MB_ICONQUESTION | MB_OKCANCEL,
                    error.c_str(), advice ? advice : "") == IDOK) {
                // The name is what stands between the first two quote marks: an error that begins
                // with 'abc' has them at 0 and 4, which gives the three characters abc. Without
                // two marks the name stays empty and the manager is not opened on a particular
                // name.
                std::size_t open = error.find('\'');
                std::size_t close = open == std::string::npos ? open : error.find('\'', open + 1);
                std::string name = close == std::string::npos
                                       ? std::string()
                                       : qv::tools::Trim(error.substr(open + 1, close - open - 1));
                // Given back before the variable manager opens, since the handlers of this page
                // that test it would otherwise do nothing.
                Ready = true;
                if (TWorksheetHub* hub = GetHub()) {
                    hub->CloseVariableManager();
                    BNClickedEditVariables();
                    if (!name.empty())
                        hub->OpenVariableManager(name.c_str());
                }
            }
        } else {
            SayText(error);
        }
    } else {
        // The lock covers the variable and the functions the equation uses, since handlers that
        // run during the walks could otherwise change them halfway through the table.
        lock.Variable(VariableName);
        lock.FunctionsOf(Equation.Index());
        TwoValued = Equation.TookRealRoot();
        // Any answer but Yes computes the expression with one solution only.
        if (TwoValued && Say(qv::str::TwoSolutionsExpressionExist,
                             MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO) != IDYES)
            TwoValued = false;
        HideControls(true);
        Gauge->SetValue(0);
        if (::Variable* stepped = StepVariable.Get(); stepped && InsertVarValues(*stepped))
            failed = !InsertFunValues(Equation.Index());
    }
    // Undone on the failure path as well: the lock first, then the recorded equation, then the
    // variable that the walks have stepped.
    lock.Release();
    Equation.Delete();
    RestoreVariable(StepVariable);
    // A stopped computation is not a failed one: the rows that were finished can be used, and only
    // the sound differs.
    if (!failed) {
        EnableAnswerButtons(true);
        Play(PageStop ? "Delete.wav" : "QClick.wav");
    }
    // Copied now, because the pumping below may run handlers that change PageStop.
    const bool stopped = PageStop;
    HideControls(false);
    PumpWaitingMessages();
    MarkComputationOver();
    // Only a complete table is graphed automatically.
    if (!failed && !stopped && AutoGraph && regraph)
        BNClickedGraphAnswer();
}

void TQuickCalcPage::BNClickedStop() {
    // Only raises the flag; the running walk sees it at its next point and ends itself.
    PageStop = true;
    PumpWaitingMessages();
}

// ---- Insert Ans. and Save Ans. ----

void TQuickCalcPage::BNClickedCopyAnswer() {
    // Both columns have to be empty for this to do nothing, so a table stopped during the first
    // walk can still be inserted.
    if (VarColumn.empty() && FunColumn.empty())
        return;
    const std::string name = GetCurVariable();
    std::vector<std::string> lines;
    for (int row : RowsToInsert(*Table, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL, IDYES)) {
        if (row >= static_cast<int>(VarColumn.size()))
            continue;
        // A row reads like "x=1   f (x)=2"; one without a function value ends after the equals
        // sign, and a failed one shows the error text.
        std::string line = name + "=" + AnswerText(VarColumn[row]) + "   f (" + name + ")=";
        if (row < static_cast<int>(FunColumn.size()))
            line += RowText(FunColumn[row]);
        lines.push_back(line + "\r\n");
    }
    InsertIntoEditor(lines);
}

// Returns the text of the failure, empty on success. Failed rows are skipped and point is counted
// apart from row, so the saved set has no gaps: 25 rows with one failure give the points 0 to 23.
std::string TQuickCalcPage::WriteDataPoints(const std::string& path) {
    StrDataPnts set;
    int point = 0;
    for (std::size_t row = 0; row < VarColumn.size() && row < FunColumn.size(); ++row) {
        if (HasFailedPart(FunColumn[row]))
            continue;
        set.PutXDataPoint(AnswerText(VarColumn[row]).c_str(), point);
        set.PutYDataPoint(AnswerText(FunColumn[row]).c_str(), point);
        ++point;
    }
    return qv::tools::SaveDataPoints(path, set, true);
}

void TQuickCalcPage::BNClickedSaveAnswer() {
    // A table stopped during the second walk has fewer function values than variable values and is
    // refused here, although the button is enabled.
    if (VarColumn.empty() || VarColumn.size() != FunColumn.size()) {
        Say(qv::str::ThereCurrentlyNoDataPoints);
        return;
    }
    TZentorClient* client = App ? App->GetClient() : nullptr;
    TOpenSaveDialog::TData fallback;
    // The client's own data is used by reference, so what the dialog changes in it remains there
    // for the next use; the local copy serves when there is no client.
    TOpenSaveDialog::TData& data = client ? client->TextData : fallback;
    data.FileName = "QuickGraphData";
    // A cancelled dialog and an empty name both end without a message.
    if (TFileSaveDialog(this, data, 0, "Save Data Point File").Execute() != IDOK ||
        data.FileName.empty())
        return;
    if (const std::string failure = WriteDataPoints(data.FileName); !failure.empty()) {
        // A file that cannot be written is reported, and the old one stays as it was.
        Play("Error.wav");
        SayText(failure);
    }
}
