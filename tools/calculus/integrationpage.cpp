/*
 * Computes single, double and triple integrals of a typed or chosen expression and shows the value
 * with no more digits than its error estimate supports. The expression decides which variables the
 * parameter combos offer, and a change to the inputs discards the answer. Integrating checks names
 * and limits, records the expression once, lets the engine integrate over the innermost variable
 * and sums over the outer ones at midpoints. The error estimate and the flag for reached accuracy
 * are shared by all these steps and are reset at the start of each run. The input checks return
 * true on success, whereas the integrating methods return true on failure.
 */
#include "tools/calculus/integrationpage.h"

#include "engine/computationlock.h"
#include "engine/parser.h"
#include "numerics/midpointsum.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "platform/owl/waitcursor.h"
#include "resources/calculusids.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/supporteddigits.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The accuracy of every inner integration of a double or triple integral.
constexpr long double InnerTolerance = 1e-4L;

const TToolPageFrame::TTraits traits = {qv::str::IntegrationUtility,
                                        19486,
                                        "IntegrationPrecision",
                                        qv::str::MustStopIntegrationProcess,
                                        qv::cmd::CalculusUtility,
                                        15,
                                        235,
                                        505,
                                        15};

// The labels, integral signs, differentials and covers of the Y and Z rows.
constexpr int rowLabels[] = {25152, 25153, 25154};
constexpr int rowSigns[] = {1129, 1130, 1131};
constexpr int rowDifferentials[] = {1132, 1133, 1134};
// The X row has no covers: ShowParameter skips this table for row 0, so the zeros are never looked
// up.
constexpr int rowCovers[][2] = {{0, 0}, {25150, 25151}, {25143, 25144}};

// Accepts one letter in either case, so "X" passes as well as "x". The cast matters because
// tolower is undefined for negative char values.
bool isAxisName(const std::string& name) {
    return name.size() == 1 &&
           std::strchr("xyz", std::tolower(static_cast<unsigned char>(name[0])));
}

} // namespace

DEFINE_RESPONSE_TABLE1(TIntegrationPage, TToolPageFrame)
EV_BN_CLICKED(qv::ctl::integration::Integrate, BNClickedIntegrate),
    EV_BN_CLICKED(qv::ctl::Stop, BNClickedStop),
    EV_BN_CLICKED(qv::ctl::InsertAnswer, BNClickedCopyAnswer),
    EV_BN_CLICKED(qv::ctl::integration::Single, BNClickedSingleRadioButton),
    EV_BN_CLICKED(qv::ctl::integration::Double, BNClickedDoubleRadioButton),
    EV_BN_CLICKED(qv::ctl::integration::Triple, BNClickedTripleRadioButton),
    EV_CBN_SELCHANGE(qv::ctl::integration::Expression, CBNIntExpressionSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::integration::Expression, CBNIntExpressionEditchange),
    EV_CBN_SELCHANGE(qv::ctl::integration::Parameter0, CBNDxValueSelchange),
    EV_CBN_SELCHANGE(qv::ctl::integration::Parameter1, CBNDyValueSelchange),
    EV_CBN_SELCHANGE(qv::ctl::integration::Parameter2, CBNDzValueSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::integration::Parameter0, CBNDxValueEditchange),
    EV_CBN_EDITCHANGE(qv::ctl::integration::Parameter1, CBNDyValueEditchange),
    EV_CBN_EDITCHANGE(qv::ctl::integration::Parameter2, CBNDzValueEditchange),
    EV_EN_CHANGE(qv::ctl::integration::UpperLimit0, ENLimitChange),
    EV_EN_CHANGE(qv::ctl::integration::LowerLimit0, ENLimitChange),
    EV_EN_CHANGE(qv::ctl::integration::UpperLimit1, ENLimitChange),
    EV_EN_CHANGE(qv::ctl::integration::LowerLimit1, ENLimitChange),
    EV_EN_CHANGE(qv::ctl::integration::UpperLimit2, ENLimitChange),
    EV_EN_CHANGE(qv::ctl::integration::LowerLimit2, ENLimitChange), END_RESPONSE_TABLE;

TIntegrationPage::TIntegrationPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId,
                                   const char* title, TResId pageId, TModule* module,
                                   const char* function)
    : TToolPageFrame(sheet, hub, dialogId, title, pageId, module, function, traits),
      Expression(new TComboBox(this, qv::ctl::integration::Expression)),
      Accuracy(new TSlider(this, qv::ctl::integration::AccuracySlider, 10, 280, 250, 20)),
      AnswerField(new TEdit(this, qv::ctl::integration::Answer)),
      ComputeButton(new TButton(this, qv::ctl::integration::Integrate)),
      StopButton(new TButton(this, qv::ctl::Stop)),
      InsertButton(new TButton(this, qv::ctl::InsertAnswer)) {
    // The control ids must run in step with the rows. Parameter and type ids are consecutive,
    // while the limit ids advance by two because upper and lower alternate: row 2 uses UpperLimit0
    // + 4 and LowerLimit0 + 4.
    for (int row = 0; row < 3; ++row) {
        Parameter[row] = new TComboBox(this, qv::ctl::integration::Parameter0 + row);
        Upper[row] = new TEdit(this, qv::ctl::integration::UpperLimit0 + 2 * row);
        Lower[row] = new TEdit(this, qv::ctl::integration::LowerLimit0 + 2 * row);
        TypeButton[row] = new TRadioButton(this, qv::ctl::integration::Single + row);
    }
    if (App)
        App->SetStopFlag(false);
}

