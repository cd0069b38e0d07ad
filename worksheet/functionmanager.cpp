/*
 * Adds, changes, deletes, inserts and solves the functions defined in a document, through a name
 * box and a value box. The parser holds the definitions and the hub carries out the changes. A
 * position in the name box doubles as the function's index in the parser, so the box must keep the
 * parser's order. Typed text passes isNameLegit and isValueLegit, which also strip its blanks,
 * before the hub gets it. After a change the function lists are reloaded and the page of graphed
 * functions is updated if it is shown.
 */
#include "worksheet/functionmanager.h"

#include "engine/parser.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "resources/commonids.h"
#include "resources/stringids.h"
#include "resources/worksheetids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/functionsolver.h"
#include "worksheet/listpanes.h"
#include "worksheet/toolpage.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

const TManagerDialog::TTraits traits = {30503,
                                        30509,
                                        qv::str::FunctionsDefinedUniqueName,
                                        "FuncMgrInstructions",
                                        qv::str::FunctionManager,
                                        qv::str::FunctionNameListCould};
constexpr unsigned kError = MB_TASKMODAL | MB_ICONEXCLAMATION;
constexpr unsigned kInformation = MB_TASKMODAL | MB_ICONINFORMATION;

bool isWhite(char c) {
    // The terminating zero counts as part of the string for strchr, so without the first test a
    // zero character would pass as white space.
    return c != '\0' && std::strchr(" \t\n\v\f\r", c) != nullptr;
}

void removeBlanks(std::string& text) {
    // Only the space character goes. Tabs and line breaks stay in the text, and the checks that
    // follow refuse them.
    std::erase(text, ' ');
}

// The position of the first `c`, -1 when there is none.
long firstOf(const std::string& text, char c) {
    const auto at = text.find(c);
    return at == std::string::npos ? -1 : static_cast<long>(at);
}

} // namespace

// One button serves for adding and editing: BNClickedAddFunction hands over to
// BNClickedEditFunction when the name is already defined.
DEFINE_RESPONSE_TABLE1(TFunctionManagerDialog, TDialog)
EV_CBN_SELCHANGE(qv::ctl::functionmanager::Name, NameSelectionChanged),
    EV_CBN_EDITCHANGE(qv::ctl::functionmanager::Name, NameEdited),
    EV_BN_CLICKED(qv::ctl::functionmanager::AddEdit, BNClickedAddFunction),
    EV_BN_CLICKED(qv::ctl::functionmanager::Delete, BNClickedDeleteFunction),
    EV_BN_CLICKED(qv::ctl::functionmanager::Insert, BNClickedCopyFunction),
    EV_BN_CLICKED(qv::ctl::manager::ShowDescription, BNClickedShowDescription),
    EV_BN_CLICKED(qv::ctl::functionmanager::Solve, BNClickedFunctionSolver),
    EV_BN_CLICKED(qv::ctl::Help, CmHelpKey), END_RESPONSE_TABLE;

TFunctionManagerDialog::TFunctionManagerDialog(TWindow* opener, TWorksheetHub* hub, TResId resId,
                                               const char* startSelection, TModule*)
    : TManagerDialog(opener, hub, resId, nullptr, traits) {
    // Called here because a call from the base constructor would run the base's own version and
    // miss the bracket conversion.
    SetStartSelection(startSelection);
    if (App && App->GetClient())
        App->GetClient()->SetNewDialogCaption(*this, TZentorClient::TDialogKind::FunctionManager,
                                              hub);
}

// The solver is deleted before the base destructors run, while its parent object is still whole; a
// null pointer is harmless.
TFunctionManagerDialog::~TFunctionManagerDialog() {
    delete FunctionSolver;
}

void TFunctionManagerDialog::Destroy(int retVal) {
    // The solver, a child window, goes with it and asks about an unsaved list there.
    TDialog::Destroy(retVal);
    CloseOwnedSolver(FunctionSolver);
}

