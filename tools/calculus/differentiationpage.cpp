/*
 * Tabulates a function of one variable, with up to three of its derivatives, over a range the user
 * enters. BNClickedDifferentiate checks the entries, sets up the stepped variable and the parser's
 * copy of the expression, then runs ComputeColumn once for the variable's values and once per
 * checked column. The results gather in Solution, from which ShowTable can rebuild the list at any
 * time and BNClickedCopyAnswer makes its lines. Messages are pumped between rows, so handlers run
 * in the middle of a computation: Ready makes the change handlers return early, and PageStop ends
 * the loops. GetDifferentiationData and SetDifferentiationData carry entries and results to and
 * from the document's parameters.
 */
#include "tools/calculus/differentiationpage.h"

#include "engine/computationlock.h"
#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/calculusids.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "tools/columnfit.h"
#include "tools/expressiontext.h"
#include "tools/supporteddigits.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The list fills TTraits by position, so a value added or moved here must follow the order of the
// members there.
const TToolPageFrame::TTraits traits = {qv::str::DifferentiationUtility,
                                        19486,
                                        "DifferentiationPrecision",
                                        qv::str::MustStopDifferentiationProcess,
                                        qv::cmd::CalculusUtility,
                                        14,
                                        50,
                                        505,
                                        15};

// The column headers' forms, in the order of the columns after the variable's.
constexpr const char* labelForms[] = {"%s (%s)", "%s '(%s)", "%s ''(%s)", "%s '''(%s)"};
// Indexed by the column number itself, the variable's column included, whereas labelForms starts
// at FunctionColumn.
constexpr const char* passTexts[] = {
    "Computing the variable values", "Computing the function values",
    "Computing the first derivative values", "Computing the second derivative values",
    "Computing the third derivative values"};
// The controls hidden while a table is computed.
constexpr int inputControls[] = {qv::ctl::differentiation::Expression,
                                 qv::ctl::RangeVariable,
                                 qv::ctl::RangeStart,
                                 qv::ctl::RangeEnd,
                                 qv::ctl::RangePoints,
                                 qv::ctl::differentiation::Function,
                                 qv::ctl::differentiation::FirstDerivative,
                                 qv::ctl::differentiation::SecondDerivative,
                                 qv::ctl::differentiation::ThirdDerivative,
                                 qv::ctl::differentiation::Differentiate,
                                 1015,
                                 1016,
                                 1017,
                                 1018,
                                 1019,
                                 1020,
                                 1021,
                                 1022,
                                 1023,
                                 1007,
                                 qv::ctl::PrecisionEdit,
                                 21728,
                                 qv::ctl::FunctionLibrary};

// Puts a in place of the first %s and b in place of the next one: "%s '(%s)" with "f" and "x"
// gives "f '(x)". The form must hold two %s, as replace throws when find comes back empty-handed,
// and a must not contain %s itself, or b would land inside it.
std::string filled(const char* form, const std::string& a, const std::string& b) {
    std::string text = form;
    text.replace(text.find("%s"), 2, a);
    text.replace(text.find("%s"), 2, b);
    return text;
}

// Works on its own copy of the text. The cast to unsigned char is needed because toupper is
// undefined for the negative values a plain char can have.
std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

DEFINE_RESPONSE_TABLE1(TDifferentiationPage, TToolPageFrame)
EV_BN_CLICKED(qv::ctl::differentiation::Differentiate, BNClickedDifferentiate),
    EV_BN_CLICKED(qv::ctl::Stop, BNClickedStop),
    EV_BN_CLICKED(qv::ctl::InsertAnswer, BNClickedCopyAnswer),
    EV_BN_CLICKED(qv::ctl::GraphAnswer, BNClickedGraphAnswer),
    EV_BN_CLICKED(qv::ctl::differentiation::Function, BNClickedFunctionCheckbox),
    EV_BN_CLICKED(qv::ctl::differentiation::FirstDerivative, BNClickedFirstDirCheckbox),
    EV_BN_CLICKED(qv::ctl::differentiation::SecondDerivative, BNClickedSecondDirCheckbox),
    EV_BN_CLICKED(qv::ctl::differentiation::ThirdDerivative, BNClickedThirdDirCheckbox),
    EV_CBN_SELCHANGE(qv::ctl::differentiation::Expression, CBNExpressionSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::differentiation::Expression, CBNExpressionEditchange),
    EV_CBN_SELCHANGE(qv::ctl::RangeVariable, CBNVariableSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::RangeVariable, CBNVariableEditchange),
    EV_EN_CHANGE(qv::ctl::RangeStart, ENRangeChange),
    EV_EN_CHANGE(qv::ctl::RangeEnd, ENRangeChange),
    EV_EN_CHANGE(qv::ctl::RangePoints, ENRangeChange), END_RESPONSE_TABLE;

