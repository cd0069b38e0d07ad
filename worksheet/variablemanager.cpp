/*
 * Handles the buttons and boxes of the variables manager. A name and value are read from the
 * boxes, checked for characters that cannot be used, and passed to the document window, which does
 * the defining and deleting; the parser is asked directly only for lookups. Adding a name that
 * already exists turns into an edit. Edits and deletions also tell the tool page that opened the
 * dialog, if there is one, to redraw its graph. The name box has to keep the parser's variable
 * order, because deletion uses one index for both.
 */
#include "worksheet/variablemanager.h"

#include "engine/parser.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "resources/commonids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "resources/worksheetids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/listpanes.h"
#include "worksheet/toolpage.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const TManagerDialog::TTraits traits = {31503,
                                        31509,
                                        qv::str::VariablesDefinedUniqueName,
                                        "VariMgrInstructions",
                                        qv::str::VariablesManager,
                                        qv::str::VariableNameListCould};
constexpr unsigned kError = MB_TASKMODAL | MB_ICONEXCLAMATION;
constexpr unsigned kInformation = MB_TASKMODAL | MB_ICONINFORMATION;

// strchr also finds the terminating zero of its string, so a zero character has to be ruled out
// separately.
bool isBlank(char c) {
    return std::strchr(" \t\n\v\f\r", c) != nullptr && c != '\0';
}

} // namespace

// BNClickedEditVariable has no entry, because the AddEdit button goes to BNClickedAddVariable,
// which passes known names on to it.
DEFINE_RESPONSE_TABLE1(TVariableManagerDialog, TDialog)
EV_CBN_SELCHANGE(qv::ctl::variablemanager::Name, NameSelectionChanged),
    EV_CBN_EDITCHANGE(qv::ctl::variablemanager::Name, NameEdited),
    EV_BN_CLICKED(qv::ctl::variablemanager::AddEdit, BNClickedAddVariable),
    EV_BN_CLICKED(qv::ctl::variablemanager::Delete, BNClickedDeleteVariable),
    EV_BN_CLICKED(qv::ctl::variablemanager::Insert, BNClickedCopyVariable),
    EV_BN_CLICKED(qv::ctl::manager::ShowDescription, BNClickedShowDescription),
    EV_BN_CLICKED(qv::ctl::Help, CmHelpKey), END_RESPONSE_TABLE;

TVariableManagerDialog::TVariableManagerDialog(TWindow* opener, TWorksheetHub* hub, TResId resId,
                                               const char* startSelection, TModule*)
    : TManagerDialog(opener, hub, resId, startSelection, traits) {
    if (App && App->GetClient())
        App->GetClient()->SetNewDialogCaption(*this, TZentorClient::TDialogKind::VariableManager,
                                              hub);
}

// Collects the names by rising parser index and stops at the first index that is no variable.
// Without a document or parser the list is empty.
std::vector<std::string> TVariableManagerDialog::Names() const {
    std::vector<std::string> names;
    Parser* parser = Hub ? Hub->GetParser() : nullptr;
    for (int k = 0; parser && parser->is_variable(k); ++k)
        if (const std::string* name = parser->get_var_name(k))
            names.push_back(*name);
    return names;
}

// An empty optional means that the parser returned no value text, which callers can tell apart
// from a text that is empty.
std::optional<std::string> TVariableManagerDialog::ValueOf(const std::string& name) const {
    Parser* parser = Hub ? Hub->GetParser() : nullptr;
    const std::string* value = parser ? parser->get_var_str_value(name, -1, false) : nullptr;
    if (!value)
        return std::nullopt;
    return *value;
}

TZentorListPane* TVariableManagerDialog::ListPane() const {
    return Hub ? Hub->GetVarListWindow() : nullptr;
}

bool TVariableManagerDialog::IsVariable(const std::string& name) const {
    Parser* parser = Hub ? Hub->GetParser() : nullptr;
    return parser && parser->is_variable(name);
}

// A text that cannot be loaded gives an empty message instead of a null pointer, and longer ones
// are cut to 109 characters.
void TVariableManagerDialog::Exception(int textId) {
    std::string text = qv::res::LoadString(textId) ? qv::res::LoadString(textId) : "";
    MessageBox(text.substr(0, 109).c_str(), "VARIABLES MANAGER", MB_ICONEXCLAMATION);
}