void TFunctionManagerDialog::SetStartSelection(const char* name) {
    TManagerDialog::SetStartSelection(name);
    // Works on StartSelection in place, so it has to come after the base call.
    if (StartSelection && App && !App->GetSquareFunctionBrackets())
        Parser::replace_brackets(*StartSelection, 0);
}

Parser* TFunctionManagerDialog::GetParser() const {
    return Hub ? Hub->GetParser() : nullptr;
}

// The parser keeps each function in two forms, and square_brackets picks the one the user sees. No
// parser or an unknown index gives an empty string, so callers need no null test.
std::string TFunctionManagerDialog::ShownName(int index) const {
    Parser* parser = GetParser();
    const std::string* name = !parser                   ? nullptr
                              : parser->square_brackets ? parser->get_func_name(index)
                                                        : parser->get_func_name_ex(index);
    return name ? *name : std::string();
}

std::string TFunctionManagerDialog::ShownBody(int index) const {
    Parser* parser = GetParser();
    const std::string* body = !parser                   ? nullptr
                              : parser->square_brackets ? parser->get_func_value(index)
                                                        : parser->get_func_value_ex(index);
    return body ? *body : std::string();
}

std::vector<std::string> TFunctionManagerDialog::Names() const {
    std::vector<std::string> names;
    Parser* parser = GetParser();
    // Indexes run from 0, and the loop stops at the first one the parser does not know. The
    // resulting order is the parser's, which the rest of the class relies on when it uses a box
    // position as an index.
    for (int k = 0; parser && parser->is_function(k); ++k)
        names.push_back(ShownName(k));
    return names;
}

// No value means the name is not defined; an empty string means the function exists with an empty
// body.
std::optional<std::string> TFunctionManagerDialog::ValueOf(const std::string& name) const {
    Parser* parser = GetParser();
    const int index = parser && !name.empty() ? parser->find_function(name) : -1;
    if (index < 0)
        return std::nullopt;
    return ShownBody(index);
}

TZentorListPane* TFunctionManagerDialog::ListPane() const {
    return Hub ? Hub->GetFunListWindow() : nullptr;
}

bool TFunctionManagerDialog::IsGraphFunctionsPageShown() const {
    return Hub && Hub->IsFunToGraphListWindowOpen();
}

// The focus is set after the message has closed, so the user lands in the box that needs
// correcting. Callers stop their command right after it.
void TFunctionManagerDialog::Refuse(int textId, TWindow& focus, const std::string& text) {
    Say(textId, qv::str::FunctionManager, kError, text);
    focus.SetFocus();
}

// Changes the caller's string: on return the blanks are gone, and that stripped text is what gets
// stored. An empty name passes here, since TakeLegitName has its own message for it.
bool TFunctionManagerDialog::isNameLegit(std::string& name) {
    removeBlanks(name);
    if (name.empty())
        return true;
    // The cast matters because isdigit is undefined for a negative char, which a letter outside
    // ASCII can be.
    if (std::isdigit(static_cast<unsigned char>(name[0]))) {
        Refuse(qv::str::FirstCharacterFunctionNot, *NameBox);
        return false;
    }
    const long openSquare = firstOf(name, '['), closeSquare = firstOf(name, ']');
    const long openRound = firstOf(name, '('), closeRound = firstOf(name, ')');
    if (openSquare < 0 && closeSquare < 0 && openRound < 0 && closeRound < 0) {
        Refuse(qv::str::BracketsTypeUsedDefine, *NameBox);
        return false;
    }
    // Here at least one bracket exists, and an opening and a closing one are both needed. Either
    // kind will do.
    if ((openSquare < 0 && openRound < 0) || (closeSquare < 0 && closeRound < 0)) {
        Refuse(qv::str::BracketTypeCouldNot, *NameBox);
        return false;
    }
    // A missing bracket is -1 and so never lies after another. "f]x[" has its opening bracket at
    // 3, after the closing one at 1 and the missing round one at -1, and is refused; "f[x]" has 1
    // before 3 and passes.
    if ((openSquare > closeSquare && openSquare > closeRound) ||
        (openRound > closeRound && openRound > closeSquare)) {
        Refuse(qv::str::FunctionNameInvalid, *NameBox);
        return false;
    }
    if (Parser* parser = GetParser(); parser && openSquare >= 0) {
        // For "F[x,y]" this is "F": built-in and library functions are looked up without their
        // parameter list.
        const std::string bare = name.substr(0, static_cast<std::size_t>(openSquare));
        if (Parser::is_internal_function(bare) || parser->is_library_function(bare)) {
            Refuse(qv::str::FunctionNameAlreadyDefined, *NameBox);
            return false;
        }
    }
    for (char c : name) {
        if (isWhite(c)) {
            Refuse(qv::str::NoSpacesAllowedFunctions, *NameBox);
            return false;
        }
        // Brackets and the comma are not in this set, because the name carries its parameter list,
        // as in "F[x,y]".
        if (std::strchr("!+-<>/*%^={};:#$@&?~`'\"|\\", c)) {
            Refuse(qv::str::FunctionNameCharacterInvalid, *NameBox, std::string(1, c));
            return false;
        }
    }
    return true;
}

