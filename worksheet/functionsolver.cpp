/*
 * Runs a dialog that turns typed parameters into a function call, evaluates it with the document's
 * parser and shows the answer or inserts it into the math editor. A prototype such as "F[a,b]"
 * decides the form: ListMode 0 gives each named parameter its own box, while ListMode 1 makes the
 * boxes a window, starting at ScrollPos, onto a longer list. Text passes from a box through
 * StoreBox into Values, and BuildFunctionExpression joins Values into CallText, so the focused box
 * has to be stored before solving. Changed marks text still to be stored and EntryError marks
 * boxes whose text was refused, which blocks scrolling and solving. Closing or switching away from
 * an unsaved list first asks whether to save it.
 */
#include "worksheet/functionsolver.h"

#include "engine/parser.h"
#include "engine/scopedanswerformat.h"
#include "platform/owl/button.h"
#include "platform/owl/childdisposal.h"
#include "platform/owl/edit.h"
#include "platform/owl/editfile.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "platform/owl/waitcursor.h"
#include "platform/owl/windowguard.h"
#include "qvcommon/inifile.h"
#include "resources/commonids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "resources/worksheetids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/selectdatacolumndialog.h"
#include "worksheet/solveredit.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned kError = MB_TASKMODAL | MB_ICONEXCLAMATION;
constexpr int kCaption = qv::str::FunctionSolver;
constexpr const char* kListPrefix = "{number1,number2,...numberN}";

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The names of a parameter list "a,b,c]..." up to its "]".
std::vector<std::string> parameterNames(const std::string& list) {
    // The list is cut at the first "]", so a second call form after it adds no names. For "x, y]
    // or ..." the inside is "x, y": the first pass takes "x", the second takes " y" without its
    // blank, and start then becomes 5, past the size of 4, which ends the loop. Empty pieces are
    // dropped.
    std::vector<std::string> names;
    const std::string inside = list.substr(0, list.find(']'));
    std::size_t start = 0;
    while (start <= inside.size()) {
        std::size_t comma = inside.find(',', start);
        if (comma == std::string::npos)
            comma = inside.size();
        std::string name = SkipLeadingBlanks(inside.substr(start, comma - start));
        if (!name.empty())
            names.push_back(name);
        start = comma + 1;
    }
    return names;
}

// The document of a solver: its opener's (a manager or the library), else the one active.
TWorksheetHub* documentOf(TWindow* opener) {
    TWorksheetHub* hub = nullptr;
    // The order matters: a companion dialog hands on its own document, an opener may be the
    // document itself, and the active window is asked last. The result can still be null, so
    // GetParser and the methods using Hub test it.
    if (auto* companion = dynamic_cast<TCompanionDialog*>(opener))
        hub = companion->GetHub();
    if (!hub)
        hub = dynamic_cast<TWorksheetHub*>(opener);
    if (!hub)
        if (TZentorApp* app = TZentorApp::GetZentorApp(); app && app->GetClient())
            hub = dynamic_cast<TWorksheetHub*>(app->GetClient()->GetCurrentComLineWindow());
    return hub;
}

} // namespace

// ENChangeParam is instantiated once per box, so each table entry carries its box index as a
// template argument.
DEFINE_RESPONSE_TABLE1(TFunctionSolverDialog, TDialog)
EV_BN_CLICKED(qv::ctl::Help, CmHelpkey), EV_COMMAND(IDOK, CmReturnPressed),
    EV_BN_CLICKED(qv::ctl::functionsolver::HelpFunction, CmHelpFunction),
    EV_BN_CLICKED(qv::ctl::functionsolver::Solve, CmSolveFunction),
    EV_BN_CLICKED(qv::ctl::SaveDataFile, BNClickedSaveDataFile),
    EV_BN_CLICKED(qv::ctl::LoadDataFile, BNClickedLoadDataFile),
    EV_BN_CLICKED(qv::ctl::functionsolver::InsertFunction, BNClickedCopyFunction),
    EV_BN_CLICKED(qv::ctl::functionsolver::InsertSolution, BNClickedCopySolution),
    EV_BN_CLICKED(qv::ctl::functionsolver::ClearData, BNClickedDeleteData),
    EV_BN_CLICKED(qv::ctl::functionsolver::Prototype1, BNClickedFunctionType1RadioButton),
    EV_BN_CLICKED(qv::ctl::functionsolver::Prototype2, BNClickedFunctionType2RadioButton),
    EV_UDN_DELTAPOS(qv::ctl::functionsolver::ParameterUpDown, UDNDeltapos),
    EV_UDN_DELTAPOS(qv::ctl::PrecisionUpDown, UDNPrecisionUpDown),
    EV_EN_CHANGE(qv::ctl::functionsolver::Parameter0, ENChangeParam<0>),
    EV_EN_CHANGE(qv::ctl::functionsolver::Parameter1, ENChangeParam<1>),
    EV_EN_CHANGE(qv::ctl::functionsolver::Parameter2, ENChangeParam<2>),
    EV_EN_CHANGE(qv::ctl::functionsolver::Parameter3, ENChangeParam<3>),
    EV_EN_CHANGE(qv::ctl::functionsolver::Parameter4, ENChangeParam<4>),
    EV_EN_CHANGE(qv::ctl::functionsolver::Parameter5, ENChangeParam<5>), END_RESPONSE_TABLE;