// Set-up and the document's parameters.

void TIntegrationPage::SetupWindow() {
    TToolPageFrame::SetupWindow();
    StopButton->Show(SW_HIDE);
    InsertButton->EnableWindow(false);
    Accuracy->SetRange(0, 100);
    Accuracy->SetPosition(20);
    if (QWidget* field = AnswerField->GetHandle())
        field->setStyleSheet("color: rgb(255, 0, 0); background: white;");
    FillFunctionCombo(*Expression, -1);
    // A function handed to the sheet that matches a combo entry takes precedence, and its
    // parameters are offered afresh. Only without a match are the values kept with the document
    // loaded.
    if (int match = MatchInitialFunction(*Expression); match >= 0) {
        UpdateFunComboBox(match, true);
    } else {
        UpdateFunComboBox(-1, false);
        SetIntegrationData();
        PrecisionEdit->SetText(std::to_string(Precision));
    }
    // Until here ENLimitChange ignores the limit fields, so filling them in does not mark the page
    // as changed.
    SettingUp = false;
}

void TIntegrationPage::GetIntegrationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    auto text = [](TWindow* control) -> ParameterText {
        // An empty field is stored as no value, not as an empty string; SetIntegrationData then
        // leaves the control as it is.
        std::string value = control->GetWindowText();
        return value.empty() ? ParameterText() : ParameterText(value);
    };
    // With no type button checked, the type stored earlier stays.
    if (int type = CheckedType(); type > 0)
        parameters->IntType = type;
    parameters->IntPrecision = Precision;
    parameters->IntAccuracy = Accuracy->GetPosition();
    parameters->IntFunc = text(Expression);
    ParameterText* params[] = {&parameters->IntXParam, &parameters->IntYParam,
                               &parameters->IntZParam};
    ParameterText* lows[] = {&parameters->IntXLoLimit, &parameters->IntYLoLimit,
                             &parameters->IntZLoLimit};
    ParameterText* highs[] = {&parameters->IntXHiLimit, &parameters->IntYHiLimit,
                              &parameters->IntZHiLimit};
    for (int row = 0; row < 3; ++row) {
        *params[row] = text(Parameter[row]);
        *lows[row] = text(Lower[row]);
        *highs[row] = text(Upper[row]);
    }
}

void TIntegrationPage::SetIntegrationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    // The combos are rebuilt first, because that clears them and selects defaults; the stored
    // names are then written over those. The clamp also keeps a stored 0 from being passed on,
    // since 0 asks for the type to be derived from the selected function.
    UpdateParamComboBoxes(std::clamp(parameters->IntType, 1, 3));
    Precision = std::clamp(parameters->IntPrecision, 1, 14);
    PrecisionUpDown->SetPos(Precision);
    Accuracy->SetPosition(parameters->IntAccuracy);
    auto put = [](TWindow* control, const ParameterText& value) {
        if (value)
            control->SetWindowText(value->c_str());
    };
    put(Expression, parameters->IntFunc);
    const ParameterText* params[] = {&parameters->IntXParam, &parameters->IntYParam,
                                     &parameters->IntZParam};
    const ParameterText* lows[] = {&parameters->IntXLoLimit, &parameters->IntYLoLimit,
                                   &parameters->IntZLoLimit};
    const ParameterText* highs[] = {&parameters->IntXHiLimit, &parameters->IntYHiLimit,
                                    &parameters->IntZHiLimit};
    for (int row = 0; row < 3; ++row) {
        put(Parameter[row], *params[row]);
        put(Lower[row], *lows[row]);
        put(Upper[row], *highs[row]);
    }
}

int TIntegrationPage::Apply(TNotify& notify) {
    int result = TToolPageFrame::Apply(notify);
    GetIntegrationData();
    return result;
}

std::vector<TToolPage*> TIntegrationPage::SiblingPages(TWorksheetHub& hub) const {
    return {hub.GetDifferentiationPage(true)};
}

// The expression and parameter combos.

void TIntegrationPage::UpdateFunComboBox(int select, bool refillParameters) {
    FillFunctionCombo(*Expression, select);
    // Type 0 lets the selected function decide how many integrations are offered.
    if (refillParameters)
        UpdateParamComboBoxes(0);
}