TDifferentiationPage::TDifferentiationPage(TPropertySheet* sheet, TWorksheetHub* hub,
                                           TResId dialogId, const char* title, TResId pageId,
                                           TModule* module, const char* function)
    : TToolPageFrame(sheet, hub, dialogId, title, pageId, module, function, traits),
      Expression(new TComboBox(this, qv::ctl::differentiation::Expression)),
      VariableBox(new TComboBox(this, qv::ctl::RangeVariable)),
      Start(new TEdit(this, qv::ctl::RangeStart)), End(new TEdit(this, qv::ctl::RangeEnd)),
      Steps(new TEdit(this, qv::ctl::RangePoints)),
      Table(new TListWindow(this, 100, 15, 122, 504, 183)),
      Status(new TStatic(this, qv::ctl::StatusText)),
      ComputeButton(new TButton(this, qv::ctl::differentiation::Differentiate)),
      StopButton(new TButton(this, qv::ctl::Stop)),
      InsertButton(new TButton(this, qv::ctl::InsertAnswer)),
      GraphButton(new TButton(this, qv::ctl::GraphAnswer)) {
    // Same order as the columns from FunctionColumn on: Shown[i] is read elsewhere as Shown[column
    // - FunctionColumn], and the flags of the document's parameters are listed in this order too.
    const int boxes[] = {
        qv::ctl::differentiation::Function, qv::ctl::differentiation::FirstDerivative,
        qv::ctl::differentiation::SecondDerivative, qv::ctl::differentiation::ThirdDerivative};
    for (int i = 0; i < 4; ++i)
        Shown[i] = new TCheckBox(this, boxes[i]);
}

// Set-up and the document's values.

void TDifferentiationPage::SetupWindow() {
    TToolPageFrame::SetupWindow();
    StopButton->Show(SW_HIDE);
    Status->Show(SW_HIDE);
    InsertButton->EnableWindow(false);
    GraphButton->EnableWindow(false);
    FillFunctionCombo(*Expression, -1);
    // A function handed over when the sheet was opened wins: it is selected and the document's
    // saved entries and results are left unread. Without a match the first function is selected,
    // then the saved values are laid over it.
    if (int match = MatchInitialFunction(*Expression); match >= 0) {
        UpdateFunComboBox(match, true);
    } else {
        UpdateFunComboBox(0, true);
        SetDifferentiationData();
        PrecisionEdit->SetText(std::to_string(Precision));
    }
    ShowTable();
    // Cleared last. Filling the boxes above can set off their change handlers, which would clear
    // the results just loaded if they did not return while this is set.
    SettingUp = false;
}

// Stores the entries, the checked columns and the computed values, so that a page opened later can
// show the table without computing it again. Without parameters nothing is stored.
void TDifferentiationPage::GetDifferentiationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    parameters->DiffPrecision = Precision;
    int* flags[] = {&parameters->DiffDispFunction, &parameters->DiffDispFirstDir,
                    &parameters->DiffDispSecondDir, &parameters->DiffDispThirdDir};
    for (int i = 0; i < 4; ++i)
        *flags[i] = Shown[i]->GetCheck() == BF_CHECKED ? 1 : 0;
    parameters->DiffFunc = InputText(*Expression);
    parameters->DiffVar = InputText(*VariableBox);
    parameters->DiffXo = InputText(*Start);
    parameters->DiffXn = InputText(*End);
    parameters->DiffIn = InputText(*Steps);
    parameters->DiffSolution = Solution;
}