TFunctionSolverDialog::TFunctionSolverDialog(TWindow* opener, const char* prototype,
                                             const char* description, TResId resId, TModule*)
    : TCompanionDialog(opener, documentOf(opener), resId),
      PrototypeStatic(new TStatic(this, TResId(qv::ctl::functionsolver::Prototype))),
      HelpButton(new TButton(this, TResId(qv::ctl::functionsolver::HelpFunction))),
      DescriptionStatic(new TStatic(this, TResId(qv::ctl::functionsolver::Description))),
      SetFormRadio(new TRadioButton(this, TResId(qv::ctl::functionsolver::Prototype1))),
      ListFormRadio(new TRadioButton(this, TResId(qv::ctl::functionsolver::Prototype2))),
      ListUpDown(new TUpDown(this, TResId(qv::ctl::functionsolver::ParameterUpDown))),
      AnswerStatic(new TStatic(this, TResId(qv::ctl::functionsolver::Solution))),
      PrecisionEdit(new TEdit(this, TResId(qv::ctl::PrecisionEdit))),
      PrecisionUpDown(new TUpDown(this, TResId(qv::ctl::PrecisionUpDown))) {
    // Control ids run in steps of two per box, with labels and edits each counted from their own
    // base, so box 3 uses Parameter0 + 6 and Parameter0Label + 6. The resource ids must keep that
    // spacing.
    for (int i = 0; i < kBoxes; ++i) {
        Labels[static_cast<std::size_t>(i)] =
            new TStatic(this, TResId(qv::ctl::functionsolver::Parameter0Label + 2 * i));
        Boxes[static_cast<std::size_t>(i)] =
            new TSolverEdit(this, qv::ctl::functionsolver::Parameter0 + 2 * i);
    }
    // A stored precision outside the up-down's range is pulled back into it, so 20 becomes 14 and
    // 0 becomes 1.
    if (App)
        Precision = std::clamp(App->GetSettings().GetInt("OPTIONS", "SolverPrecision", 6), 1, 14);
    // These calls store the texts; SetupWindow later applies them to the controls through
    // ConfigureDialog.
    SetFunctionPrototype(prototype);
    SetFunctionDescription(description);
}

TFunctionSolverDialog::~TFunctionSolverDialog() = default;

Parser* TFunctionSolverDialog::GetParser() const {
    return Hub ? Hub->GetParser() : nullptr;
}

void TFunctionSolverDialog::SetupWindow() {
    TDialog::SetupWindow();
    PrecisionUpDown->SetRange(1, 14);
    PrecisionUpDown->SetBuddy(PrecisionEdit);
    PrecisionUpDown->SetPos(Precision);
    ListUpDown->SetRange(-1, 32766);
    // The answer stands out in red on white.
    AnswerStatic->GetHandle()->setStyleSheet(
        QStringLiteral("color: rgb(255, 0, 0); background: white;"));
    // Null arguments keep the prototype and description already stored and just build the controls
    // from them.
    ConfigureDialog(nullptr, nullptr);
    Boxes[0]->SetFocus();
    PlaceBesideOpener();
}

void TFunctionSolverDialog::SetFunctionPrototype(const char* prototype) {
    Prototype = prototype ? prototype : "";
    // The name is the text before "[", so "F[a,b]" gives "F". Without a bracket, find returns npos
    // and the whole prototype becomes the name.
    FunctionName = Prototype.substr(0, Prototype.find('['));
    if (IsWindow())
        HideControls(!Prototype.empty());
}

void TFunctionSolverDialog::SetFunctionDescription(const char* description) {
    Description = description ? description : "";
}