void TIntegrationPage::ReloadFunctionList() {
    ReloadKeepingChoice(*Expression,
                        [this](int select, bool refresh) { UpdateFunComboBox(select, refresh); });
}

// Shows or hides everything belonging to one row. Hidden controls are disabled as well, and the
// covers of the Y and Z rows do the opposite of the row: they are visible exactly while it is
// hidden.
void TIntegrationPage::ShowParameter(int row, bool shown) {
    for (TWindow* control :
         {static_cast<TWindow*>(Parameter[row]), static_cast<TWindow*>(Upper[row]),
          static_cast<TWindow*>(Lower[row])}) {
        control->Show(shown ? SW_SHOW : SW_HIDE);
        control->EnableWindow(shown);
    }
    for (int id : {rowLabels[row], rowSigns[row], rowDifferentials[row]})
        if (QWidget* widget = GetDlgItem(id))
            widget->setVisible(shown);
    if (row > 0)
        for (int id : rowCovers[row])
            if (QWidget* cover = GetDlgItem(id))
                cover->setVisible(!shown);
}

// Rebuilds the three parameter combos and the visible rows. A type of 1 to 3 is taken as given and
// reads the combo's text; 0 reads the selected list entry and derives the type from it.
void TIntegrationPage::UpdateParamComboBoxes(int type) {
    for (TComboBox* combo : Parameter) {
        combo->ClearList();
        combo->SetText("");
    }
    Parser* parser = GetParser();
    int selected = Expression->GetSelIndex();
    // Without a selected function there is nothing to derive a type from. The combos stay empty,
    // and the rows keep their visibility.
    if (type == 0 && (selected < 0 || !parser || !parser->is_function(0))) {
        if (type == 0 && parser && !parser->is_function(0))
            TypeButton[0]->SetCheck(BF_CHECKED);
        return;
    }
    std::string text = type == 0 ? Expression->GetString(selected) : Expression->GetText();
    // An empty expression counts as the constant 1, just as in BNClickedIntegrate, so its integral
    // is the size of the region.
    std::string expression = text.empty() ? "1" : ModifyString(*Expression);
    if (type == 0)
        expression = qv::tools::ModifyString(text, true);
    // A document function offers its parameters (none past three), a typed expression the
    // names it reads.
    const int function = GetFunctionIndex(expression);
    std::vector<std::string> names = ExpressionVariables(expression);
    if (function >= 0 && names.size() > 3)
        names.clear();
    const int parameters = static_cast<int>(names.size());
    for (const std::string& name : names) {
        Parameter[0]->AddString(name.c_str());
        // A combo is filled when either the names or the type call for it: two names fill the X
        // and Y combos even for a single integral.
        if (parameters >= 2 || type >= 2)
            Parameter[1]->AddString(name.c_str());
        if (parameters == 3 || type == 3)
            Parameter[2]->AddString(name.c_str());
    }
    // A function of five variables becomes a triple integral here. Its names were cleared above,
    // so the loop below offers x, y and z in their place.
    if (type == 0)
        type = function >= 0 ? std::clamp(parser->get_num_func_vars(function), 1, 3) : 1;
    // The names a type needs that the function's parameters do not give.
    const char* axes[] = {"x", "y", "z"};
    // For one parameter t and a triple integral, name runs over 1 and 2, so each combo ends up
    // with t, y and z. The search keeps an axis name that is already listed from appearing twice.
    for (int row = 0; row < type; ++row)
        for (int name = parameters; name < type; ++name)
            if (Parameter[row]->FindExactString(axes[name]) < 0)
                Parameter[row]->AddString(axes[name]);
    for (int row = 0; row < 3; ++row) {
        ShowParameter(row, row < type);
        // The combos are sorted: a typed expression's names are chosen in their own order,
        // the first one first (the one that is no variable of the document).
        const int named = function < 0 && row < parameters
                              ? ExactEntry(*Parameter[row], names[static_cast<std::size_t>(row)])
                              : -1;
        // Without a chosen name, row 0 takes entry 0, row 1 entry 1 and so on, which gives the
        // rows different variables. A list that is too short gives its last entry, and an empty
        // one gives -1.
        if (row < type)
            Parameter[row]->SetSelIndex(named >= 0 ? named
                                                   : std::min(row, Parameter[row]->GetCount() - 1));
        // The text is set along with the selection because the checks before a computation read
        // the text, not the index.
        if (row < type && Parameter[row]->GetSelIndex() >= 0)
            Parameter[row]->SetText(Parameter[row]->GetString(Parameter[row]->GetSelIndex()));
    }
    // By now type lies between 1 and 3, whether it was given or derived, so the index is valid.
    TypeButton[type - 1]->SetCheck(BF_CHECKED);
}