// Shows the message for the first problem it meets and returns false, so callers just stop without
// reporting anything themselves. The cast is needed because isdigit is undefined for negative
// character values.
bool TVariableManagerDialog::isNameLegit(const std::string& name) {
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        Exception(qv::str::FirstCharacterVariableNot);
        return false;
    }
    for (char c : SkipLeadingBlanks(name)) {
        if (isBlank(c)) {
            Exception(qv::str::NoSpacesAllowedVariables);
            return false;
        }
        // Operators, brackets and separators are refused because they would split the name inside
        // an expression. Underscore and dot are not in the set, so x_1 passes while x-1 is refused
        // with the minus sign named in the message.
        if (std::strchr("!+-<>/*%^=()[]{},;:#$@&?~`'\"|\\", c)) {
            Say(qv::str::VariableNameCharacterInvalid, qv::str::VariablesManager, kError,
                std::string(1, c));
            return false;
        }
    }
    return true;
}

bool TVariableManagerDialog::isValueLegit(const std::string& value) {
    for (char c : SkipLeadingBlanks(value)) {
        if (isBlank(c)) {
            Exception(qv::str::NoSpacesAllowedBetweenDigitsVariables);
            return false;
        }
        // This set is shorter than the one for names: operators, parentheses and commas are
        // missing from it because a value may be an expression, such as 2*(3+1).
        if (std::strchr(";:#$@&?~`'\"|\\", c)) {
            Say(qv::str::VariableValueCharacterInvalid, qv::str::VariablesManager, kError,
                std::string(1, c));
            return false;
        }
    }
    return true;
}

// A negative index means that nothing is selected, and the value box is then left as it is.
void TVariableManagerDialog::NameSelectionChanged() {
    const int index = NameBox->GetSelIndex();
    if (index < 0)
        return;
    if (auto value = ValueOf(NameBox->GetString(index))) {
        ValueBox->SetText(*value);
        Play("Add.wav");
    } else {
        ValueBox->SetText("");
    }
}

void TVariableManagerDialog::NameEdited() {
    const std::string typed = NameText();
    const int index = NameBox->FindExactString(typed.c_str());
    // The name must be in the list and known to the parser before its value is shown. Otherwise
    // the box is emptied, so that the value of an earlier name does not stay beside a new one.
    if (index >= 0 && IsVariable(typed)) {
        ValueBox->SetText(ValueOf(typed).value_or(std::string()));
    } else {
        ValueBox->SetText("");
    }
}

void TVariableManagerDialog::BNClickedAddVariable() {
    const std::string name = NameText();
    if (name.empty()) {
        NameBox->SetFocus();
        Exception(qv::str::MustEnterValidVariable);
        return;
    }
    if (!isNameLegit(name))
        return;
    // Known names branch off before the value is looked at, since the edit path has its own
    // messages for an empty value and for a locked variable.
    if (IsVariable(name)) {
        BNClickedEditVariable();
        return;
    }
    const std::string value = ValueText();
    if (TrimBlanks(value).empty()) {
        ValueBox->SetFocus();
        Exception(qv::str::NotEnteredValueVariable);
        return;
    }
    // The order matters: isValueLegit shows its own message, Hub is tested before it is used, and
    // the name reaches the list box only after the document has accepted the definition.
    if (!isValueLegit(value) || !Hub || !Hub->AddEditVariable(name, value))
        return;
    NameBox->AddString(name.c_str());
    // A variable can be accepted and still have no value assigned; the box then shows a question
    // mark instead of the typed text.
    if (Parser* parser = Hub->GetParser(); parser && !parser->var_assigned(name))
        ValueBox->SetText("?");
    // The message is needed only while the variables list is closed, because an open list shows
    // the new entry itself.
    if (!Hub->IsVarListWindowOpen())
        Say(qv::str::VariableAdded, qv::str::VariablesManager, kInformation, name);
}