// The counterpart of GetDifferentiationData. It fills Solution but not the list; SetupWindow calls
// ShowTable afterwards for that.
void TDifferentiationPage::SetDifferentiationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    TakePrecision(parameters->DiffPrecision);
    const int flags[] = {parameters->DiffDispFunction, parameters->DiffDispFirstDir,
                         parameters->DiffDispSecondDir, parameters->DiffDispThirdDir};
    for (int i = 0; i < 4; ++i)
        Shown[i]->SetCheck(flags[i] ? BF_CHECKED : BF_UNCHECKED);
    // A value that was never saved leaves the box as it is and gives false. The text is set after
    // the selection because a typed expression need not be among the entries; setting the text
    // shows it all the same.
    auto select = [](TComboBox& combo, const ParameterText& value) {
        if (!value)
            return false;
        combo.SetSelIndex(combo.FindExactString(value->c_str()));
        combo.SetText(*value);
        return true;
    };
    // The variables on offer depend on the expression, so they are listed first and the saved
    // variable is put in after them; the other way round the new list could displace it.
    if (select(*Expression, parameters->DiffFunc))
        OfferVariables(*VariableBox, ModifyString(*Expression));
    select(*VariableBox, parameters->DiffVar);
    for (auto [edit, value] :
         {std::pair{Start, &parameters->DiffXo}, std::pair{End, &parameters->DiffXn},
          std::pair{Steps, &parameters->DiffIn}})
        if (*value)
            edit->SetText(**value);
    // The buttons for inserting and graphing depend on Solution, so they are brought up to date as
    // soon as it is replaced.
    Solution = parameters->DiffSolution;
    IsDifferentiationData();
}

// The document's parameters are updated whatever the base class answers; its answer is passed on
// unchanged.
int TDifferentiationPage::Apply(TNotify& notify) {
    int result = TToolPageFrame::Apply(notify);
    GetDifferentiationData();
    return result;
}

std::vector<TToolPage*> TDifferentiationPage::SiblingPages(TWorksheetHub& hub) const {
    return {hub.GetIntegrationPage(true)};
}

// The expression, the variable and the table.

void TDifferentiationPage::UpdateFunComboBox(int select, bool refresh) {
    FillFunctionCombo(*Expression, select);
    if (refresh)
        UpdateVarList(ModifyString(*Expression));
}

// A new list can change the current variable, whose name stands in the headings and in the check
// boxes' captions, so the table is drawn again.
void TDifferentiationPage::UpdateVarList(const std::string& expression) {
    OfferVariables(*VariableBox, expression);
    ShowTable();
}

void TDifferentiationPage::ReloadFunctionList() {
    ReloadKeepingChoice(*Expression,
                        [this](int select, bool refresh) { UpdateFunComboBox(select, refresh); });
}

// An empty or blank box stands for x; " t " gives "t".
std::string TDifferentiationPage::GetCurDiffVariable() const {
    std::string name = qv::tools::Trim(VariableBox->GetText());
    return name.empty() ? "x" : name;
}

// Valid from FunctionColumn to ThirdColumn; the variable's column would index before the array.
// The function is written as f whatever its real name: with variable t the third derivative is
// headed "f '''(t)".
std::string TDifferentiationPage::Label(int column) const {
    return filled(labelForms[column - FunctionColumn], "f", GetCurDiffVariable());
}

bool TDifferentiationPage::IsShown(int column) const {
    return Shown[column - FunctionColumn]->GetCheck() == BF_CHECKED;
}

// Builds columns and rows anew from Solution, so it can be called whenever the variable, the
// checked boxes or the precision change. The vector columns maps places in the list to columns of
// Solution: with only the function and the second derivative checked it holds these two, and the
// second derivative lands in list column 2, after the variable and the function.
void TDifferentiationPage::ShowTable() {
    Table->DeleteAllItems();
    while (Table->GetColumnCount() > 0)
        Table->DeleteColumn(0);
    Table->InsertColumn(0, TListWindColumn(GetCurDiffVariable().c_str(), 100));
    std::vector<int> columns;
    for (int column = FunctionColumn; column <= ThirdColumn; ++column) {
        // The check boxes take the same text as the headings, so unchecked ones follow the
        // variable's name too.
        Shown[column - FunctionColumn]->SetText(Label(column));
        if (IsShown(column)) {
            Table->InsertColumn(Table->GetColumnCount(),
                                TListWindColumn(Label(column).c_str(), 100));
            columns.push_back(column);
        }
    }
    const std::vector<long double>& values = Solution[VariableColumn];
    for (std::size_t row = 0; row < values.size(); ++row) {
        int index = Table->InsertItem(TListWindItem(AnswerText(values[row]).c_str()));
        // A column can be shorter than the variable's, after Stop or an error, or empty if its box
        // was checked only after the computation. Its missing cells stay blank.
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (row < Solution[columns[c]].size())
                Table->SetItemText(index, int(c) + 1,
                                   AnswerText(Solution[columns[c]][row]).c_str());
    }
    // Each column as wide as its heading and its values at the page's precision; narrower
    // columns share the table's width, so that f''' shows whole.
    qv::tools::FitColumnsToTexts(*Table);
}