// Despite the name, true shows the controls and false hides them. Showing covers every box and
// both radio buttons, so the form setup has to run afterwards to hide what the current form does
// not use.
void TFunctionSolverDialog::HideControls(bool show) {
    for (int id : {qv::ctl::functionsolver::HelpFunction, 21707,
                   qv::ctl::functionsolver::ParameterUpDown, qv::ctl::functionsolver::ClearData,
                   qv::ctl::LoadDataFile, qv::ctl::SaveDataFile, qv::ctl::functionsolver::Solve,
                   qv::ctl::functionsolver::InsertFunction, qv::ctl::functionsolver::InsertSolution,
                   qv::ctl::functionsolver::Prototype1, qv::ctl::functionsolver::Prototype2})
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(show);
    for (int i = 0; i < kBoxes; ++i) {
        Labels[static_cast<std::size_t>(i)]->GetHandle()->setVisible(show);
        Boxes[static_cast<std::size_t>(i)]->GetHandle()->setVisible(show);
    }
}

// Null arguments leave the stored text unchanged. Before the window exists the texts are merely
// stored, and the method reports success. It returns false when the prototype needs more boxes
// than there are, in which case the description and answer are left as they were.
bool TFunctionSolverDialog::ConfigureDialog(const char* prototype, const char* description) {
    // The question has to come before the new prototype is set, because setting up the parameters
    // clears Values and the old list would be gone.
    if (ListMode == 1 && prototype && description && MustSave() && AskToSave(false) == IDYES)
        BNClickedSaveDataFile();
    if (prototype)
        SetFunctionPrototype(prototype);
    if (description)
        SetFunctionDescription(description);
    if (!IsWindow())
        return true;
    HideControls(!Prototype.empty() && Prototype != " ");
    if (Prototype.empty()) {
        const char* constant = qv::res::LoadString(qv::str::ConstantsNotEvaluatedFunction);
        PrototypeStatic->SetText(constant ? constant : "");
    } else if (Prototype == " ") {
        // A single blank asks for an empty dialog. Resetting the prototype to "" also makes the
        // parameter setup below be skipped.
        PrototypeStatic->SetText("");
        SetFunctionPrototype("");
        HideControls(false);
    } else {
        PrototypeStatic->SetText(WrapPrototype(Prototype, 50));
    }
    // This follows HideControls, which would otherwise leave the help button visible for user
    // functions as well.
    HelpButton->GetHandle()->setVisible(IsBuiltIn());
    if (!Prototype.empty() && !SetupFunctionParameters())
        return false;
    DescriptionStatic->SetText(Description);
    AnswerStatic->SetText("");
    Boxes[0]->SetFocus();
    return true;
}

bool TFunctionSolverDialog::IsBuiltIn() const {
    return !FunctionName.empty() && Parser::internal_function(FunctionName) >= 0;
}

// Disables the controls as well as hiding them, so the set form can neither scroll nor reach the
// data file buttons.
void TFunctionSolverDialog::ShowListControls(bool show) {
    for (int id :
         {qv::ctl::functionsolver::ParameterUpDown, qv::ctl::LoadDataFile, qv::ctl::SaveDataFile})
        if (QWidget* control = GetDlgItem(id)) {
            control->setVisible(show);
            control->setEnabled(show);
        }
}

// Empties the entries and their error marks but leaves ListMode, SlotCount and the labels alone.
// Moving is raised while the boxes are blanked so that BoxChanged does not take the change for
// typing.
void TFunctionSolverDialog::ClearValues() {
    ScrollPos = 0;
    Values.clear();
    Moving = true;
    for (TSolverEdit* box : Boxes)
        box->SetText("");
    Moving = false;
    EntryError = {};
    Changed = false;
}