// Strips the blanks from the caller's string, then refuses fewer characters than isNameLegit does:
// the operators, comparison signs and braces are allowed, because a body is an expression. An
// empty body passes.
bool TFunctionManagerDialog::isValueLegit(std::string& value) {
    removeBlanks(value);
    for (char c : value) {
        const bool white = isWhite(c);
        if (white || std::strchr(";:#$@&?~`'\"|\\", c)) {
            Say(white ? qv::str::NoSpacesAllowedBetweenDigitsFunctions
                      : qv::str::FunctionValueCharacterInvalid,
                qv::str::FunctionManager, kError, std::string(1, c));
            ValueBox->SetFocus();
            // Selects the whole value, so that typing replaces it.
            ValueBox->SetSelection(0, -1);
            return false;
        }
    }
    return true;
}

void TFunctionManagerDialog::NameSelectionChanged() {
    const int index = NameBox->GetSelIndex();
    if (index < 0)
        return;
    ShowValueOf(NameBox->GetString(index));
    // The -1 makes the solver take the function now selected in the name box.
    UpdateFunctionSolver(-1);
    Play("Add.wav");
}

// Runs on each change of the typed name and fills in the value only once the text is the full name
// of a defined function. Until then the value box is left alone, so a body typed there is not
// overwritten.
void TFunctionManagerDialog::NameEdited() {
    Parser* parser = GetParser();
    std::string typed = NameText();
    const int function = parser && !typed.empty() ? parser->find_function(typed) : -1;
    if (function < 0 || ShownBody(function).empty())
        return;
    const std::string* square = parser->get_func_name(function);
    const std::string* round = parser->get_func_name_ex(function);
    // find_function alone does not settle it: the text must equal one of the two stored forms
    // exactly.
    if ((square && typed == *square) || (round && typed == *round)) {
        const int index = NameBox->FindExactString(typed.c_str());
        if (index >= 0)
            NameBox->SetSelIndex(index);
        ShowValueOf(typed);
    }
}

// The name box's text, refused when empty or not a legitimate name.
bool TFunctionManagerDialog::TakeLegitName(std::string& name) {
    name = NameText();
    if (name.empty()) {
        Refuse(qv::str::MustEnterValidFunction, *NameBox);
        return false;
    }
    return isNameLegit(name);
}