// Formats the stored values again without computing. It must not run during a computation, since
// ShowTable deletes the rows that ComputeColumn is filling.
void TDifferentiationPage::RewriteAnswers() {
    if (!Ready)
        return;
    ShowTable();
    PumpWaitingMessages();
    Play("QClick.wav");
}

// Removes the rows but keeps the headings, and disables the buttons that need an answer.
void TDifferentiationPage::ClearResults() {
    for (auto& column : Solution)
        column.clear();
    Table->DeleteAllItems();
    IsDifferentiationData();
}

// Both a question and an update of the two buttons. Values of the variable alone, as left by Stop
// in the first pass, are no answer: at least one other column must have a value.
bool TDifferentiationPage::IsDifferentiationData() {
    AnswerPresent = !Solution[VariableColumn].empty() &&
                    std::any_of(Solution.begin() + FunctionColumn, Solution.end(),
                                [](const auto& column) { return !column.empty(); });
    InsertButton->EnableWindow(AnswerPresent);
    GraphButton->EnableWindow(AnswerPresent);
    return AnswerPresent;
}

// The old results go first, so that the table UpdateVarList draws for the new expression is empty.
void TDifferentiationPage::CBNExpressionSelchange() {
    if (!Ready || SettingUp)
        return;
    ClearResults();
    MarkChanged();
    UpdateVarList(ModifyString(*Expression));
}

void TDifferentiationPage::CBNExpressionEditchange() {
    if (!Ready || SettingUp)
        return;
    std::string text = Expression->GetText();
    int entry = Expression->FindExactString(text.c_str());
    // FindExactString alone does not settle it: the entry has to equal the typed text character
    // for character before it counts as chosen. Other text is treated as an expression of its own.
    if (entry >= 0 && Expression->GetString(entry) == text) {
        Expression->SetSelIndex(entry);
        CBNExpressionSelchange();
        return;
    }
    ClearResults();
    MarkChanged();
    UpdateVarList(ModifyString(*Expression));
}

// The results belong to the old variable and are dropped; ShowTable then puts the new name into
// the headings.
void TDifferentiationPage::VariableChanged() {
    if (!Ready || SettingUp)
        return;
    ClearResults();
    MarkChanged();
    ShowTable();
}

// The headings do not depend on the range, so emptying the rows is enough here.
void TDifferentiationPage::ENRangeChange() {
    if (!Ready || SettingUp)
        return;
    ClearResults();
    MarkChanged();
}

// Solution is kept: unchecking a box hides its column and checking it again brings the values
// back. A column that was not computed appears empty until the next computation.
void TDifferentiationPage::CheckBoxClicked() {
    ShowTable();
    IsDifferentiationData();
    TellSheet(true);
}

void TDifferentiationPage::AppendToDiffFunction(const char* text) {
    if (!Ready) {
        Say(qv::str::CurrentlyComputingDifferentialWait);
        return;
    }
    AppendToCombo(*Expression, text);
    MarkChanged();
}

// Degree mode and trigonometric functions.