// Picks the form from the text after "[". Plain names give the set form; "{" or "logicalExp1"
// gives the list form; "]" means there are no parameters to set up. It returns false only when
// there are more names than boxes.
bool TFunctionSolverDialog::SetupFunctionParameters() {
    for (TRadioButton* radio : {SetFormRadio, ListFormRadio}) {
        radio->GetHandle()->setVisible(false);
        radio->EnableWindow(false);
        radio->Uncheck();
    }
    SetParameters.clear();
    ExtraParameters.clear();
    const auto open = Prototype.find('[');
    if (open == std::string::npos)
        return true;
    const std::string text = SkipLeadingBlanks(Prototype.substr(open + 1));
    if (!startsWith(text, "{") && !startsWith(text, "]") && !startsWith(text, "logicalExp1")) {
        SetParameters = text;
        InitSetTypeParameterControls();
        // SlotCount is the full number of names here, so seven names give 7 even though only the
        // first six were given labels.
        if (SlotCount > kBoxes) {
            HideControls(false);
            Say(qv::str::OnlyFunctionsMaximim6, kCaption, kError);
            return false;
        }
    } else if (startsWith(text, "{") || startsWith(text, "logicalExp1")) {
        ListWord = startsWith(text, "logicalExp1") ? "Logical Expression" : "Number";
        // The text after the closing brace names the parameters that follow the list. For the
        // prefix followed by ",x]" this leaves ",x]", whose leading comma
        // InitListTypeParameterControls removes.
        if (startsWith(text, std::string(kListPrefix).append(",").c_str()))
            ExtraParameters = text.substr(std::string(kListPrefix).size());
        InitListTypeParameterControls();
    }
    // A second form of the call, "... or [{number1,...numberN},x1,x2]".
    const auto close = text.find(']');
    if (close == std::string::npos)
        return true;
    std::string rest = SkipLeadingBlanks(text.substr(close + 1));
    if (!startsWith(rest, "or"))
        return true;
    rest = SkipLeadingBlanks(rest.substr(2));
    if (!startsWith(rest, "[{number1"))
        return true;
    const auto listEnd = rest.find('}');
    if (listEnd == std::string::npos)
        return true;
    ListWord = "Number";
    // For "[a,b] or [{number1,...numberN},x1,x2]" this keeps ",x1,x2]". It is used when the user
    // picks the second radio button.
    ExtraParameters = rest.substr(listEnd + 1);
    for (TRadioButton* radio : {SetFormRadio, ListFormRadio}) {
        radio->GetHandle()->setVisible(true);
        radio->EnableWindow(true);
    }
    // The form before "or" has just been set up, so its button has to be the one checked.
    SetFormRadio->Check();
    return true;
}

// Any entries are discarded, so callers must offer to save a list beforehand. SlotCount may exceed
// kBoxes on return; the loop is bounded for that case and SetupFunctionParameters checks it.
void TFunctionSolverDialog::InitSetTypeParameterControls() {
    ClearValues();
    ShowListControls(false);
    ListMode = 0;
    const std::vector<std::string> names = parameterNames(SetParameters);
    SlotCount = static_cast<int>(names.size());
    for (int i = 0; i < std::min(SlotCount, kBoxes); ++i)
        Labels[static_cast<std::size_t>(i)]->SetText(names[static_cast<std::size_t>(i)]);
    EnableParameterControls();
}

void TFunctionSolverDialog::EnableParameterControls() {
    for (int i = 0; i < kBoxes; ++i) {
        const bool used = i < SlotCount;
        for (TWindow* control : {static_cast<TWindow*>(Labels[static_cast<std::size_t>(i)]),
                                 static_cast<TWindow*>(Boxes[static_cast<std::size_t>(i)])}) {
            control->GetHandle()->setVisible(used);
            control->EnableWindow(used);
        }
    }
}

// Splits the boxes between the list and the parameters that follow it. SlotCount ends as the
// number of boxes left for the list, and the boxes from SlotCount upwards hold the extra
// parameters and do not scroll.
void TFunctionSolverDialog::InitListTypeParameterControls() {
    ClearValues();
    ShowListControls(true);
    ListMode = 1;
    SlotCount = kBoxes;
    // The parameters after the list label the last boxes, the last one box 6.
    std::string extras = ExtraParameters;
    if (startsWith(extras, ","))
        extras.erase(0, 1);
    const std::vector<std::string> names = parameterNames(extras);
    // Names are placed from the last box backwards. With x1 and x2, x2 labels box index 5 and x1
    // index 4, leaving SlotCount at 4. The bound keeps at least one box for the list.
    for (auto name = names.rbegin(); name != names.rend() && SlotCount > 1; ++name)
        Labels[static_cast<std::size_t>(--SlotCount)]->SetText(*name);
    for (int i = 0; i < kBoxes; ++i) {
        Labels[static_cast<std::size_t>(i)]->GetHandle()->setVisible(true);
        Boxes[static_cast<std::size_t>(i)]->GetHandle()->setVisible(true);
        Boxes[static_cast<std::size_t>(i)]->EnableWindow(true);
    }
    MoveListTypeParameterControls(0);
}