void TFunctionManagerDialog::BNClickedAddFunction() {
    std::string name;
    if (!TakeLegitName(name))
        return;
    Parser* parser = GetParser();
    if (!parser)
        return;
    // From here on the name is new; a known one is treated as an edit, which reads both boxes
    // again.
    if (parser->is_function(name)) {
        BNClickedEditFunction();
        return;
    }
    std::string body = ValueText();
    // A new function may have an empty body, which then skips the check; BNClickedEditFunction
    // refuses one.
    if (!TrimBlanks(body).empty() && !isValueLegit(body))
        return;
    // The hub needs no test of its own, because GetParser finds a parser only through it. The name
    // box changes after the hub has accepted the function, so a refusal leaves the list as it was.
    if (!Hub->AddEditFunction(name, TrimBlanks(body)))
        return;
    NameBox->AddString(name.c_str());
    // The new name is taken to be the last entry, which matches a parser that adds at its end.
    const int last = NameBox->GetCount() - 1;
    NameBox->SetSelIndex(last);
    if (IsGraphFunctionsPageShown())
        UpdateFunToGraphListBox(true);
    else if (!Hub->IsFunListWindowOpen())
        Say(qv::str::FunctionAdded, qv::str::FunctionManager, kInformation, name);
    const int index = parser->find_function(name);
    TToolPage* page = OpenerPage();
    // A 3D graph needs two variables, so a function of one gets a notice. It stays defined all the
    // same.
    if (page && page->GetPageId() == qv::page::QuickGraph3D && index >= 0 &&
        parser->get_num_func_vars(index) < 2)
        Say(qv::str::OnlyFunction1Variable, qv::str::FunctionManager, kInformation, name);
    UpdateFunctionSolver(last);
    ReloadFunctionLists();
}

void TFunctionManagerDialog::BNClickedEditFunction() {
    std::string name = NameText();
    removeBlanks(name);
    std::string body = ValueText();
    Parser* parser = GetParser();
    if (!parser)
        return;
    if (TrimBlanks(body).empty()) {
        Refuse(qv::str::FunctionValueNotEntered, *ValueBox, name);
        return;
    }
    if (!isValueLegit(body))
        return;
    const int index = parser->find_function(name);
    if (index < 0)
        return;
    // Compared after isValueLegit has stripped the blanks, so "x + 1" typed over a stored "x+1"
    // counts as unchanged.
    if (body == ShownBody(index)) {
        Refuse(qv::str::FunctionValueNotChanged, *ValueBox, name);
        return;
    }
    const std::string* square = parser->get_func_name(index);
    const std::string* round = parser->get_func_name_ex(index);
    // The found entry is compared again with ==, so that a looser match by the box, such as one
    // that ignores case, does not count as listed.
    const bool listed = NameBox->FindExactString(name.c_str()) >= 0 &&
                        NameBox->GetString(NameBox->FindExactString(name.c_str())) == name;
    // A rename is a name that finds the function but equals neither of its stored forms nor an
    // entry of the box. It is decided before AddEditFunction, which changes the definition the
    // comparison uses.
    const bool rename = !listed && !(square && name == *square) && !(round && name == *round);
    if (!Hub->AddEditFunction(name, body)) {
        Say(qv::str::FunctionNotEdited, qv::str::FunctionManager, kError, name);
        return;
    }
    if (IsGraphFunctionsPageShown())
        UpdateFunToGraphListBox(true);
    else if (!Hub->IsFunListWindowOpen())
        Say(qv::str::FunctionEdited, qv::str::FunctionManager, kInformation, name);
    if (rename) {
        // The new spelling goes in at the same position, so that box positions and parser indexes
        // stay equal.
        NameBox->DeleteString(index);
        NameBox->InsertString(name.c_str(), index);
        NameBox->SetSelIndex(index);
    }
    ReloadFunctionLists();
}

void TFunctionManagerDialog::BNClickedDeleteFunction() {
    std::string name;
    if (!TakeLegitName(name))
        return;
    Parser* parser = GetParser();
    if (!parser || !parser->is_function(name)) {
        Refuse(qv::str::NotRegisteredFunctionTherefore, *NameBox, name);
        return;
    }
    // The index is fetched before the deletion and then used for the hub and for the name box
    // alike.
    const int index = parser->find_function(name);
    if (Hub->DeleteFunction(index, true, true)) {
        NameBox->DeleteString(index);
        ClearBoxes();
        if (const int count = NameBox->GetCount(); count > 0) {
            // Deleting entry 4 of five leaves four, and min(4, 3) selects the new last one;
            // deleting entry 1 selects the one that moved up into its place.
            const int select = std::min(index, count - 1);
            NameBox->SetSelIndex(select);
            ShowValueOf(NameBox->GetString(select));
        }
    }
    // After the last function is gone the name box is empty, and this call blanks an open solver.
    UpdateFunctionSolver(-1);
    UpdateFunToGraphListBox(false);
    ReloadFunctionLists();
}