// Changing the type rebuilds the combos, which would lose the names in them. They are read
// beforehand and written back, except for empty ones, which keep the new default.
void TIntegrationPage::TypeClicked(int type) {
    std::array<std::string, 3> kept;
    for (int row = 0; row < 3; ++row)
        kept[row] = qv::tools::Trim(Parameter[row]->GetText());
    UpdateParamComboBoxes(type);
    for (int row = 0; row < 3; ++row)
        if (!kept[row].empty())
            Parameter[row]->SetText(kept[row]);
    ClearAnswer();
    MarkChanged();
}

void TIntegrationPage::ParameterSelected(int row) {
    // BNClickedIntegrate clears Ready while it runs, so handlers reached by messages during a
    // computation leave the inputs alone.
    if (!Ready)
        return;
    // The mark is used by CBNIntExpressionEditchange to decide which names survive further typing
    // in the expression.
    ChosenByUser[row] = true;
    ClearAnswer();
    MarkChanged();
    KeepSelectionsDistinct(row);
}

void TIntegrationPage::ParameterTyped(int row) {
    if (!Ready)
        return;
    ChosenByUser[row] = true;
    std::string text = qv::tools::Trim(Parameter[row]->GetText());
    int entry = Parameter[row]->FindExactString(text.c_str());
    // Comparing the spelling once more makes the match exact: typing "X" does not select an entry
    // "x". A full match is handled like a choice from the list, so it also resolves clashes with
    // the other rows.
    if (entry >= 0 && Parameter[row]->GetString(entry) == text) {
        Parameter[row]->SetSelIndex(entry);
        ParameterSelected(row);
        return;
    }
    ClearAnswer();
    MarkChanged();
}

// Two combos may not name the same variable: the other of X and Y takes the other entry;
// of three, the one that clashes takes the entry nobody uses.
void TIntegrationPage::KeepSelectionsDistinct(int row) {
    TComboBox& combo = *Parameter[row];
    int selected = combo.GetSelIndex();
    if (selected < 0)
        return;
    auto select = [this](int other, int index) {
        Parameter[other]->SetSelIndex(index);
        Parameter[other]->SetText(Parameter[other]->GetString(index));
    };
    // With two entries the indices are 0 and 1, so 1 - selected is the other one. Only the X and Y
    // rows are paired this way.
    if (combo.GetCount() == 2 && row < 2) {
        select(1 - row, 1 - selected);
    } else if (combo.GetCount() == 3) {
        // The indices 0, 1 and 2 add up to 3, which yields the free one. If row 0 picks entry 2,
        // row 1 already had 2 and row 2 has 0, then third is 2 and row 1 gets 3 - 2 - 0 = 1. This
        // relies on the combos listing the same entries in the same order.
        for (int other = 0; other < 3; ++other) {
            if (other == row || Parameter[other]->GetSelIndex() != selected)
                continue;
            int third = 3 - row - other;
            select(other, 3 - selected - Parameter[third]->GetSelIndex());
            break;
        }
    }
}

void TIntegrationPage::CBNIntExpressionSelchange() {
    if (!Ready)
        return;
    ClearAnswer();
    MarkChanged();
    // A newly selected function brings its own parameters, so earlier choices no longer count.
    ChosenByUser = {};
    UpdateParamComboBoxes(0);
}

void TIntegrationPage::CBNIntExpressionEditchange() {
    if (!Ready)
        return;
    ClearAnswer();
    // The typed expression offers its variables. What the user chose stays while it is
    // offered, and so does a name typed into a parameter combo by hand.
    std::array<std::string, 3> kept;
    std::array<bool, 3> typedByHand{};
    for (int row = 0; row < 3; ++row) {
        kept[row] = qv::tools::Trim(Parameter[row]->GetText());
        // A name missing from the list was typed by hand. This has to be found out before the
        // rebuild below, which replaces the lists.
        typedByHand[row] = ExactEntry(*Parameter[row], kept[row]) < 0;
    }
    // The integral's type stays as it is while the user types; the lower bound of 1 avoids the
    // type 0 path, which needs a selected function.
    UpdateParamComboBoxes(std::max(CheckedType(), 1));
    for (int row = 0; row < 3; ++row) {
        const int entry = ExactEntry(*Parameter[row], kept[row]);
        // A choice is dropped once its name came from the list and the new expression no longer
        // offers it; the default selected by the rebuild then stands.
        ChosenByUser[row] =
            ChosenByUser[row] && !kept[row].empty() && (entry >= 0 || typedByHand[row]);
        if (!ChosenByUser[row])
            continue;
        // For a name typed by hand entry can be -1; the text set next still puts the name into the
        // combo.
        Parameter[row]->SetSelIndex(entry);
        Parameter[row]->SetText(kept[row]);
    }
}

void TIntegrationPage::ENLimitChange() {
    if (!Ready || SettingUp)
        return;
    ClearAnswer();
    MarkChanged();
}