// Shows Values from the given position in the list boxes. At position 3, box 0 shows Values[3]
// under "Number 4". Slots past the end of Values show blank and are not created until something is
// stored. Moving keeps these changes from counting as typing.
void TFunctionSolverDialog::MoveListTypeParameterControls(int position) {
    Moving = true;
    for (int i = 0; i < SlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(position + i);
        Labels[static_cast<std::size_t>(i)]->SetText(ListWord + " " +
                                                     std::to_string(position + i + 1));
        Boxes[static_cast<std::size_t>(i)]->SetText(slot < Values.size() ? Values[slot] : "");
    }
    Moving = false;
}

std::string TFunctionSolverDialog::GetLabel(int index) const {
    return Labels[static_cast<std::size_t>(index)]->GetText();
}

// Only list entries are worth a file, so the set form never asks. DataSaved is lowered again
// whenever a value is stored.
bool TFunctionSolverDialog::MustSave() const {
    return ListMode == 1 && CountValues() > 0 && !DataSaved;
}

// Counts filled slots, since Values can hold empty ones where entries were cleared or skipped.
int TFunctionSolverDialog::CountValues() const {
    return static_cast<int>(std::count_if(Values.begin(), Values.end(),
                                          [](const std::string& v) { return !v.empty(); }));
}

int TFunctionSolverDialog::AskToSave(bool withCancel) {
    return Say(qv::str::ModifiedCreatedListData, kCaption,
               MB_TASKMODAL | MB_ICONQUESTION | (withCancel ? MB_YESNOCANCEL : MB_YESNO));
}

// Entries.

bool TFunctionSolverDialog::PutParameterIntoArray(const std::string& typed, int position) {
    std::string text = TrimBlanks(typed);
    if (position < 0)
        return true;
    const auto slot = static_cast<std::size_t>(position);
    if (text.empty()) {
        // The slot is emptied, not erased, so later values keep their positions in the list.
        if (slot < Values.size())
            Values[slot].clear();
        return true;
    }
    // An argument containing an operator is bracketed for user functions, so x+1 is passed on as
    // (x+1) and stays one unit.
    if (!IsBuiltIn() && text.find_first_of("+-/*<>%^") != std::string::npos)
        text = "(" + text + ")";
    Parser* parser = GetParser();
    if (!parser)
        return false;
    Complex value;
    parser->eval_exp(text, value, true, false, false);
    if (parser->IsAnError()) {
        // EvaluationError stops MoveParameter from scrolling the list until the next SolveFunction
        // clears it.
        EvaluationError = true;
        Play("Error.wav");
        const std::string error = parser->GetLastError();
        parser->ClearLastError();
        if (App)
            App->DispMessageBox(this, error.c_str(), kCaption, kError);
        SetFocus();
        return false;
    }
    // List entries must be real. The set form accepts complex values.
    if (ListMode == 1 && value.im != 0) {
        Say(qv::str::ImaginaryNumbersExpressionsEvaluate, kCaption, kError);
        return false;
    }
    // Storing beyond the end fills the gap with empty strings: a first entry in slot 4 gives five
    // slots, four of them empty, which counting and building both skip.
    if (slot >= Values.size())
        Values.resize(slot + 1);
    Values[slot] = text;
    Changed = false;
    DataSaved = false;
    return true;
}

// Boxes from SlotCount upwards hold extra parameters, which are read straight from the boxes when
// the call is built, so they count as stored. For the others the refused text is remembered,
// letting BoxLeft recognise it.
bool TFunctionSolverDialog::StoreBox(int box) {
    if (box < 0 || box >= SlotCount)
        return true;
    const auto slot = static_cast<std::size_t>(box);
    const std::string text = Boxes[slot]->GetText();
    const bool stored = PutParameterIntoArray(text, ScrollPos + box);
    EntryError[slot] = !stored;
    RejectedText[slot] = stored ? std::string() : text;
    return stored;
}

// Having no focused list box, or no change, counts as success, so callers can treat false as a
// refused entry.
bool TFunctionSolverDialog::PutCurrentParameterIntoArray() {
    if (FocusedBox < 0 || FocusedBox >= SlotCount || !Changed)
        return true;
    return StoreBox(FocusedBox);
}

void TFunctionSolverDialog::BoxFocused(int box) {
    FocusedBox = box;
}

void TFunctionSolverDialog::BoxLeft(int box) {
    if (box < SlotCount) {
        const auto slot = static_cast<std::size_t>(box);
        // A text just refused is not stored again (and refused again) when the message
        // about it takes the focus away.
        const bool refused = EntryError[slot] && Boxes[slot]->GetText() == RejectedText[slot];
        // An unchanged box was already stored, for example by MoveParameterFocus just before it
        // moved the focus, so its error mark can go.
        if (!Changed)
            EntryError[slot] = false;
        else if (!refused)
            StoreBox(box);
    }
    // Changed stays set for the next box, which is therefore stored when it is left even if
    // nothing was typed there.
    Changed = true;
    FocusedBox = -1;
}