void TVariableManagerDialog::BNClickedEditVariable() {
    const std::string name = NameText();
    const std::string value = ValueText();
    Parser* parser = Hub ? Hub->GetParser() : nullptr;
    if (!parser)
        return;
    // The lock is tested first, so a locked variable gets that message even when the value box is
    // empty or holds a bad character.
    if (parser->is_var_locked(name)) {
        Say(qv::str::VariableLockedNotChanged, qv::str::VariablesManager, kError, name);
        return;
    }
    if (TrimBlanks(value).empty()) {
        Say(qv::str::VariableValueNotEntered, qv::str::VariablesManager, kError, name);
        return;
    }
    if (!isValueLegit(value))
        return;
    // Only a value that is a plain number equal to the current one changes nothing; an
    // expression (2+3 for a variable holding 2) is always a redefinition.
    const std::string number = TrimBlanks(value);
    char* end = nullptr;
    const double typed = std::strtod(number.c_str(), &end);
    // strtod must have read something and stopped at the end of the text: 2.50 qualifies, while 2x
    // stops at the x and goes on as an expression.
    if (end && *end == '\0' && end != number.c_str()) {
        const Complex current = parser->get_var_value(name);
        // The imaginary part has to be zero too: typing 2 for a variable that holds 2+3i is a real
        // change.
        if (current.re == typed && current.im == 0) {
            Say(qv::str::VariableValueNotChanged, qv::str::VariablesManager, kError, name);
            return;
        }
    }
    if (!Hub->AddEditVariable(name, value))
        Say(qv::str::VariableNotEdited, qv::str::VariablesManager, kError, name);
    else if (!Hub->IsVarListWindowOpen())
        Say(qv::str::VariableEdited, qv::str::VariablesManager, kInformation, name);
    // Reached whether the document accepted the value or not; the earlier returns leave the graph
    // alone.
    TellOpenerGraphChanged();
}

// OpenerPage() is null when no tool page opened the dialog, and there is then no graph to mark.
void TVariableManagerDialog::TellOpenerGraphChanged() const {
    if (TToolPage* page = OpenerPage())
        page->SetGraphChanged();
}

void TVariableManagerDialog::BNClickedDeleteVariable() {
    const std::string name = NameText();
    if (name.empty()) {
        Exception(qv::str::MustEnterValidVariable);
        return;
    }
    if (!isNameLegit(name))
        return;
    if (!IsVariable(name)) {
        Say(qv::str::NotDefinedVariableTherefore, qv::str::VariablesManager, kError, name);
        return;
    }
    // IsVariable has just returned true, which implies a document and a parser, so neither is
    // tested again. The index is taken before the deletion, as the name cannot be found
    // afterwards, and it also addresses the entry in the name box.
    const int index = Hub->GetParser()->find_variable(name);
    const bool deleted = Hub->DeleteVariable(index, true, true);
    // Declined or not, the opener's graph is drawn anew from the variables as they are.
    TellOpenerGraphChanged();
    if (!deleted)
        return;
    NameBox->DeleteString(index);
    ClearBoxes();
    // The selection moves to the entry before the deleted one: removing index 3 selects 2. After
    // index 0 is removed the boxes stay empty.
    if (index > 0 && NameBox->GetCount() > 0) {
        NameBox->SetSelIndex(index - 1);
        ShowValueOf(NameBox->GetString(index - 1));
    }
}

void TVariableManagerDialog::BNClickedCopyVariable() {
    const std::string name = NameText();
    if (name.empty()) {
        Exception(qv::str::MustEnterValidVariable);
        return;
    }
    if (!isNameLegit(name))
        return;
    if (!IsVariable(name)) {
        // An undefined name goes in only after a Yes, and then to the editor even if a tool page
        // opened the dialog. The sound follows only a successful insertion.
        if (Say(qv::str::NotDefinedVariableDo, qv::str::VariablesManager,
                MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO, name) == IDYES &&
            InsertIntoEditor(name))
            Play("Add.wav");
        return;
    }
    // A tool page that opened the dialog comes before the editor as the target.
    if (TToolPage* page = OpenerPage()) {
        page->AppendToFunction(name.c_str());
        return;
    }
    if (InsertIntoEditor(name))
        Play("Add.wav");
}

void TVariableManagerDialog::CmHelpKey() {
    if (App)
        App->CallContextHelp(19405);
}
