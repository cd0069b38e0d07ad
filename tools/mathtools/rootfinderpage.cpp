/*
 * Sets up the root finder page, switches it between real and polynomial mode, carries its inputs
 * and answers to and from the document's ToolParameters, and lists the answers. The answers live
 * in vectors, with RealRoots, TableX and FunValues for real mode and PolyRoots and PolyValues for
 * polynomial mode; RewriteSolution rebuilds the list from them. Changing an input clears the sets
 * that depended on it. SettingUp and Ready keep the input handlers quiet during set-up and
 * computation. A computation is bracketed by BeginComputation and EndComputation, and
 * AnswerPresent records whether there is anything to show or insert.
 */
#include "tools/mathtools/rootfinderpage.h"

#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "platform/owl/waitcursor.h"
#include "resources/calculusids.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <algorithm>
#include <initializer_list>

namespace {

const TToolPageFrame::TTraits traits = {qv::str::RootFinderUtility,
                                        19502,
                                        "RootFinderPrecision",
                                        qv::str::MustStopComputationProcess,
                                        qv::cmd::MathToolsUtility,
                                        14,
                                        50,
                                        505,
                                        15};

// The controls of each mode (the function library button, 25174, is real-mode and
// advanced both, and is handled apart).
constexpr int realControls[] = {qv::ctl::rootfinder::Expression,
                                qv::ctl::RangeVariable,
                                qv::ctl::RangeStart,
                                qv::ctl::RangeEnd,
                                qv::ctl::RangePoints,
                                1015,
                                qv::ctl::rootfinder::FunctionLabel,
                                1017,
                                1018,
                                1019,
                                1020,
                                1021,
                                1022,
                                1023,
                                1024,
                                qv::ctl::GraphFunction};
// ShowModeControls shows this list when it hides realControls and the reverse. A control that
// belongs to one mode has to be in one of the two lists, or it stays as it is when the mode
// changes.
constexpr int polynomialControls[] = {qv::ctl::rootfinder::Exponent0,
                                      1026,
                                      1027,
                                      1028,
                                      1029,
                                      1030,
                                      1031,
                                      1032,
                                      1033,
                                      1034,
                                      1035,
                                      1036,
                                      1037,
                                      qv::ctl::rootfinder::Coefficient0,
                                      qv::ctl::rootfinder::Coefficient1,
                                      qv::ctl::rootfinder::Coefficient2,
                                      qv::ctl::rootfinder::Coefficient3,
                                      qv::ctl::rootfinder::Coefficient4,
                                      qv::ctl::rootfinder::Coefficient5,
                                      qv::ctl::rootfinder::PolynomialFirst,
                                      qv::ctl::rootfinder::PolynomialPrevious,
                                      qv::ctl::rootfinder::PolynomialNext,
                                      qv::ctl::rootfinder::PolynomialLast,
                                      qv::ctl::Clear};
// The inputs of each mode that a computation hides.
constexpr int realInputs[] = {qv::ctl::rootfinder::Expression,
                              qv::ctl::RangeVariable,
                              qv::ctl::RangeStart,
                              qv::ctl::RangeEnd,
                              qv::ctl::RangePoints,
                              1015,
                              qv::ctl::rootfinder::FunctionLabel,
                              1017,
                              1018,
                              1019,
                              1020,
                              1021,
                              1022,
                              1023,
                              1024,
                              qv::ctl::Compute};
// The same ids as polynomialControls, so a control added there belongs here too if a computation
// is to hide it. The real lists differ in one entry: realInputs has Compute, which both modes
// share, where realControls has GraphFunction.
constexpr int polynomialInputs[] = {qv::ctl::rootfinder::Exponent0,
                                    1026,
                                    1027,
                                    1028,
                                    1029,
                                    1030,
                                    1031,
                                    1032,
                                    1033,
                                    1034,
                                    1035,
                                    1036,
                                    1037,
                                    qv::ctl::rootfinder::Coefficient0,
                                    qv::ctl::rootfinder::Coefficient1,
                                    qv::ctl::rootfinder::Coefficient2,
                                    qv::ctl::rootfinder::Coefficient3,
                                    qv::ctl::rootfinder::Coefficient4,
                                    qv::ctl::rootfinder::Coefficient5,
                                    qv::ctl::rootfinder::PolynomialFirst,
                                    qv::ctl::rootfinder::PolynomialPrevious,
                                    qv::ctl::rootfinder::PolynomialNext,
                                    qv::ctl::rootfinder::PolynomialLast,
                                    qv::ctl::Clear};
// Hidden during a computation in either mode, so the mode cannot be switched under a running one.
constexpr int modeControls[] = {qv::ctl::rootfinder::RealRootsOnly,
                                qv::ctl::rootfinder::ComplexRoots, qv::ctl::Advanced};
constexpr int precisionControls[] = {1007, qv::ctl::PrecisionEdit};

// For example, rootsFound("Solution", 3) gives "Solution - 3 roots found".
std::string rootsFound(const char* text, int count) {
    return std::string(text) + " - " + std::to_string(count) + " roots found";
}

} // namespace