void TFunctionSolverDialog::BoxChanged(int) {
    if (Moving)
        return;
    // An edit makes the shown answer out of date, so it is cleared.
    Changed = true;
    AnswerStatic->SetText("");
}

void TFunctionSolverDialog::FocusFirstBoxInError() {
    // A box may have let in a command that closed the dialog: it has no box to focus.
    if (!IsWindow())
        return;
    for (int i = 0; i < kBoxes; ++i)
        if (EntryError[static_cast<std::size_t>(i)]) {
            Boxes[static_cast<std::size_t>(i)]->SetFocus();
            return;
        }
}

void TFunctionSolverDialog::FocusFirstEmptyBox() {
    if (!IsWindow())
        return;
    for (int i = 0; i < SlotCount && i < kBoxes; ++i)
        if (Boxes[static_cast<std::size_t>(i)]->GetText().empty()) {
            Boxes[static_cast<std::size_t>(i)]->SetFocus();
            return;
        }
}

// Keys.

void TFunctionSolverDialog::MoveParameter(int step) {
    if (!MoveParameterFocus(step) && !EvaluationError)
        MoveParameterData(step);
}

// Returns true when nothing more is to be done: the focus moved, no box has it, or the text was
// refused. It returns false when the step leads outside the boxes and the text is stored, which
// tells MoveParameter to scroll.
bool TFunctionSolverDialog::MoveParameterFocus(int step) {
    if (FocusedBox < 0)
        return true;
    const int target = FocusedBox + step;
    const bool stored = !Changed || StoreBox(FocusedBox);
    if (target >= 0 && target < SlotCount) {
        if (stored)
            Boxes[static_cast<std::size_t>(target)]->SetFocus();
        return true;
    }
    return !stored;
}

void TFunctionSolverDialog::MoveParameterData(int step) {
    if (ListMode != 1)
        return;
    // The position stops at 0 but has no upper limit here, so scrolling past the last value offers
    // blank slots for new ones.
    ScrollPos = std::max(0, ScrollPos + step);
    MoveListTypeParameterControls(ScrollPos);
}

// Stores the focused box before scrolling, because scrolling overwrites the text of the list
// boxes. Returning true refuses the control's own change of position, since ScrollPos is what
// holds the place in the list.
bool TFunctionSolverDialog::UDNDeltapos(TNmUpDown& change) {
    const bool errors =
        std::any_of(EntryError.begin(), EntryError.end(), [](bool error) { return error; });
    if (!PutCurrentParameterIntoArray() || errors) {
        Play("Error.wav");
        Say(qv::str::MustFirstResolveError, kCaption, kError);
        FocusFirstBoxInError();
        return true;
    }
    MoveParameterData(change.iDelta);
    return true;
}

// Returning true refuses a step outside 1 to 14; false lets the control follow Precision. The new
// value is saved at once, and the constructor reads it for the next solver.
bool TFunctionSolverDialog::UDNPrecisionUpDown(TNmUpDown& change) {
    const int precision = Precision + change.iDelta;
    if (precision < 1 || precision > 14)
        return true;
    Precision = precision;
    PrecisionEdit->SetText(std::to_string(Precision));
    if (App)
        App->GetSettings().WriteInt("OPTIONS", "SolverPrecision", Precision);
    return false;
}

// Solving.

bool TFunctionSolverDialog::BuildFunctionExpression() {
    if (CountValues() == 0)
        return false;
    const bool braces = ListMode == 1 && ListWord != "Logical Expression";
    std::string call = FunctionName + "[" + (braces ? "{" : "");
    bool first = true;
    for (const std::string& value : Values) {
        if (value.empty())
            continue;
        call += (first ? "" : ",") + value;
        first = false;
    }
    call += braces ? "}" : "";
    if (ListMode == 1)
        for (int i = SlotCount; i < kBoxes; ++i) {
            const std::string extra = TrimBlanks(Boxes[static_cast<std::size_t>(i)]->GetText());
            if (!extra.empty())
                call += "," + extra;
        }
    CallText = call + "]";
    return true;
}