void TIntegrationPage::AppendToIntFunction(const char* text) {
    // Text from outside is refused with a message during a computation rather than silently
    // dropped.
    if (!Ready) {
        Say(qv::str::CurrentlyComputingIntegralWait);
        return;
    }
    AppendToCombo(*Expression, text);
    MarkChanged();
}

// Returns 1 to 3, or 0 when no button is checked; callers that need a type raise the 0 to 1.
int TIntegrationPage::CheckedType() const {
    for (int row = 0; row < 3; ++row)
        if (TypeButton[row]->GetCheck() == BF_CHECKED)
            return row + 1;
    return 0;
}

// The answer.

void TIntegrationPage::ClearAnswer() {
    HasAnswer = false;
    AnswerField->SetText("");
    InsertButton->EnableWindow(false);
}

std::string TIntegrationPage::GetAnswerText() const {
    return AnswerField->GetText();
}

void TIntegrationPage::WriteSolution() {
    HasAnswer = true;
    AnswerField->SetText(AnswerText(Answer));
    InsertButton->EnableWindow(true);
    Play("QClick.wav");
}

void TIntegrationPage::RewriteAnswers() {
    // The text is formatted anew from the stored value, not from the digits on show, so going to
    // fewer digits and back loses nothing. An empty field stays empty, as the value behind it is
    // no longer current.
    if (!AnswerField->GetText().empty())
        AnswerField->SetText(AnswerText(Answer));
}

void TIntegrationPage::BNClickedCopyAnswer() {
    // What is inserted is the text on show, with the same digits.
    std::string answer = AnswerField->GetText();
    if (answer.empty())
        return;
    TWorksheetHub* hub = GetHub();
    if (!hub || !hub->IsMathEditorOpen()) {
        Say(qv::str::FunctionNotInsertedInto);
        return;
    }
    GetEditor()->Insert(answer.c_str());
}

// Checks of the inputs.

bool TIntegrationPage::GetIntegrationParameter(TComboBox& combo, std::string& name) {
    // The name is handed back trimmed. On failure the focus goes to the combo that needs
    // correcting.
    name = qv::tools::Trim(combo.GetText());
    if (name.empty()) {
        Play("Error.wav");
        Say(qv::str::MissingNotSelectedIntegration);
        combo.SetFocus();
        return false;
    }
    if (!qv::tools::IsValidVariableName(name)) {
        combo.SetFocus();
        Play("Error.wav");
        Say(qv::str::IntegrationParameterEnteredInvalid, 0x2030, name.c_str());
        return false;
    }
    return true;
}

bool TIntegrationPage::IntegrationVarMatches(const std::string& expression,
                                             const std::string& name) {
    if (name.empty()) {
        Play("Error.wav");
        Expression->SetFocus();
        Say(qv::str::NotIdentifiedVariableWhich);
        return false;
    }
    // Axis names pass even if the expression lacks them, which allows the constant 1 to be
    // integrated over x and y for an area. Another name, such as t, must occur in the expression.
    if (isAxisName(name) || DependsOn(expression, name))
        return true;
    Play("Error.wav");
    Say(qv::str::NotFunctionNotIntegrated, 0x2030, expression.c_str(), name.c_str());
    return false;
}

bool TIntegrationPage::GetIntegrationLimit(int row, bool upper, long double& value) {
    TEdit& edit = upper ? *Upper[row] : *Lower[row];
    std::string text = qv::tools::Trim(edit.GetText());
    std::string own = qv::tools::Trim(Parameter[row]->GetText());
    Parser* parser = GetParser();
    // A limit may not contain the variable it bounds: "x + 1" is refused as a limit for x. Limits
    // in terms of other variables get past this test.
    if (!text.empty() && parser && !own.empty() && parser->find_token(text, own)) {
        edit.SetSelection(0, -1);
        Play("Error.wav");
        Say(qv::str::IntegrationLimitNotFunction, 0x2030, own.c_str());
        return false;
    }
    // An inner limit reads the current values of the outer variables.
    if (EquationRecorded)
        LockVariables(false);
    // The locks are opened just for this reading and closed again whatever it returns. Before the
    // expression is recorded there is nothing to reopen, hence the test of EquationRecorded on
    // both sides.
    bool read = GetLimit(edit, value, qv::str::IntegrationLimitMissing,
                         qv::str::IntegrationLimitsNotImaginary);
    if (EquationRecorded)
        LockVariables(true);
    return read;
}

bool TIntegrationPage::GetLimits(int row, int equalId, long double& low, long double& high) {
    if (!GetIntegrationLimit(row, true, high) || !GetIntegrationLimit(row, false, low))
        return false;
    if (low == high) {
        Play("Error.wav");
        Say(equalId);
        return false;
    }
    if (low > high)
        std::swap(low, high);
    return true;
}