// The polynomial buttons run from high powers to low, as the window's rightmost slot has the
// lowest power. First therefore goes to BNClickedEndPoly, which moves to position 94, and Last to
// BNClickedBeginPoly, which moves to 0; Previous raises the position by one and Next lowers it.
DEFINE_RESPONSE_TABLE1(TRootFinderPage, TToolPageFrame)
EV_BN_CLICKED(qv::ctl::Compute, BNClickedCompute), EV_BN_CLICKED(qv::ctl::Stop, BNClickedStop),
    EV_BN_CLICKED(qv::ctl::InsertAnswer, BNClickedCopyAnswer),
    EV_BN_CLICKED(qv::ctl::GraphFunction, BNClickedGraphAnswer),
    EV_BN_CLICKED(qv::ctl::rootfinder::RealRootsOnly, BNClickedRealRoots),
    EV_BN_CLICKED(qv::ctl::rootfinder::ComplexRoots, BNClickedCompRoots),
    EV_BN_CLICKED(qv::ctl::Advanced, BNClickedAdvanced),
    EV_BN_CLICKED(qv::ctl::rootfinder::PolynomialFirst, BNClickedEndPoly),
    EV_BN_CLICKED(qv::ctl::rootfinder::PolynomialPrevious, BNClickedIncreasePoly),
    EV_BN_CLICKED(qv::ctl::rootfinder::PolynomialNext, BNClickedDecreasePoly),
    EV_BN_CLICKED(qv::ctl::rootfinder::PolynomialLast, BNClickedBeginPoly),
    EV_BN_CLICKED(qv::ctl::Clear, BNClickedClearPoly),
    EV_CBN_SELCHANGE(qv::ctl::rootfinder::Expression, CBNExpressionSelchange),
    EV_CBN_EDITCHANGE(qv::ctl::rootfinder::Expression, CBNExpressionEditchange),
    EV_CBN_SELCHANGE(qv::ctl::RangeVariable, CBNVariableChange),
    EV_CBN_EDITCHANGE(qv::ctl::RangeVariable, CBNVariableChange),
    EV_EN_CHANGE(qv::ctl::RangeStart, ENRangeChange),
    EV_EN_CHANGE(qv::ctl::RangeEnd, ENRangeChange),
    EV_EN_CHANGE(qv::ctl::RangePoints, ENRangeChange),
    EV_EN_CHANGE(qv::ctl::rootfinder::Coefficient0, ENCoefficientChange),
    EV_EN_CHANGE(qv::ctl::rootfinder::Coefficient1, ENCoefficientChange),
    EV_EN_CHANGE(qv::ctl::rootfinder::Coefficient2, ENCoefficientChange),
    EV_EN_CHANGE(qv::ctl::rootfinder::Coefficient3, ENCoefficientChange),
    EV_EN_CHANGE(qv::ctl::rootfinder::Coefficient4, ENCoefficientChange),
    EV_EN_CHANGE(qv::ctl::rootfinder::Coefficient5, ENCoefficientChange), END_RESPONSE_TABLE;