// Refuses, in this order, boxes in error, a call without values and a set form with missing
// parameters, moving the focus to the box concerned. On success CallText holds the call just
// evaluated, which BNClickedCopyFunction relies on.
bool TFunctionSolverDialog::SolveFunction() {
    EvaluationError = false;
    TWaitCursor wait;
    AnswerStatic->SetText("");
    if (std::any_of(EntryError.begin(), EntryError.end(), [](bool error) { return error; })) {
        Play("Error.wav");
        Say(qv::str::MustFirstResolveError, kCaption, kError);
        FocusFirstBoxInError();
        return false;
    }
    if (!BuildFunctionExpression()) {
        Play("Error.wav");
        Say(qv::str::ThereNoParametersProvided, kCaption, kError);
        FocusFirstEmptyBox();
        return false;
    }
    // Building skips empty slots, so with two of three parameters the later ones would move up a
    // place; the count is checked before anything is evaluated.
    if (ListMode == 0 && CountValues() < SlotCount) {
        Play("Error.wav");
        Say(qv::str::RequiredParameterMissingFunction, kCaption, kError);
        FocusFirstEmptyBox();
        return false;
    }
    Parser* parser = GetParser();
    if (!parser)
        return false;
    std::string answer;
    std::string negative;
    bool failed = false;
    {
        // The block ends the lifetime of this format object right after the evaluations, before
        // errors are reported.
        const ScopedAnswerFormat solverDigits(
            *parser, ScopedAnswerFormat::WithPrecision(*parser, Precision));
        answer = parser->eval_exp(CallText, true, false, false);
        failed = answer.empty() || parser->IsAnError();
        if (!failed && parser->real_root_taken) {
            // When a real root was taken, the call is evaluated again with the negative root, and
            // the switch is put back for later evaluations. Answers 2 and -2 are shown as " 2 :
            // -2".
            parser->set_neg_sqrt(true);
            negative = parser->eval_exp(CallText, true, false, false);
            parser->set_neg_sqrt(false);
        }
    }
    if (failed) {
        // A failed evaluation is reported as one, so nothing is inserted from it.
        EvaluationError = true;
        Play("Error.wav");
        const std::string error = parser->GetLastError();
        parser->ClearLastError();
        if (App)
            App->DispMessageBox(this, error.c_str(), kCaption, kError);
        return false;
    }
    AnswerStatic->SetText(negative.empty() ? " " + answer : " " + answer + " : " + negative);
    Play("Command.wav");
    return true;
}

std::string TFunctionSolverDialog::GetAnswerText() const {
    return AnswerStatic->GetText();
}

void TFunctionSolverDialog::CmSolveFunction() {
    SolveFunction();
    // Marks the boxes as changed again, so the next one left is stored once more.
    Changed = true;
}

bool TFunctionSolverDialog::CanExecuteEquals() {
    const std::string shown = PrototypeStatic->GetText();
    for (const char* name : {"AND", "IF", "NOT", "OR"})
        if (startsWith(shown, name))
            return false;
    return true;
}

void TFunctionSolverDialog::CmEquals() {
    // The equals command can come while the focus is still in a box, whose text is not yet in
    // Values. If storing fails, the error mark makes SolveFunction stop.
    if (Changed && FocusedBox >= 0)
        StoreBox(FocusedBox);
    CmSolveFunction();
}

bool TFunctionSolverDialog::IsEditorShown() const {
    return Hub && Hub->GetMathEditor() && !Hub->IsGraphWindowShown();
}

bool TFunctionSolverDialog::IsGraphFunctionsPageShown() const {
    return Hub && Hub->IsFunToGraphListWindowOpen();
}

void TFunctionSolverDialog::BNClickedCopyFunction() {
    if (IsGraphFunctionsPageShown()) {
        // The graph list accepts at most one comma, that is two parameters: "F[x,y]" passes and
        // "F[x,y,z]" is refused. The prototype is what gets added, not the call with its values.
        if (std::count(Prototype.begin(), Prototype.end(), ',') > 1) {
            Say(qv::str::FunctionTooManyParameters, kCaption, kError, Prototype);
            return;
        }
        Hub->AddFunToGraphListBox(Prototype.c_str());
        if (auto* library = dynamic_cast<TFunctionLibraryDialog*>(GetParentO()))
            library->Destroy(IDCANCEL);
        return;
    }
    if (!IsEditorShown()) {
        Say(qv::str::FunctionNotInsertedInto, kCaption, kError);
        return;
    }
    // Solving first means only a call that evaluates is inserted, and CallText matches the present
    // entries.
    if (!SolveFunction())
        return;
    // The brackets are converted in a copy, to suit documents that do not use square ones, so
    // CallText keeps the solver's own form.
    std::string call = CallText;
    if (Parser* parser = GetParser(); parser && !parser->square_brackets)
        Parser::replace_brackets(call, 0);
    InsertIntoEditor(call);
}