// Releasing drops the whole lock; locking takes back the same names and functions that Integrate1
// locked. Names not used by the current type are empty and skipped. Locking needs a recorded
// equation, whose index finds the functions.
void TIntegrationPage::LockVariables(bool lock) {
    if (!Locks)
        return;
    if (!lock) {
        Locks->Release();
        return;
    }
    for (const std::string* name : {&XName, &YName, &ZName})
        if (!name->empty())
            Locks->Variable(*name);
    Locks->FunctionsOf(Equation.Index());
}

// Each full ten on the slider divides 0.01 by ten: position 20 gives 0.0001, as does 29, and
// position 100 gives 1e-12. Only the single integral uses this value.
long double TIntegrationPage::Tolerance() const {
    long double tolerance = 0.01L;
    Parser* parser = GetParser();
    for (int tens = Accuracy->GetPosition() / 10; tens > 0 && parser; --tens)
        tolerance = parser->real_div(tolerance, 10);
    return tolerance;
}

void TIntegrationPage::AddOuterError(long double error, long double result) {
    // The outer sums answer to the inner integrations' accuracy, the one a double or
    // triple integral asks for.
    AnswerError += error;
    // Once false, the flag stays false for the rest of the run, so a failed inner integration
    // cannot be made good here. For a result of 50 the total error may be at most 0.005.
    AnswerReached = AnswerReached && AnswerError <= InnerTolerance * std::fabs(result);
}

// In double and triple integrals the slider sets the number of midpoints instead of the tolerance:
// 0 gives 4, 20 gives 40 and 100 gives 200. A triple integral uses the number for both outer
// variables, so 40 means 1600 inner integrations.
int TIntegrationPage::OuterPoints() const {
    int position = Accuracy->GetPosition();
    return 2 * (position == 0 ? 2 : position);
}

void TIntegrationPage::ShowComputing(bool computing) {
    ComputeButton->Show(computing ? SW_HIDE : SW_SHOW);
    StopButton->Show(computing ? SW_SHOW : SW_HIDE);
    // Ending a computation does not enable the button again; that is left to the callers, who know
    // whether it failed or was stopped.
    if (computing)
        InsertButton->EnableWindow(false);
}

void TIntegrationPage::ShowOuterProgress(bool computing, bool failed) {
    if (computing) {
        ShowComputing(true);
        Gauge->SetValue(0);
        ShowGauge(true);
        return;
    }
    // A stopped run leaves the gauge where it was instead of jumping to the end.
    if (!PageStop)
        Gauge->SetValue(100);
    ShowGauge(false);
    ShowComputing(false);
    if (!PageStop && !failed)
        InsertButton->EnableWindow(true);
}

// Compute.

void TIntegrationPage::BNClickedIntegrate() {
    Parser* parser = GetParser();
    if (!Ready || !parser)
        return;
    // Messages are handled while the integral is computed, so this keeps a second click from
    // starting another run inside the first.
    Ready = false;
    PageStop = false;
    if (App)
        App->SetStopFlag(false);
    Busy = true;
    TWaitCursor wait;
    qv::engine::ComputationLock lock(*parser);
    Locks = &lock;
    // However Compute ends, the page keeps no pointer to its lock.
    struct Forget {
        qv::engine::ComputationLock*& locks;
        ~Forget() { locks = nullptr; }
    } forget{Locks};
    int type = std::max(CheckedType(), 1);
    ClearAnswer();
    std::string expression = Expression->GetText().empty() ? "1" : ModifyString(*Expression);
    AnswerError = 0;
    AnswerReached = true;

    // Every type needs a valid innermost variable. The || stops at the first failing check, so the
    // user gets one message at a time.
    bool failed =
        !GetIntegrationParameter(*Parameter[0], XName) || !IntegrationVarMatches(expression, XName);
    long double result = 0, low = 0, high = 0;
    if (!failed && type == 1) {
        failed = !GetLimits(0, qv::str::UpperLowerDxLimits, low, high);
        if (!failed) {
            ShowComputing(true);
            // A single integral is the first and the last inner integration at once, so this one
            // call records the expression and restores the variable.
            failed =
                Integrate1(expression, XName, "", "", low, high, Tolerance(), result, true, true);
            Equation.Delete();
            ShowComputing(false);
            if (failed)
                Expression->SetFocus();
            else if (!PageStop)
                InsertButton->EnableWindow(true);
        }
    }
    // A triple integral passes through here as well to have its Y name checked, but reads its Y
    // limits later, for each Z point.
    if (!failed && type >= 2) {
        failed = !GetIntegrationParameter(*Parameter[1], YName) ||
                 !IntegrationVarMatches(expression, YName);
        if (!failed && type == 2) {
            failed = !GetLimits(1, qv::str::UpperLowerDyLimits, low, high) ||
                     Integrate2(expression, low, high, result);
            Equation.Delete();
            if (failed)
                Expression->SetFocus();
        }
    }
    if (!failed && type == 3) {
        failed = !GetIntegrationParameter(*Parameter[2], ZName) ||
                 !IntegrationVarMatches(expression, ZName) ||
                 !GetLimits(2, qv::str::UpperLowerDzLimits, low, high) ||
                 Integrate3(expression, low, high, result);
        Equation.Delete();
    }
    lock.Release();
    // Stopping outranks both failure and result: a partial sum is never shown as an answer.
    if (PageStop) {
        Play("Delete.wav");
    } else if (!failed) {
        // Only the digits the error estimate supports are shown and inserted; an estimate
        // whose error reaches its own size supports none: no answer, and the notice says why.
        const bool supported = AnswerReached || AnswerError < std::fabs(result);
        // Whether the estimate is supported was decided on the unrounded result, so the rounding
        // must follow it. With the accuracy missed, a result of 2 with an error of 0.5 is shown
        // with a notice, but with an error of 3 it is withheld.
        result = RoundToSupportedDigits(result, AnswerError);
        if (supported) {
            Answer = {static_cast<double>(result), 0};
            WriteSolution();
            if (!AnswerReached)
                Say(qv::str::IntegralCouldNotComputed, 0x2030, AnswerText(result).c_str(),
                    AnswerText(AnswerError).c_str());
        } else {
            ClearAnswer();
            Say(qv::str::IntegralSupportsNoDigit, 0x2030, AnswerText(AnswerError).c_str());
        }
    }
    XName.clear();
    YName.clear();
    ZName.clear();
    // The next run reads its first limits before anything is recorded; a leftover true would make
    // GetIntegrationLimit work the locks too early.
    EquationRecorded = false;
    MarkComputationOver();
    if (App)
        App->SetStopFlag(false);
}