// Only pairs the control objects with their dialog ids; texts, mode and visibility are settled in
// SetupWindow.
TRootFinderPage::TRootFinderPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId,
                                 const char* title, TResId pageId, TModule* module,
                                 const char* function)
    : TToolPageFrame(sheet, hub, dialogId, title, pageId, module, function, traits),
      RealRadio(new TRadioButton(this, qv::ctl::rootfinder::RealRootsOnly)),
      CompRadio(new TRadioButton(this, qv::ctl::rootfinder::ComplexRoots)),
      AdvancedBox(new TCheckBox(this, qv::ctl::Advanced)),
      Expression(new TComboBox(this, qv::ctl::rootfinder::Expression)),
      VariableBox(new TComboBox(this, qv::ctl::RangeVariable)),
      Start(new TEdit(this, qv::ctl::RangeStart)), End(new TEdit(this, qv::ctl::RangeEnd)),
      Steps(new TEdit(this, qv::ctl::RangePoints)),
      Solution(new TGroupBox(this, qv::ctl::SolutionGroup)),
      Status(new TStatic(this, qv::ctl::StatusText)),
      Results(new TListWindow(this, 103, 18, 158, 499, 166)),
      ComputeButton(new TButton(this, qv::ctl::Compute)),
      StopButton(new TButton(this, qv::ctl::Stop)),
      InsertButton(new TButton(this, qv::ctl::InsertAnswer)),
      GraphButton(new TButton(this, qv::ctl::GraphFunction)) {
    // The ids of the six edits and of their six labels must be consecutive in the dialog, because
    // they are computed from the first. Index 0 is the rightmost slot: with the window at 94,
    // index 0 stands for power 94 and index 5 for 99.
    for (int i = 0; i < Visible; ++i) {
        Coefficients[i] = new TEdit(this, qv::ctl::rootfinder::Coefficient0 + i);
        Exponents[i] = new TStatic(this, qv::ctl::rootfinder::Exponent0 + i);
    }
    // Read here but not applied to the controls until the end of SetupWindow.
    Advanced = StoredAdvanced(MathToolsAdvancedKey);
}

// Set-up and the document's values.

void TRootFinderPage::SetupWindow() {
    // The base set-up goes first because the rest works on the child controls. SettingUp stays
    // true until the last line: it keeps the change handlers from clearing answers while the boxes
    // are filled, and lets the mode handlers run whatever RealMode already holds.
    TToolPageFrame::SetupWindow();
    StopButton->Show(SW_HIDE);
    StopButton->EnableWindow(false);
    Status->Show(SW_HIDE);
    InsertButton->EnableWindow(false);
    GraphButton->EnableWindow(true);
    // The default mark; BNClickedCompRoots moves it if the stored mode is polynomial.
    RealRadio->Check();
    if (!InitialFunction) {
        UpdateFunComboBox(0);
    } else {
        FillFunctionCombo(*Expression, -1);
        // A prefix test over the length of InitialFunction: "F" would match "F(X)" and "F2(X)"
        // alike. The loop does not stop at a match, so the last one is the last to be selected.
        for (int i = 0, count = Expression->GetCount(); i < count; ++i)
            if (Expression->GetString(i).compare(0, InitialFunction->size(), *InitialFunction) == 0)
                UpdateFunComboBox(i);
    }
    // The inputs must be in place before the mode is chosen, because BNClickedRealRoots builds the
    // column titles from the expression and the variable. Until then RealMode is false and
    // InsertAllColumns does nothing.
    SetComputationData();
    // Real mode is the default, both without an application object and without a stored setting.
    bool realMode = !App || App->GetSettings().GetInt("OPTIONS", "RootFinderRealRoots", 1) != 0;
    if (realMode)
        BNClickedRealRoots();
    else
        BNClickedCompRoots();
    // Comes after the mode, since RewriteSolution picks the vectors to list by RealMode.
    // HideAdvancedControls depends on it too, for the function library button.
    SetSolution();
    HideAdvancedControls(!Advanced);
    SetAdvancedFlag(Advanced);
    SetPolyPos(PolyPos);
    SettingUp = false;
}

// Stores the input texts as typed, without checking them, together with the answers. The
// polynomial coefficients are not included; Apply calls GetPolyValues for those.
void TRootFinderPage::GetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    parameters->RootFinderPrecision = Precision;
    parameters->RootFinderFunc = InputText(*Expression);
    parameters->RootFinderVar = InputText(*VariableBox);
    parameters->RootFinderXo = InputText(*Start);
    parameters->RootFinderXn = InputText(*End);
    parameters->RootFinderIn = InputText(*Steps);
    GetSolution();
}