void TFunctionManagerDialog::BNClickedCopyFunction() {
    std::string name;
    if (!TakeLegitName(name))
        return;
    Parser* parser = GetParser();
    if (!parser)
        return;
    const bool known = parser->is_function(name);
    // An undefined name may still be inserted once the user agrees, for example to define it
    // later.
    if (!known && Say(qv::str::NotRegisteredFunctionDo, qv::str::FunctionManager,
                      MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO, name) != IDYES)
        return;
    if (TToolPage* page = OpenerPage()) {
        page->AppendToFunction(name.c_str());
        return;
    }
    if (IsGraphFunctionsPageShown()) {
        // The graph page needs the name together with its body, which only a defined function has.
        // For an unknown name nothing is added, even after the user said yes above.
        const std::string* text =
            known ? parser->get_func_name_value(parser->find_function(name)) : nullptr;
        if (text && AddFunToGraphListBox(text->c_str()))
            Play("Add.wav");
        return;
    }
    if (InsertIntoEditor(name))
        Play("Add.wav");
}

void TFunctionManagerDialog::BNClickedFunctionSolver() {
    Play("QClick.wav");
    if (InHelpMode()) {
        App->CallContextHelp(19477);
        return;
    }
    OpenFunctionSolver(NameBox->GetSelIndex());
}

void TFunctionManagerDialog::CmHelpKey() {
    if (App)
        App->CallContextHelp(19409);
}

void TFunctionManagerDialog::ReloadFunctionLists() {
    if (Hub)
        Hub->ReloadFunctionLists();
}

void TFunctionManagerDialog::UpdateFunToGraphListBox(bool added) {
    if (Hub)
        Hub->UpdateFunToGraphListBox(added);
}

bool TFunctionManagerDialog::AddFunToGraphListBox(const char* nameAndBody) {
    // The first test is false without a hub, so the hub is used only when there is one.
    return IsGraphFunctionsPageShown() && Hub->AddFunToGraphListBox(nameAndBody);
}

void TFunctionManagerDialog::OpenFunctionSolver(int index) {
    // The message depends on whether the box is empty or merely has nothing selected.
    if (index < 0) {
        Say(NameBox->GetCount() > 0 ? qv::str::ThereNoFunctionsSelectedMust
                                    : qv::str::ThereNoDefinedFunctions,
            qv::str::FunctionManager, kError);
        return;
    }
    Parser* parser = GetParser();
    // The solver is given the square-bracket name whatever form the name box shows.
    const std::string* name = parser ? parser->get_func_name(index) : nullptr;
    if (!name)
        return;
    if (!FunctionSolver)
        FunctionSolver = new TFunctionSolverDialog(this, name->c_str(), "", 21701);
    if (FunctionSolver->IsWindow())
        return;
    FunctionSolver->SetAnchorsBeside(*this);
    FunctionSolver->Create();
    // A solver object is kept and reused after its window closes, so it is given the present name
    // here and not just in its constructor.
    FunctionSolver->ConfigureDialog(name->c_str(), "");
}

void TFunctionManagerDialog::UpdateFunctionSolver(int index) {
    if (!FunctionSolver || !FunctionSolver->IsWindow())
        return;
    if (NameText().empty()) {
        FunctionSolver->ConfigureDialog(" ", "");
        return;
    }
    Parser* parser = GetParser();
    const std::string* name =
        parser ? parser->get_func_name(index < 0 ? NameBox->GetSelIndex() : index) : nullptr;
    if (name)
        FunctionSolver->ConfigureDialog(name->c_str(), "");
}