bool TDifferentiationPage::FindTrigFunction(const std::string& text) {
    // Relies on the caller having checked that there is a parser. The text is put in capitals so
    // that sin, Sin and SIN are all found, and the message names the function that was met.
    Parser* parser = GetParser();
    std::string upper = upperCase(text);
    for (const char* name : {"SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "COT", "CSC", "SEC"}) {
        if (parser->find_token(upper, name)) {
            Say(qv::str::NotDifferentiateTrigonometricFunction, 0x2030, name);
            return true;
        }
    }
    return false;
}

// Looks for trigonometric functions in the text, or in the definition of functionIndex when that
// is not negative, and then in the functions it calls. With f[x] = g[x]+1 and g[x] = sin(x), f's
// own text holds none, but the name g leads to g's body, where SIN is found. A true answer means
// the user has already been told. The depth limit ends the search when functions are defined
// through one another.
bool TDifferentiationPage::IsTrigFunctions(const std::string& text, int functionIndex, int depth) {
    Parser* parser = GetParser();
    if (!parser || depth > 32)
        return false;
    std::string tested = text;
    if (functionIndex >= 0)
        if (const std::string* definition = parser->get_func_str(functionIndex))
            tested = *definition;
    if (FindTrigFunction(tested))
        return true;
    std::size_t at = 0;
    std::string token;
    int type = 0;
    while (at < tested.size()) {
        auto next = parser->get_token(std::string_view(tested).substr(at), token, type);
        // A token of length 0 would leave the position where it is and the loop would not end.
        if (!next || *next == 0)
            break;
        at += *next;
        // Only names can lead to further functions; numbers, operators and the like are passed
        // over.
        if (type != Parser::Name)
            continue;
        if (parser->is_function(token)) {
            int k = parser->find_function(token);
            const std::string* body = k >= 0 ? parser->get_func_value(k) : nullptr;
            if (body && IsTrigFunctions(*body, -1, depth + 1))
                return true;
        } else if (parser->is_library_function(token)) {
            std::unique_ptr<Function> library = parser->get_lib_function(token);
            if (!library)
                library = parser->get_user_function(token);
            if (!library)
                continue;
            // Refers into the object library owns, which lives until the end of this branch and so
            // outlasts the recursive call.
            const std::string& body = library->value;
            if (parser->find_token(body, token))
                return false;
            if (IsTrigFunctions(body, -1, depth + 1))
                return true;
        }
    }
    return false;
}

// Compute.

void TDifferentiationPage::HideControls(bool computing) {
    // The entries are both hidden and disabled because messages are processed while the table is
    // computed: the range and the expression are already fixed, and ComputeColumn counts the
    // checked boxes for each row.
    for (int id : inputControls) {
        // An id for which the dialog has no control is passed over.
        if (QWidget* widget = GetDlgItem(id)) {
            widget->setVisible(!computing);
            widget->setEnabled(!computing);
        }
    }
    PrecisionUpDown->Show(computing ? SW_HIDE : SW_SHOW);
    StopButton->Show(computing ? SW_SHOW : SW_HIDE);
    StopButton->EnableWindow(computing);
    ShowGauge(computing);
    Status->Show(computing ? SW_SHOW : SW_HIDE);
    TellSheet(!computing);
}

// Walks the variable through its range once and fills one column. False means an error that ended
// the computation, or no parser or variable to work with; Stop gives true and leaves the column
// short, so the caller has to look at PageStop as well.
bool TDifferentiationPage::ComputeColumn(int column) {
    Parser* parser = GetParser();
    ::Variable* variable = StepVariable.Get();
    if (!parser || !variable)
        return false;
    Gauge->SetValue(0);
    Status->SetText(passTexts[column]);
    // Each pass starts again at the first point, so that row n means the same value of the
    // variable in all columns.
    variable->ResetIncrement();
    const int points = static_cast<int>(variable->points);
    // The share of the gauge for one point, in percent: 2 for 50 points. The caller has refused
    // counts below 1.
    const double step = 100.0 / points;
    // The first step of each point's table comes from the point's own scale (a tenth of
    // |x|), or, at 0, from the range up to a width of 1: a step from the width of a wide
    // range would reach far past where the function is like itself at the point.
    const long double range = std::min(1.0L, static_cast<long double>(variable->high.re) -
                                                 static_cast<long double>(variable->low.re));
    const char* name = VariableName.c_str();
    // Tells the user at which value of the variable the column failed. The parser's error is
    // cleared afterwards, so that a later computation does not take it for its own. The result is
    // always false, for the caller to return directly.
    auto failAt = [&](int textId, const std::string& error) {
        std::string value = variable->GetVarValueStr(Precision, false);
        if (!error.empty()) {
            Play("Error.wav");
            Say(textId, 0x2030, name, value.c_str(), error.c_str());
        } else {
            Say(textId, 0x2030, name, value.c_str());
        }
        parser->ClearLastError();
        return false;
    };
    int row = 0;
    // The body comes before the first Increment because the reset variable already stands on the
    // first point.
    do {
        long double value = 0;
        if (column == VariableColumn) {
            value = variable->value.re;
            Table->InsertItem(TListWindItem(AnswerText(value).c_str()));
        } else if (column == FunctionColumn) {
            Complex result = parser->solve_equation(Equation.Index(), false, true, false);
            if (parser->IsAnError())
                return failAt(qv::str::DifferentiationFunctionError, parser->GetLastError());
            // The imaginary part has to exceed both bounds to count. One of 3e-15 is taken for
            // rounding whatever the parser's threshold is, and the real part is used.
            if (std::fabs(result.im) > 1e-14 && std::fabs(result.im) > parser->zero_threshold())
                return failAt(qv::str::DerivativeResultComplex, {});
            value = result.re;
        } else {
            long double tolerance = 1e-4L;
            long double x = variable->value.re;
            // 1 to 3 here. It also picks the message, so the texts for the three derivatives must
            // have the ids directly after DifferentiationFunctionError, in this order.
            int order = column - FunctionColumn;
            // From -100 to 100 range is 1: at x = 50 the first step is 5, at x = 0 it is 0.1. From
            // 0 to 0.2 it is 0.02 at x = 0. The limits differ and are in order by now, so the step
            // is not zero even at 0.
            const long double firstStep = 0.1L * std::max(std::fabs(x), range);
            value =
                parser->Derivative(Equation.Index(), name, x, firstStep, order, tolerance, true);
            // A derivative that did not reach the accuracy is an engine error that says so,
            // unless Stop ended its table: then it is left out.
            if (parser->IsAnError())
                return failAt(qv::str::DifferentiationFunctionError + order,
                              parser->GetLastError());
            if (!parser->calculus_accuracy.reached)
                break;
            // Only the digits the error estimate supports are kept.
            value = RoundToSupportedDigits(value, parser->calculus_accuracy.error);
        }
        Solution[column].push_back(value);
        // The list holds only checked columns, so the place is found by counting the checked ones
        // before this one, starting at 1 for the variable's. With the first derivative unchecked,
        // function and second derivative stand in 1 and 2.
        if (column != VariableColumn) {
            int shown = 1;
            for (int before = FunctionColumn; before < column; ++before)
                shown += IsShown(before) ? 1 : 0;
            Table->SetItemText(row, shown, AnswerText(value).c_str());
        }
        ++row;
        PumpWaitingMessages();
        SetProgressBar(points, step, row == 1);
        // Handlers may have run while messages were processed, so the variable is fetched again
        // instead of trusting the old pointer; if it is gone, the loop ends.
        variable = StepVariable.Get();
    } while (variable && !PageStop && variable->Increment());
    if (!PageStop) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
    PumpWaitingMessages();
    return true;
}

void TDifferentiationPage::BNClickedDifferentiate() {
    Parser* parser = GetParser();
    if (!Ready || !parser)
        return;
    // From here on a second click and the change handlers return at once. Every return below must
    // go through MarkComputationOver, as the ones here do, or the page would stay busy.
    Ready = false;
    PageStop = false;
    Busy = true;
    ClearResults();
    if (Expression->GetText().empty()) {
        MarkComputationOver();
        return;
    }
    std::string expression = ModifyString(*Expression);
    // Read once and kept for the whole computation: the parser, the lock and the error messages
    // all use this name.
    VariableName = GetCurDiffVariable();
    int function = GetFunctionIndex(expression);
    long double low = 0, high = 0, count = 0;
    bool refused = false;
    // The tests form one chain, so the first that fails gives its message and the rest are
    // skipped. The trigonometric test applies in degree mode only. It and GetLimit are handed what
    // they need to tell the user themselves, so their branches add no message.
    if (!qv::tools::IsValidVariableName(VariableName)) {
        VariableBox->SetFocus();
        Play("Error.wav");
        Say(qv::str::DifferentiationVariableEnteredInvalid, 0x2030, VariableName.c_str());
        refused = true;
    } else if (parser->angle_mode == 0 && IsTrigFunctions(expression, function)) {
        refused = true;
    } else if (!DependsOn(expression, VariableName)) {
        Play("Error.wav");
        Say(qv::str::NotFunctionNotDifferentiated, 0x2030, expression.c_str(),
            VariableName.c_str());
        refused = true;
    } else if (parser->is_var_locked(VariableName)) {
        Say(qv::str::DifferentiationVariableLocked, 0x2030, VariableName.c_str());
        refused = true;
    } else if (!GetLimit(*Start, low, qv::str::DifferentiationLimitMissing,
                         qv::str::DifferentiationLimitsNotImaginary) ||
               !GetLimit(*End, high, qv::str::DifferentiationLimitMissing,
                         qv::str::DifferentiationLimitsNotImaginary)) {
        refused = true;
    } else if (low == high) {
        Play("Error.wav");
        Say(qv::str::UpperLowerDifferentiationLimits);
        refused = true;
    } else if (!GetLimit(*Steps, count, qv::str::DifferentiationLimitMissing,
                         qv::str::DifferentiationLimitsNotImaginary)) {
        refused = true;
    } else if (static_cast<long>(count) <= 0) {
        // The count is tested after its fraction is cut off: 0.9 becomes 0 and is refused, 1.5
        // passes as 1.
        Say(qv::str::NumberDifferentiationStepsMust);
        refused = true;
    }
    // The limits may be entered either way round; 5 to 1 is tabulated from 1 to 5. ComputeColumn
    // relies on this order when it takes high minus low as the width.
    if (low > high)
        std::swap(low, high);
    if (refused || !AssignStepRange(StepVariable, {VariableName, low, high, count})) {
        MarkComputationOver();
        return;
    }

    // Noted before the computation: a graph of the table that is already showing is drawn again at
    // the end with the new values.
    const bool regraph = ShowsTableGraph();
    bool failed = !RecordExpression(Equation, expression, function, *Expression,
                                    qv::str::MayEitherDifferentiateRespect);
    // Holds the variable and the functions the expression uses, since the user can reach other
    // windows' commands whenever messages are processed.
    qv::engine::ComputationLock lock(*parser);
    if (!failed) {
        lock.Variable(VariableName);
        lock.FunctionsOf(Equation.Index());
        if (!PageStop) {
            HideControls(true);
            // This pass has to come first: it inserts the rows, and the later passes only set
            // texts in them. With the function and the second derivative checked, three passes run
            // in all.
            failed = !ComputeColumn(VariableColumn);
            for (int column = FunctionColumn; column <= ThirdColumn && !failed && !PageStop;
                 ++column)
                if (IsShown(column))
                    failed = !ComputeColumn(column);
        }
    }
    // What was computed before Stop or an error is kept, and the buttons are enabled if it amounts
    // to an answer.
    IsDifferentiationData();
    if (!failed && !PageStop)
        Play("QClick.wav");
    if (PageStop)
        Play("Delete.wav");
    // Released before the next two calls, which delete the function and put back the variable that
    // it holds.
    lock.Release();
    Equation.Delete();
    RestoreVariable(StepVariable);
    // Needed after an error too, as the failed pass returned before it reset the gauge and the
    // status line.
    if (!PageStop) {
        Gauge->SetValue(100);
        Status->SetText("");
    }
    HideControls(false);
    qv::tools::FitColumnsToTexts(*Table);
    PumpWaitingMessages();
    const bool graph = regraph && !failed && !PageStop;
    MarkComputationOver();
    // Drawn only once the page is marked as ready again, and not after Stop or an error, which
    // leave an incomplete table.
    if (graph)
        BNClickedGraphAnswer();
}

// Only raises the flag; the loop in ComputeColumn sees it after the current row, and the passes
// still to come are skipped.
void TDifferentiationPage::BNClickedStop() {
    PageStop = true;
    PumpWaitingMessages();
}

// Insert Ans.

void TDifferentiationPage::BNClickedCopyAnswer() {
    if (!IsDifferentiationData())
        return;
    std::vector<std::string> lines;
    const std::string name = GetCurDiffVariable();
    for (int row : RowsToInsert(*Table, 0x2023, IDYES)) {
        // The rows come from the list, the values from Solution; a row without a value of the
        // variable has nothing to insert.
        if (row >= static_cast<int>(Solution[VariableColumn].size()))
            continue;
        // For x^2 at 3 the line reads like "x=3   f (x)=9   f '(x)=6". The columns are those that
        // hold a value in this row, whether or not their boxes are still checked. The name in the
        // box still fits, as changing it clears the results.
        std::string line = name + "=" + AnswerText(Solution[VariableColumn][row]);
        for (int column = FunctionColumn; column <= ThirdColumn; ++column)
            if (row < static_cast<int>(Solution[column].size()))
                line += "   " + Label(column) + "=" + AnswerText(Solution[column][row]);
        lines.push_back(line + "\r\n");
    }
    InsertIntoEditor(lines);
}