// When the page was opened with an InitialFunction, the stored function and variable are passed
// over so they do not replace it, while the precision and the range are still restored.
void TRootFinderPage::SetComputationData() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    TakePrecision(parameters->RootFinderPrecision);
    if (!InitialFunction) {
        if (parameters->RootFinderFunc && !parameters->RootFinderFunc->empty()) {
            // The text is set after the selection, so the stored function stands in the box even
            // if the list no longer has such an entry.
            Expression->SetSelIndex(ExactEntry(*Expression, *parameters->RootFinderFunc));
            Expression->SetText(*parameters->RootFinderFunc);
        } else if (Expression->GetCount() > 0) {
            Expression->SetSelIndex(0);
            Expression->SetText(Expression->GetString(0));
        }
        // The variables are offered before the stored one is set; in the other order the offer
        // could replace the user's choice.
        UpdateVarList(ModifyString(*Expression));
        if (parameters->RootFinderVar) {
            VariableBox->SetSelIndex(
                VariableBox->FindExactString(parameters->RootFinderVar->c_str()));
            VariableBox->SetText(*parameters->RootFinderVar);
        }
    }
    // Covers a function whose variable is still blank, for instance because an empty name was
    // stored.
    if (!qv::tools::Trim(Expression->GetText()).empty() &&
        qv::tools::Trim(VariableBox->GetText()).empty())
        UpdateVarList(ModifyString(*Expression));
    RestoreStepRange(
        *Start, *End, *Steps,
        {&parameters->RootFinderXo, &parameters->RootFinderXn, &parameters->RootFinderIn}, "101");
}

// The order inside the braces is the storage format: SetSolution reads the same sets back by
// index, 0 to 2 for the real ones and 0 to 1 for the complex ones. Change both together.
void TRootFinderPage::GetSolution() {
    if (ToolParameters* parameters = GetParameters()) {
        parameters->RootFinderRealSolution = {RealRoots, TableX, FunValues};
        parameters->RootFinderComplexSolution = {PolyRoots, PolyValues};
    }
}

// The vectors are cleared first, so without ToolParameters the page ends up with no answers.
// IsComputationData has to run before RewriteSolution, which returns at once unless AnswerPresent
// is set.
void TRootFinderPage::SetSolution() {
    ClearAnswerArrays(Both);
    if (ToolParameters* parameters = GetParameters()) {
        RealRoots = parameters->RootFinderRealSolution[0];
        TableX = parameters->RootFinderRealSolution[1];
        FunValues = parameters->RootFinderRealSolution[2];
        PolyRoots = parameters->RootFinderComplexSolution[0];
        PolyValues = parameters->RootFinderComplexSolution[1];
    }
    IsComputationData();
    RewriteSolution();
}

// The inputs and coefficients are stored whatever the base class answers; its result is passed on
// unchanged.
int TRootFinderPage::Apply(TNotify& notify) {
    int result = TToolPageFrame::Apply(notify);
    GetComputationData();
    GetPolyValues();
    return result;
}

std::vector<TToolPage*> TRootFinderPage::SiblingPages(TWorksheetHub& hub) const {
    return {hub.GetQuickCalcPage(true), hub.GetDeridUzitingPage(true), hub.GetMatricesPage(true)};
}

// Modes and the Advanced state.

void TRootFinderPage::ShowModeControls() {
    auto show = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (QWidget* widget = GetDlgItem(id))
                widget->setVisible(on);
    };
    for (int id : realControls)
        show({id}, RealMode);
    for (int id : polynomialControls)
        show({id}, !RealMode);
    show({25174}, RealMode && Advanced);
}

// A click is ignored during a computation or when the mode is already real. RealMode must be set
// before InsertAllColumns, which does nothing in polynomial mode. Only the list is emptied: the
// vectors of both modes stay, and RewriteSolution refills the list from those of the new mode.
void TRootFinderPage::BNClickedRealRoots() {
    if (!SettingUp && (Busy || RealMode))
        return;
    RealMode = true;
    if (App)
        App->GetSettings().WriteInt("OPTIONS", "RootFinderRealRoots", 1);
    Results->DeleteAllItems();
    InsertAllColumns();
    ShowModeControls();
    RewriteSolution();
}

void TRootFinderPage::BNClickedCompRoots() {
    if (!SettingUp && (Busy || !RealMode))
        return;
    RealMode = false;
    if (App)
        App->GetSettings().WriteInt("OPTIONS", "RootFinderRealRoots", 0);
    // A click has already moved the radio mark, but in set-up the handler is called directly and
    // has to move it from the default.
    if (SettingUp) {
        RealRadio->Uncheck();
        CompRadio->Check();
    }
    Results->DeleteAllItems();
    InsertDefaultColumns();
    ShowModeControls();
    RewriteSolution();
}