void TIntegrationPage::BNClickedStop() {
    // The loops over the outer variables test PageStop after each point, so they end once the
    // inner integration in progress returns. The application's flag is raised alongside it.
    PageStop = true;
    if (App)
        App->SetStopFlag(true);
}

// One integration over the innermost variable. A multiple integral calls it for each outer point:
// first makes it take the variable and record and lock the expression, later calls reuse that, and
// last gives the variable back.
bool TIntegrationPage::Integrate1(const std::string& expression, const std::string& x,
                                  const std::string& outer1, const std::string& outer2,
                                  long double low, long double high, long double tolerance,
                                  long double& result, bool first, bool last) {
    Parser* parser = GetParser();
    bool failed = false;
    if (first) {
        int function = GetFunctionIndex(expression);
        if (!TakeVariable(XVariable, x))
            return true;
        if (XVariable.IsDeclared())
            parser->set_var_value({static_cast<double>(low), 0}, x.c_str());
        failed = !RecordExpression(Equation, expression, function, *Expression,
                                   qv::str::MayEitherIntegrateRespect);
        if (!failed && Locks) {
            for (const std::string* name : {&x, &outer1, &outer2})
                if (!name->empty())
                    Locks->Variable(*name);
            // The functions to lock are found through the equation's index, so this has to follow
            // the recording.
            Locks->FunctionsOf(Equation.Index());
        }
        EquationRecorded = !failed;
    }
    if (!failed) {
        result = parser->RombIntegrate(Equation.Index(), x.c_str(), low, high, tolerance, true);
        AnswerReached = AnswerReached && parser->calculus_accuracy.reached;
        // Only a single integral takes the error as it is. With outer variables the caller adds it
        // up, weighted by the step widths.
        if (outer1.empty())
            AnswerError = parser->calculus_accuracy.error;
        if (parser->IsAnError()) {
            Play("Error.wav");
            SayEngineError();
            failed = true;
        }
    }
    // Waiting messages are handled before PageStop is tested, so a click on Stop made during this
    // integration takes effect at once.
    PumpWaitingMessages();
    if (last || failed || PageStop)
        RestoreVariable(XVariable);
    return failed;
}

// Sets the variable to run over the midpoints of n equal strips and returns the strip width. From
// 0 to 1 with n = 4, h is 0.25, the limits move in to 0.125 and 0.875, and three steps between
// them visit 0.125, 0.375, 0.625 and 0.875.
long double TIntegrationPage::SetMidpoints(Variable& variable, long double low, long double high,
                                           int n) {
    variable.SetVarLowLimit({static_cast<double>(low), 0});
    variable.SetVarHiLimit({static_cast<double>(high), 0});
    variable.SetVarNumPoints(n);
    long double h = variable.increment.re;
    variable.SetVarLowLimit({static_cast<double>(low + h / 2), 0});
    variable.SetVarHiLimit({static_cast<double>(high - h / 2), 0});
    variable.SetVarNumPoints(n - 1);
    // The calling loops evaluate before their first Increment, so the variable must already stand
    // on the first midpoint.
    variable.ResetIncrement();
    return h;
}