void TFunctionSolverDialog::BNClickedCopySolution() {
    if (IsGraphFunctionsPageShown()) {
        Say(qv::str::SolutionFunctionNotInserted, kCaption, kError, CallText);
        return;
    }
    if (!SolveFunction())
        return;
    if (!IsEditorShown()) {
        Say(qv::str::FunctionNotInsertedInto, kCaption, kError);
        return;
    }
    // The inserted text is what the answer field shows, including both roots if there are two, cut
    // to 511 characters.
    InsertIntoEditor(GetAnswerText().substr(0, 511));
}

void TFunctionSolverDialog::BNClickedDeleteData() {
    if (CountValues() == 0)
        return;
    if (ListMode == 1 && !DataSaved) {
        const int answer = AskToSave(true);
        if (answer == IDYES) {
            // Yes saves and leaves the list in place; a second press is needed to clear it. No
            // clears it at once, and Cancel changes nothing.
            BNClickedSaveDataFile();
            return;
        }
        if (answer != IDNO || !IsWindow())
            return;
    }
    ClearValues();
    if (ListMode == 1)
        MoveListTypeParameterControls(0);
    Boxes[0]->SetFocus();
}

void TFunctionSolverDialog::BNClickedFunctionType1RadioButton() {
    if (ListMode != 1)
        return;
    if (MustSave() && AskToSave(false) == IDYES)
        BNClickedSaveDataFile();
    // The question or the file dialog may have let in a command that closed this dialog, so its
    // controls are not touched after that.
    if (!IsWindow())
        return;
    const auto open = Prototype.find('[');
    SetParameters = open == std::string::npos ? "" : SkipLeadingBlanks(Prototype.substr(open + 1));
    InitSetTypeParameterControls();
}

// No save question is needed, since the set form being left never counts as unsaved data.
// ExtraParameters still holds what SetupFunctionParameters took from the second form.
void TFunctionSolverDialog::BNClickedFunctionType2RadioButton() {
    if (ListMode == 1)
        return;
    ListWord = "Number";
    InitListTypeParameterControls();
}

void TFunctionSolverDialog::CmHelpFunction() {
    // Topics for built-in functions are numbered from 20000 by the parser's index, so index 5
    // opens 20005.
    if (App)
        App->CallContextHelp(IsBuiltIn() ? 20000 + Parser::internal_function(FunctionName) : -1);
}

void TFunctionSolverDialog::CmHelpkey() {
    if (App)
        App->CallContextHelp(19491);
}

// Closing.

bool TFunctionSolverDialog::CanClose() {
    // The column dialog and the file dialog work on behalf of this one, so it refuses to close
    // until they are finished.
    if (ColumnDialog || FileDialogRunning) {
        Say(ColumnDialog ? qv::str::MustFirstCloseColumn : qv::str::MustFirstCloseFile, kCaption,
            MB_TASKMODAL | MB_ICONQUESTION);
        return false;
    }
    return TDialog::CanClose();
}

void TFunctionSolverDialog::Destroy(int retVal) {
    if (IsWindow() && MustSave()) {
        // The guard tells whether this object still exists after the question; it is tested before
        // IsWindow, which would already use the object.
        TWindowGuard self(this);
        const int answer = AskToSave(true);
        // The question may have let in a command that closed the dialog already.
        if (!self.Get() || !IsWindow())
            return;
        // A list that could not be saved stays, with the dialog, for another try.
        if (answer == IDCANCEL || (answer == IDYES && !BNClickedSaveDataFile()))
            return;
        // Saving can also let in other commands, so the object is checked again before its members
        // are used.
        if (!self.Get())
            return;
        // Marking the list as saved records the user's refusal, so a further Destroy does not ask
        // again.
        if (answer == IDNO)
            DataSaved = true;
    }
    TDialog::Destroy(retVal);
}

// Closes a solver on behalf of the dialog that owns it, without the save question, because the
// data is marked as saved first. The owner's pointer is set to null before the solver is handed
// over for disposal, so the owner cannot reach it afterwards.
void CloseOwnedSolver(TFunctionSolverDialog*& slot) {
    if (slot && slot->IsWindow())
        slot->SetDataSaved(true);
    // Out of its dialog's children too: that dialog, opened again meanwhile, would make it
    // again with its own.
    DestroyChildLater(std::exchange(slot, nullptr));
}