// Passes the new state on with the same key from which the constructor reads it.
void TRootFinderPage::BNClickedAdvanced() {
    Advanced = !Advanced;
    ChooseAdvanced(Advanced, MathToolsAdvancedKey);
}

void TRootFinderPage::SetAdvancedFlag(bool on) {
    Advanced = on;
    AdvancedBox->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
}

// The function library button needs both the advanced state and real mode. ShowModeControls
// applies the same rule when the mode changes, so the two must agree.
void TRootFinderPage::HideAdvancedControls(bool hide) {
    for (int id : {1007, qv::ctl::PrecisionEdit, qv::ctl::EditVariable, qv::ctl::EditFunction})
        if (QWidget* widget = GetDlgItem(id))
            widget->setVisible(!hide);
    PrecisionUpDown->Show(hide ? SW_HIDE : SW_SHOW);
    if (QWidget* library = GetDlgItem(qv::ctl::FunctionLibrary))
        library->setVisible(!hide && RealMode);
}

// The expression and its variable.

void TRootFinderPage::UpdateFunComboBox(int select) {
    // The order matters: the variables come from the expression, and the column titles from both.
    FillFunctionCombo(*Expression, select);
    UpdateVarList(ModifyString(*Expression));
    InsertAllColumns();
}

void TRootFinderPage::UpdateVarList(const std::string& expression) {
    OfferVariables(*VariableBox, expression);
}

// The variable list is rebuilt only when ReloadKeepingChoice asks for a refresh; otherwise the
// variable the user chose is left alone.
void TRootFinderPage::ReloadFunctionList() {
    ReloadKeepingChoice(*Expression, [this](int select, bool refresh) {
        FillFunctionCombo(*Expression, select);
        if (refresh)
            UpdateVarList(ModifyString(*Expression));
    });
}

// Treats the choice of a list entry as a fresh start: the answers of both modes go, the variables
// are offered anew and the steps return to 101. ClearAnswer removes the columns too, so
// InsertAllColumns has to follow.
void TRootFinderPage::UpdateColumnsFunSelect() {
    ClearAnswer(Both);
    // A Windows combo box reports a new selection before its edit part shows it, so the entry's
    // text is written first; ModifyString would otherwise read the old expression.
    int entry = Expression->GetSelIndex();
    if (entry >= 0)
        Expression->SetText(Expression->GetString(entry));
    UpdateVarList(ModifyString(*Expression));
    Steps->SetText("101");
    InsertAllColumns();
}

void TRootFinderPage::CBNExpressionSelchange() {
    if (!Ready || SettingUp)
        return;
    MarkChanged();
    UpdateColumnsFunSelect();
}

void TRootFinderPage::CBNExpressionEditchange() {
    if (!Ready || SettingUp)
        return;
    MarkChanged();
    std::string text = Expression->GetText();
    int entry = Expression->FindExactString(text.c_str());
    // Typing the full text of an entry counts as selecting it. The comparison demands the same
    // characters, because a Windows combo box search ignores case: "sin(x)" must not turn into an
    // entry "SIN(X)".
    if (entry >= 0 && Expression->GetString(entry) == text) {
        Expression->SetSelIndex(entry);
        UpdateColumnsFunSelect();
        return;
    }
    // Free typing clears only the real sets and leaves the number of steps as it is.
    ClearAnswer(RealSets);
    UpdateVarList(ModifyString(*Expression));
    InsertAllColumns();
}

void TRootFinderPage::CBNVariableChange() {
    if (!Ready || SettingUp)
        return;
    MarkChanged();
    ClearAnswer(RealSets);
    InsertAllColumns();
}

// Range and coefficient edits do not affect the column titles, so unlike ClearAnswer this keeps
// the columns and removes only the rows.
void TRootFinderPage::EditControlChange(ROOTTYPES which) {
    if (!Ready || SettingUp)
        return;
    ClearAnswerArrays(which);
    Results->DeleteAllItems();
    InsertButton->EnableWindow(false);
    SetGroupText(-1);
    MarkChanged();
}

// Text is refused with a message while a computation runs, so the expression cannot change under
// it.
void TRootFinderPage::AppendToRootFinderFunction(const char* text) {
    if (!Ready) {
        Say(qv::str::CurrentlySearchingRootsWait);
        return;
    }
    AppendToCombo(*Expression, text);
    MarkChanged();
}