bool TIntegrationPage::Integrate2(const std::string& expression, long double low, long double high,
                                  long double& result) {
    Parser* parser = GetParser();
    if (!TakeVariable(YVariable, YName))
        return true;
    const int n = OuterPoints();
    // The gauge's share for one outer point, in percent: 2.5 for 40 points.
    const double step = 100.0 / n;
    ShowOuterProgress(true, false);
    long double h = SetMidpoints(*YVariable.Get(), low, high, n);
    result = 0;
    std::vector<long double> inners;
    bool failed = false;
    int count = 0;
    Variable* y = YVariable.Get();
    do {
        ++count;
        bool last = count == y->points || PageStop;
        long double xLow = 0, xHigh = 0, inner = 0;
        // The X limits are read again at each Y point because they may depend on Y, as in "0" to
        // "y". Only the first round records the expression.
        failed = !GetLimits(0, qv::str::UpperLowerDxLimits, xLow, xHigh) ||
                 Integrate1(expression, XName, YName, "", xLow, xHigh, InnerTolerance, inner,
                            count == 1, last);
        if (failed)
            break;
        inners.push_back(inner);
        // Each inner error counts over the width of its strip: 40 strips of 0.025 with an error of
        // 1e-6 each add 1e-6 in total.
        AnswerError += parser->calculus_accuracy.error * h;
        SetProgressBar(n, step, count == 1);
        // The variable is fetched again and tested for null instead of keeping the pointer across
        // the messages handled in Integrate1.
        y = YVariable.Get();
    } while (!PageStop && y && y->Increment());
    const MidpointSum outer = SumOverMidpoints(inners, h);
    result = outer.value;
    AddOuterError(outer.error, result);
    ShowOuterProgress(false, failed);
    RestoreVariable(YVariable);
    // Integrate1 restores X on its last call, but a limit that cannot be read ends the loop
    // without reaching it.
    RestoreVariable(XVariable);
    return failed;
}

bool TIntegrationPage::Integrate3(const std::string& expression, long double low, long double high,
                                  long double& result) {
    Parser* parser = GetParser();
    if (!TakeVariable(YVariable, YName))
        return true;
    if (!TakeVariable(ZVariable, ZName)) {
        // Y was already taken, so it has to be given back before leaving.
        RestoreVariable(YVariable);
        return true;
    }
    const int n = OuterPoints();
    const double step = 100.0 / n;
    ShowOuterProgress(true, false);
    long double hz = SetMidpoints(*ZVariable.Get(), low, high, n);
    result = 0;
    // The integral over Y at each Z point, and the error of its midpoint sum.
    std::vector<long double> planes;
    long double planesError = 0;
    // The flag spans both loops, so the expression is recorded once for the whole integral and not
    // once per Z point.
    bool failed = false, first = true;
    int zCount = 0;
    Variable* z = ZVariable.Get();
    do {
        ++zCount;
        long double yLow = 0, yHigh = 0;
        Variable* y = YVariable.Get();
        // The Y limits may depend on Z, so both they and the Y midpoints are set anew for each
        // plane.
        if (!y || !GetLimits(1, qv::str::UpperLowerDyLimits, yLow, yHigh)) {
            failed = true;
            break;
        }
        long double hy = SetMidpoints(*y, yLow, yHigh, n);
        std::vector<long double> inners;
        int yCount = 0;
        do {
            ++yCount;
            bool last = (zCount == z->points && yCount == y->points) || PageStop;
            long double xLow = 0, xHigh = 0, inner = 0;
            failed = !GetLimits(0, qv::str::UpperLowerDxLimits, xLow, xHigh) ||
                     Integrate1(expression, XName, YName, ZName, xLow, xHigh, InnerTolerance, inner,
                                first, last);
            first = false;
            if (failed)
                break;
            inners.push_back(inner);
            // An inner error here counts over an area, the Y step times the Z step.
            AnswerError += parser->calculus_accuracy.error * hy * hz;
            y = YVariable.Get();
        } while (!PageStop && y && y->Increment());
        const MidpointSum plane = SumOverMidpoints(inners, hy);
        planes.push_back(plane.value);
        // The midpoint error of a plane extends over the thickness of that plane, so it is
        // weighted by the Z step alone.
        planesError += plane.error * hz;
        SetProgressBar(n, step, zCount == 1);
        // The break above leaves only the Y loop; testing failed here ends the Z loop as well.
        z = ZVariable.Get();
    } while (!failed && !PageStop && z && z->Increment());
    const MidpointSum outer = SumOverMidpoints(planes, hz);
    result = outer.value;
    // The error of the Z sum is added unweighted, as it already refers to the whole integral. The
    // inner errors were collected in AnswerError along the way.
    AddOuterError(planesError + outer.error, result);
    ShowOuterProgress(false, failed);
    RestoreVariable(YVariable);
    RestoreVariable(ZVariable);
    RestoreVariable(XVariable);
    return failed;
}