// The results list.

void TRootFinderPage::InsertAllColumns() {
    if (!RealMode)
        return;
    // Deleting column 0 moves the others down, so the loop ends when none is left.
    while (Results->GetColumnCount() > 0)
        Results->DeleteColumn(0);
    std::string variable = qv::tools::Trim(VariableBox->GetText());
    std::string expression = ModifyString(*Expression);
    std::string title = expression;
    // The second column is titled with the name of a known function, otherwise with the expression
    // itself. With no expression and the variable T it reads "F (T)".
    if (int k = GetFunctionIndex(expression); k >= 0) {
        if (const std::string* name = GetParser()->get_func_name(k))
            title = *name;
    } else if (expression.empty()) {
        title = "F (" + variable + ")";
    }
    Results->InsertColumn(0, TListWindColumn(variable.c_str(), 250));
    Results->InsertColumn(1, TListWindColumn(title.c_str(), 250));
    SetGroupText(-1);
}

void TRootFinderPage::InsertDefaultColumns() {
    while (Results->GetColumnCount() > 0)
        Results->DeleteColumn(0);
    Results->InsertColumn(0, TListWindColumn("X", 250));
    Results->InsertColumn(1, TListWindColumn("F (X)", 250));
    SetGroupText(-1);
}

// A negative count means that there is none to show and gives the plain title; 0 still gives
// "Solution - 0 roots found".
void TRootFinderPage::SetGroupText(int roots) {
    Solution->SetText(roots < 0 ? std::string("Solution") : rootsFound("Solution", roots));
}

// Pumping messages lets a long list paint while it grows, which also means that handlers can run
// between two rows.
void TRootFinderPage::AppendRow(const std::string& text) {
    Results->InsertItem(TListWindItem(text.c_str()));
    PumpWaitingMessages();
}

// Fills a cell of a row that AppendRow has already made, so the first column must be written
// before the second.
void TRootFinderPage::InsertAnswer(const std::string& text, int row, int column) {
    Results->SetItemText(row, column, text.c_str());
    PumpWaitingMessages();
}

// Both is -1 and so passes both tests below; RealSets, 0, passes only the first and
// PolynomialSets, 1, only the second. AnswerPresent drops whichever set was cleared, until
// IsComputationData works it out again from what is left.
void TRootFinderPage::ClearAnswerArrays(ROOTTYPES which) {
    if (which != PolynomialSets) {
        ImaginarySeen = ImaginaryLarge = false;
        RealRoots.clear();
        TableX.clear();
        FunValues.clear();
    }
    if (which != RealSets) {
        PolyRoots.clear();
        PolyValues.clear();
    }
    AnswerPresent = false;
    InsertButton->EnableWindow(false);
}

void TRootFinderPage::ClearAnswer(ROOTTYPES which) {
    ClearAnswerArrays(which);
    Results->DeleteAllItems();
    while (Results->GetColumnCount() > 0)
        Results->DeleteColumn(0);
    InsertButton->EnableWindow(false);
    TellSheet(true);
}

// Looks at the sets of both modes, not just the current one. The function values need no test of
// their own, as they only accompany roots or table values.
bool TRootFinderPage::IsComputationData() {
    AnswerPresent = !RealRoots.empty() || !TableX.empty() || !PolyRoots.empty();
    InsertButton->EnableWindow(AnswerPresent);
    return AnswerPresent;
}

void TRootFinderPage::RewriteSolution() {
    if (!AnswerPresent)
        return;
    Results->DeleteAllItems();
    // Real roots take precedence over a function table: TableX is listed only when RealRoots is
    // empty. Two roots give two rows and "Solution - 2 roots found", while a table gets no count
    // in the title.
    const bool roots = RealMode ? !RealRoots.empty() : !PolyRoots.empty();
    if (RealMode && roots) {
        for (long double root : RealRoots)
            AppendRow(AnswerText(root));
    } else if (!RealMode && roots) {
        for (const Complex& root : PolyRoots)
            AppendRow(AnswerText(root));
    } else if (RealMode) {
        for (long double x : TableX)
            AppendRow(AnswerText(x));
    }
    if (roots)
        SetGroupText(Results->GetItemCount());
    // Value i belongs to row i, so these loops rely on the rows made above being in vector order.
    if (RealMode) {
        for (std::size_t i = 0; i < FunValues.size(); ++i)
            InsertAnswer(AnswerText(FunValues[i]), int(i), 1);
    } else {
        for (std::size_t i = 0; i < PolyValues.size(); ++i)
            InsertAnswer(AnswerText(PolyValues[i]), int(i), 1);
    }
    Play("QClick.wav");
}

// Computing.

void TRootFinderPage::BNClickedCompute() {
    // The wait cursor lasts as long as this object, that is until the computation returns.
    TWaitCursor wait;
    if (RealMode)
        ComputeRealRoots();
    else
        ComputeCompRoots();
}

// Only raises the page's and the application's stop flags; it does not end the computation itself.
// BeginComputation lowers both again.
void TRootFinderPage::BNClickedStop() {
    PageStop = true;
    if (App)
        App->SetStopFlag(true);
    PumpWaitingMessages();
}

void TRootFinderPage::HideControls(bool computing) {
    auto set = [this](int id, bool visible, bool enabled) {
        if (QWidget* widget = GetDlgItem(id)) {
            widget->setVisible(visible);
            widget->setEnabled(enabled);
        }
    };
    // Works on the inputs of the current mode, so the mode must be the same when the controls are
    // hidden and when they are brought back. Real inputs are disabled as well as hidden; the
    // polynomial ones are only hidden.
    if (RealMode)
        for (int id : realInputs)
            set(id, !computing, !computing);
    else
        for (int id : polynomialInputs)
            set(id, !computing, true);
    for (int id : modeControls)
        set(id, !computing, true);
    // These come back after a computation only in the advanced state; restoring them
    // unconditionally would reveal them to a user who had them hidden.
    for (int id : precisionControls)
        set(id, !computing && Advanced, true);
    PrecisionUpDown->Show(!computing && Advanced ? SW_SHOW : SW_HIDE);
    set(25174, !computing && Advanced && RealMode, true);
    set(25181, !(computing && RealMode), !computing);
    set(25172, computing && RealMode, computing);
    ShowGauge(computing);
    Status->Show(computing ? SW_SHOW : SW_HIDE);
    TellSheet(!computing);
}

// Ready set to false silences the input handlers and Busy blocks a change of mode. The stop flags
// are lowered so that an earlier click on Stop does not cut this run short. Only the sets named by
// `which` are cleared, so the other mode keeps its answers.
void TRootFinderPage::BeginComputation(ROOTTYPES which) {
    Ready = false;
    if (App)
        App->SetStopFlag(false);
    PageStop = false;
    Busy = true;
    ClearAnswerArrays(which);
    Results->DeleteAllItems();
    InsertButton->EnableWindow(false);
    GraphButton->EnableWindow(false);
}

// Must follow every BeginComputation, also after a failed or stopped run, or the graph button
// stays disabled. IsComputationData enables Insert Ans. only if the run left something to insert.
void TRootFinderPage::EndComputation() {
    if (App)
        App->SetStopFlag(false);
    MarkComputationOver();
    IsComputationData();
    GraphButton->EnableWindow(true);
}

// Insert Ans.

void TRootFinderPage::BNClickedCopyAnswer() {
    if (!IsComputationData())
        return;
    std::vector<std::string> lines;
    const std::string name = RealMode ? qv::tools::Trim(VariableBox->GetText()) : "X";
    const std::string label = "F (" + name + ")";
    // Row numbers index the vectors directly, which works because the branches below choose
    // between roots and table in the same order as RewriteSolution. The size checks skip a row
    // that has no value behind it.
    for (int row : RowsToInsert(*Results, 0x2021, IDOK)) {
        const auto at = static_cast<std::size_t>(row);
        if (!RealMode) {
            if (at < PolyRoots.size())
                lines.push_back(name + "=" + AnswerText(PolyRoots[at]) + "\r\n");
        } else if (!RealRoots.empty()) {
            if (at < RealRoots.size())
                lines.push_back(name + "=" + AnswerText(RealRoots[at]) + "\r\n");
        } else if (at < TableX.size()) {
            // With the variable T, a table row of 2 and 4 becomes "T=2   F (T)=4"; if the table
            // has no value for that row, just "T=2" is inserted.
            std::string line = name + "=" + AnswerText(TableX[at]);
            if (at < FunValues.size())
                line += "   " + label + "=" + AnswerText(FunValues[at]);
            lines.push_back(line + "\r\n");
        }
    }
    InsertIntoEditor(lines);
}
