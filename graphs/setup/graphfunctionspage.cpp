/*
 * Lets the user choose which functions a graph draws, with one list of the functions the document
 * defines and one of those to graph. The texts of the second list are the working state: entryName
 * and entryValue take them apart, and TakeListIntoTempGraph carries them into the scratch graph,
 * matching by name. ApplyChanges then rebuilds the current graph's functions from the list and
 * takes labels, colours and widths from the scratch graph. LastLoaded and Edited decide whether
 * showing the page reloads the list or only brings it up to date, and whether a vanished function
 * is asked about. Questions can let other commands run, so the current graph is looked up again
 * after them.
 */
#include "graphs/setup/graphfunctionspage.h"

#include "engine/parser.h"
#include "graphs/setup/functiondrag.h"
#include "platform/owl/button.h"
#include "platform/owl/listbox.h"
#include "resources/graphsetupids.h"
#include "resources/stringids.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/worksheethub.h"

#include <QListWidget>

#include <algorithm>
#include <memory>

namespace {

enum : int {
    IdDefined = qv::ctl::setupfunctions::DefinedFunctions,
    IdToGraph = qv::ctl::setupfunctions::FunctionsToGraph,
    IdEditFunction = qv::ctl::setupfunctions::EditFunction,
    IdAdd = qv::ctl::setupfunctions::Add,
    IdRemove = qv::ctl::setupfunctions::Remove,
    IdLibrary = qv::ctl::setupfunctions::FunctionLibrary,
    IdPrev = qv::ctl::graphsetup::Previous,
    IdNext = qv::ctl::graphsetup::Next,
    IdHelp = 9,
};

// The longest function text the page takes.
constexpr std::size_t MaxFunctionText = 511;

// The name of an entry: its text up to and including the first "]" (f[x] of
// "f[x] = x^2"); without one, the text before " = ".
std::string entryName(const std::string& entry) {
    // The bracket is tried first, so a library entry such as sin[x], which has no " = ", is its
    // own name. Without either mark the whole text is the name.
    if (std::size_t close = entry.find(']'); close != std::string::npos)
        return entry.substr(0, close + 1);
    return entry.substr(0, entry.find(" = "));
}

// The text after the "= " that follows the name; empty when there is none.
std::string entryValue(const std::string& entry) {
    // The search starts behind the name: in "f[x] = x^2" the name takes 4 characters, "= " is
    // found at 5 and "x^2" is returned.
    std::string name = entryName(entry);
    std::size_t equals = entry.find("= ", name.size());
    return equals == std::string::npos ? std::string() : entry.substr(equals + 2);
}

std::string shortName(const std::string& name) {
    return name.substr(0, name.find('['));
}

// Only spaces are cut, not tabs; a text of spaces alone gives an empty one.
std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The parameters of document function k, in order.
std::vector<std::string> parametersOf(Parser& parser, int k) {
    // True starts the walk at the first parameter and false asks for the next, until a null or
    // empty one ends it. Collecting them lets callers compare the parameters of two functions in
    // nested loops.
    std::vector<std::string> parameters;
    for (auto parameter = parser.get_func_variable(k, true); parameter && !parameter->empty();
         parameter = parser.get_func_variable(k, false))
        parameters.push_back(*parameter);
    return parameters;
}

} // namespace

DEFINE_RESPONSE_TABLE1(TGraphFunctionsPage, TGraphSetupPage)
EV_BN_CLICKED(IdAdd, CmAddFunction), EV_BN_CLICKED(IdRemove, CmRemoveFunction),
    EV_BN_CLICKED(IdEditFunction, CmEditAllFunctions),
    EV_BN_CLICKED(IdLibrary, CmOpenFunctionLibrary), EV_LBN_DBLCLK(IdDefined, CmEditAllFunctions),
    EV_LBN_DBLCLK(IdToGraph, CmEditFunctionsToGraph), EV_BN_CLICKED(IdPrev, BNClickedPrev),
    EV_BN_CLICKED(IdNext, BNClickedNext), EV_BN_CLICKED(IdHelp, CmHelpKey), END_RESPONSE_TABLE;

TGraphFunctionsPage::TGraphFunctionsPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TGraphSetupPage(sheet, hub, DialogId, qv::graphsetup::FunctionsPage, 19457),
      DefinedList(new TListBox(this, TResId(IdDefined))),
      GraphList(new TListBox(this, TResId(IdToGraph))) {
    for (int id : {IdEditFunction, IdAdd, IdRemove, IdLibrary, IdPrev, IdNext, IdHelp})
        new TButton(this, TResId(id));
}

void TGraphFunctionsPage::SetupWindow() {
    // The base call comes first, because the drag helper needs the list boxes' widgets to exist.
    TGraphSetupPage::SetupWindow();
    new TFunctionDrag(*this, qobject_cast<QListWidget*>(DefinedList->GetHandle()),
                      qobject_cast<QListWidget*>(GraphList->GetHandle()));
}

TGraphFunctionsPage::~TGraphFunctionsPage() {
    DestroyAllDialogs();
}

void TGraphFunctionsPage::DestroyAllDialogs() {
    DestroyOwnDialog(FunctionManager);
    DestroyOwnDialog(FunctionLibrary);
}

void TGraphFunctionsPage::CmEditAllFunctions() {
    CmEditFunctions(*DefinedList);
}

void TGraphFunctionsPage::CmEditFunctionsToGraph() {
    CmEditFunctions(*GraphList);
}

// The manager starts at the selected entry's name: its text up to and including the
// first "]".
void TGraphFunctionsPage::CmEditFunctions(TListBox& list) {
    if (!Hub)
        return;
    // The hub's own function manager is closed before the page opens one, so the two are not open
    // side by side.
    Hub->CloseFunctionManager();
    std::string name;
    if (const int row = list.GetSelIndex(); row >= 0) {
        name = list.GetString(row);
        if (const auto close = name.find(']'); close != std::string::npos)
            name.erase(close + 1);
    }
    // Edited records that the user went to the manager from here. UpdateFunToGraphListBox then
    // only reports a function that has vanished instead of asking whether to define it again. A
    // manager that is open already leaves the flag alone.
    if (!FunctionManager || !FunctionManager->IsWindow())
        Edited = true;
    OpenOwnManager<TFunctionManagerDialog>(*this, FunctionManager, Hub, name, 30501,
                                           GetSetupSheet());
}

void TGraphFunctionsPage::CmOpenFunctionLibrary() {
    if (!Hub)
        return;
    Hub->CloseFunctionLibrary();
    OpenOwnLibrary<TFunctionLibraryDialog>(*this, FunctionLibrary, Hub, 21600, GetSetupSheet());
}

bool TGraphFunctionsPage::IsLibraryName(const std::string& name) const {
    // Expects the short name without brackets, which is why callers pass shortName(...). Internal
    // functions are recognised even without a parser.
    Parser* parser = GetParser();
    return Parser::is_internal_function(name) || (parser && parser->is_library_function(name));
}

int TGraphFunctionsPage::DocumentFunction(const std::string& name) const {
    Parser* parser = GetParser();
    return parser ? parser->find_function(name) : -1;
}

std::vector<std::string> TGraphFunctionsPage::GetFunctionsToGraph() const {
    std::vector<std::string> rows;
    if (GraphList->IsWindow())
        for (int row = 0; row < GraphList->GetCount(); ++row)
            rows.push_back(GraphList->GetString(row));
    return rows;
}

// ---- Filling the lists ----

void TGraphFunctionsPage::UpdatePage() {
    // When the list already belongs to the current graph it may hold edits that are not applied
    // yet, so it is only brought into line with the document. For another graph, or after
    // LastLoaded was reset, it is filled anew from the graph.
    UpdateFunListBox();
    if (Current() && Current()->Number == LastLoaded)
        UpdateFunToGraphListBox(true);
    else
        LoadFunToGraphListBox();
}

void TGraphFunctionsPage::UpdateFunListBox() {
    DefinedList->ClearList();
    if (Parser* parser = GetParser())
        for (int k = 0; parser->is_function(k); ++k)
            if (const std::string* text = parser->get_func_str(k))
                DefinedList->AddString(text->c_str());
    FitExtent(*DefinedList);
}

void TGraphFunctionsPage::LoadFunToGraphListBox() {
    GraphList->ClearList();
    GraphData* current = Current();
    // The number is kept because the pointer may no longer be good after a question; stillThere
    // fetches the graph again and compares numbers.
    const unsigned long number = current ? current->Number : 0;
    // The question and the definition let other commands run: the graph is the current one
    // still, by its number, and its function of that slot still the one asked about, or the
    // loading stops quietly (the list is loaded again when the page is next shown).
    auto stillThere = [&](int slot, const std::string& name) {
        current = Current();
        if (!current || current->Number != number || slot > current->Functions.maxfullindex() ||
            !current->Functions.items[slot] || current->Functions.items[slot]->full_name != name) {
            GraphList->ClearList();
            LastLoaded = 0;
            return false;
        }
        return true;
    };
    if (current && GetParser()) {
        for (int slot = 0; slot <= current->Functions.maxfullindex(); ++slot) {
            Function* function = current->Functions.items[slot];
            if (!function)
                continue;
            // Copies, not references: the function they come from may be gone by the time the
            // question is answered.
            const std::string name = function->full_name;
            const std::string value = function->value;
            if (IsLibraryName(shortName(name))) {
                GraphList->AddString(name.c_str());
                continue;
            }
            int k = DocumentFunction(name);
            if (k < 0) {
                const bool keep =
                    Message(qv::str::FunctionNoLongerDefinedGraph,
                            MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION, name.c_str(),
                            value.c_str(), current->Name.c_str()) == IDYES;
                if (!stillThere(slot, name))
                    return;
                // On No the function leaves the graph together with its label set, and the step
                // back makes the loop visit the same slot index once more.
                if (!keep) {
                    current->Functions.remove(slot);
                    current->RemoveLabelSet(slot, true);
                    --slot;
                    continue;
                }
                const bool defined = Hub->AddEditFunction(name, value);
                if (!stillThere(slot, name))
                    return;
                if (!defined)
                    continue;
                // The earlier pointer dates from before the question and the definition, so the
                // function is fetched again from its slot.
                function = current->Functions.items[slot];
                k = DocumentFunction(name);
                if (k < 0)
                    continue;
            }
            Parser* parser = GetParser();
            // The document's definition wins: a graph that stored x^2 for f[x] takes x^3 if the
            // document now says so.
            if (*parser->get_func_value(k) != value)
                function->SetFuncValue(*parser->get_func_value(k));
            GraphList->AddString(parser->get_func_str(k)->c_str());
        }
    }
    FitExtent(*GraphList);
    UpdateTempGraph();
    LastLoaded = number;
    Edited = false;
}

// Brings the existing list into line with the document without refilling it, so rows that are
// still good keep their order. ask allows the question whether a vanished function is to be
// defined again; with ask false and Edited false such a row goes without a word.
void TGraphFunctionsPage::UpdateFunToGraphListBox(bool ask) {
    GraphData* current = Current();
    const unsigned long number = current ? current->Number : 0;
    Parser* parser = GetParser();
    if (current && parser) {
        int row = 0;
        while (row < GraphList->GetCount()) {
            // A question below let other commands run: the graph may be gone or another.
            current = Current();
            if (!current || current->Number != number || !(parser = GetParser())) {
                LastLoaded = 0;
                return;
            }
            const std::string entry = GraphList->GetString(row);
            const std::string name = entryName(entry);
            const std::string value = entryValue(entry);
            if (IsLibraryName(shortName(name))) {
                ++row;
                continue;
            }
            if (int k = parser->find_function(name); k >= 0) {
                // The text is replaced in its own row, by deleting and inserting at the same
                // index. Entries without a value have nothing to compare and stay as they are.
                if (!value.empty() && value != *parser->get_func_value(k)) {
                    GraphList->DeleteString(row);
                    GraphList->InsertString(parser->get_func_str(k)->c_str(), row);
                    MarkChanged(&GraphData::FuncsChanged);
                }
                ++row;
                continue;
            }
            if (!Edited) {
                bool redefine = !value.empty() && ask &&
                                Message(qv::str::FunctionNoLongerDefinedGraph,
                                        MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION, name.c_str(),
                                        value.c_str(), current->Name.c_str()) == IDYES;
                // A function that was defined again from the row's own value needs no new text, so
                // the row is kept and passed.
                if (redefine && Hub->AddEditFunction(name, value)) {
                    ++row;
                    continue;
                }
            } else {
                Message(qv::str::FunctionNoLongerDefinedRemoved, MB_TASKMODAL | MB_ICONEXCLAMATION,
                        name.c_str(), value.c_str(), current->Name.c_str());
            }
            // row does not advance here, because the next entry moves up: with f[x], g[x], h[x]
            // and g gone, h comes to row 1 and is looked at next.
            GraphList->DeleteString(row);
            MarkChanged(&GraphData::FuncsChanged);
        }
    }
    FitExtent(*GraphList);
    UpdateTempGraph();
    Edited = false;
}

// ---- Adding and removing ----

void TGraphFunctionsPage::CmAddFunction() {
    // The conditions are tested from the broadest to the narrowest, so the message names the first
    // thing the user has to do: make a graph, choose it, define a function, select one.
    if (!Hub->GetGraphList().gethead()) {
        SelectPageId(qv::graphsetup::GraphsPage);
        Message(qv::str::ThereCurrentlyNoGraphs, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    if (!Current()) {
        Message(qv::str::MustFirstChooseGraph, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    if (DefinedList->GetCount() == 0) {
        Message(qv::str::ThereNoFunctionsGraph, MB_TASKMODAL | MB_ICONEXCLAMATION);
        CmEditAllFunctions();
        return;
    }
    int row = DefinedList->GetSelIndex();
    if (row < 0) {
        Message(qv::str::MustSelectFunctionAdd, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    AddFunction(DefinedList->GetString(row));
}

// Returns true only when the entry was added. The text is cut to 511 characters before it is
// compared with the rows, so the comparison sees what would be stored.
bool TGraphFunctionsPage::AddFunction(const std::string& text) {
    std::string copy = text.substr(0, MaxFunctionText);
    for (int row = 0; row < GraphList->GetCount(); ++row)
        if (GraphList->GetString(row) == copy) {
            Message(qv::str::AlreadyAddedFunctionList, MB_TASKMODAL | MB_ICONEXCLAMATION);
            return false;
        }
    // A library function without matching variables can have them renamed in copy: with f[t] in
    // the list, sin[x] is added as sin[t]. A document function is not rewritten; the user is
    // offered the manager and nothing is added, whatever the answer.
    if (!FuncHasCommonVars(copy)) {
        if (IsLibraryName(shortName(entryName(copy)))) {
            if (!RedefLibFuncComVars(copy)) {
                Message(qv::str::ThereNoCommonVariablesBetweenLibrary,
                        MB_TASKMODAL | MB_ICONEXCLAMATION, text.c_str());
                return false;
            }
        } else {
            if (Message(qv::str::ThereNoCommonVariablesBetweenFunction,
                        MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION, text.c_str()) == IDYES)
                CmEditAllFunctions();
            return false;
        }
    }
    GraphList->AddString(copy.c_str());
    FitExtent(*GraphList);
    MarkChanged(&GraphData::FuncsChanged);
    UpdateTempGraph();
    return true;
}

void TGraphFunctionsPage::CmRemoveFunction() {
    if (GraphList->GetCount() == 0) {
        Message(qv::str::ThereCurrentlyNoFunctions, MB_TASKMODAL | MB_ICONEXCLAMATION);
    } else if (int row = GraphList->GetSelIndex(); row < 0) {
        Message(qv::str::MustSelectFunctionRemove, MB_TASKMODAL | MB_ICONEXCLAMATION);
    } else {
        GraphList->DeleteString(row);
        FitExtent(*GraphList);
        MarkChanged(&GraphData::FuncsChanged);
        UpdateTempGraph();
    }
    // The titles are cleared once the scratch graph has neither functions nor data sets; this is
    // tested after UpdateTempGraph has carried the removal over.
    if (GraphData* temp = Temp(); temp && temp->Functions.filled == 0 && !temp->DataSets.gethead())
        temp->ClearTitles();
}

// ---- Dragging and the Delete key ----

bool TGraphFunctionsPage::BeginDrag(bool fromDefined) {
    // A drag needs a current graph. The selection in the list that is not dragged from is cleared,
    // so only the source list keeps one.
    if (!Current())
        return false;
    (fromDefined ? GraphList : DefinedList)->SetSelIndex(-1);
    return true;
}

// item is a row of the source list and index a position in the target list. index matters only for
// a move within one list; a function dropped on the other list goes to its end.
void TGraphFunctionsPage::Dropped(bool fromDefined, int item, bool ontoDefined, int index) {
    if (!Current() || item < 0)
        return;
    TListBox* source = fromDefined ? DefinedList : GraphList;
    TListBox* target = ontoDefined ? DefinedList : GraphList;
    if (item >= source->GetCount())
        return;
    const std::string text = source->GetString(item);
    if (source == target) {
        // Only the order changes.
        if (index == item)
            return;
        // The deletion shortens the list, so the position is limited afterwards: moving row 0 of
        // three to index 3 leaves two rows and inserts at 2, the end.
        source->DeleteString(item);
        source->InsertString(text.c_str(), std::min(index, source->GetCount()));
        return;
    }
    int held = -1;
    for (int row = 0; row < target->GetCount() && held < 0; ++row)
        if (target->GetString(row) == text)
            held = row;
    // The target already has this text. Dropping it on the defined functions therefore only takes
    // it off the graph's list, and dropping it on the graph's list changes nothing.
    if (held >= 0) {
        if (ontoDefined) {
            GraphList->DeleteString(item);
            FollowListAfterEdit();
        }
    } else if (FuncHasCommonVars(text)) {
        // A library function is not copied into the target; it is only taken out of the functions
        // to graph if it is there.
        if (IsLibraryName(shortName(entryName(text)))) {
            for (int row = 0; row < GraphList->GetCount(); ++row)
                if (GraphList->GetString(row) == text) {
                    GraphList->DeleteString(row);
                    break;
                }
        } else {
            target->AddString(text.c_str());
        }
        FollowListAfterEdit();
    } else {
        if (Message(qv::str::ThereNoCommonVariablesBetweenFunction,
                    MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION, text.c_str()) == IDYES)
            CmEditAllFunctions();
    }
    FitExtent(*GraphList);
}

void TGraphFunctionsPage::DeleteKey() {
    const int count = GraphList->GetCount();
    // count is from before the deletion. The selection stays on the same row or moves to the new
    // last one: of three rows, deleting row 2 selects 1 and deleting row 0 selects 0. After the
    // only row nothing is left to select.
    if (int row = GraphList->GetSelIndex(); row >= 0) {
        GraphList->DeleteString(row);
        if (count > 1)
            GraphList->SetSelIndex(row == count - 1 ? count - 2 : row);
    }
    FollowListAfterEdit();
}

// Carries an edit made by dragging or the Delete key to the graphs. The list has to be in the
// scratch graph before its function count is tested for clearing the titles. It calls
// TakeListIntoTempGraph directly, so SetComVarList and DelUncommonVars are not called from here.
void TGraphFunctionsPage::FollowListAfterEdit() {
    if (GraphData* current = Current())
        current->GraphChanged = true;
    GetSheet()->PageChanged(*this);
    TakeListIntoTempGraph();
    GraphData* temp = Temp();
    if (!temp)
        return;
    if (temp->Functions.filled == 0 && !temp->DataSets.gethead())
        temp->ClearTitles();
    if (Current())
        temp->FuncsChanged = true;
}

// ---- Common variables ----

int TGraphFunctionsPage::GetFunctionVars(const std::string& name, std::string& first,
                                         std::string& second) {
    // Both outputs are emptied first, and the result is how many are filled: f[x] gives 1, h[x, y]
    // gives 2, a name without brackets 0. A comma behind the closing bracket does not count, so
    // "f[x] = max(x,3)" still gives 1. With a missing "]" the rest of the text is taken.
    first.clear();
    second.clear();
    std::size_t open = name.find('[');
    if (open == std::string::npos)
        return 0;
    std::size_t close = name.find(']', open);
    std::size_t comma = name.find(',', open);
    if (comma != std::string::npos && (close == std::string::npos || comma < close)) {
        first = trimmed(name.substr(open + 1, comma - open - 1));
        std::size_t end = name.find(']', comma);
        second = trimmed(
            name.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1));
    } else {
        first = trimmed(name.substr(open + 1, close == std::string::npos ? std::string::npos
                                                                         : close - open - 1));
    }
    return (first.empty() ? 0 : 1) + (second.empty() ? 0 : 1);
}

// Tells whether a function may join those in the list; with an empty list it always may. Two
// document functions need one parameter in common, so f[x,y] and g[y,z] go together. Where a
// library function meets a document function, the variables in the library function's brackets
// must be found among the document function's parameters. A function that is neither in the
// library nor in the document is refused.
bool TGraphFunctionsPage::FuncHasCommonVars(const std::string& text) {
    if (GraphList->GetCount() == 0)
        return true;
    Parser* parser = GetParser();
    if (!parser)
        return false;
    const std::string name = entryName(text);
    const bool newLibrary = IsLibraryName(shortName(name));
    const int newDocument = newLibrary ? -1 : parser->find_function(name);
    if (!newLibrary && newDocument < 0)
        return false;
    std::string n1, n2;
    // A library function's variables are read from its own text, a document function's from the
    // parser.
    const int newCount = newLibrary ? GetFunctionVars(name, n1, n2) : 0;
    const std::vector<std::string> newParameters =
        newLibrary ? std::vector<std::string>() : parametersOf(*parser, newDocument);
    // Both flags live outside the loop, so matches add up over the rows: a new library function of
    // [x,y] finds x in f[x] and y in g[y], and is accepted at the second row.
    bool first = false, second = false;
    for (int row = 0; row < GraphList->GetCount(); ++row) {
        const std::string entry = entryName(GraphList->GetString(row));
        if (IsLibraryName(shortName(entry))) {
            std::string e1, e2;
            const int entryCount = GetFunctionVars(entry, e1, e2);
            if (entryCount == 0)
                continue;
            if (!newLibrary) {
                for (const std::string& parameter : newParameters) {
                    if (first && second)
                        break;
                    if (parameter == e1 && !first)
                        first = true;
                    else if (entryCount == 2 && parameter == e2)
                        second = true;
                }
            } else if (newCount > 0) {
                if (e1 == n1)
                    first = true;
                if (entryCount == 2 && (e2 == n1 || e2 == n2))
                    second = true;
            }
            if (first && (entryCount == 1 || second))
                return true;
        } else if (int k = parser->find_function(entry); k >= 0) {
            const std::vector<std::string> parameters = parametersOf(*parser, k);
            if (!newLibrary) {
                for (const std::string& parameter : newParameters)
                    for (const std::string& other : parameters)
                        if (parameter == other)
                            return true;
            } else if (newCount > 0) {
                for (const std::string& parameter : parameters) {
                    if (parameter == n1 && !first)
                        first = true;
                    else if (newCount == 2 && parameter == n2)
                        second = true;
                }
                if (first && (newCount == 1 || second))
                    return true;
            }
        }
    }
    return false;
}

// Renames the variables of a library function to ones used in the list: h[x,y] against f[u,v]
// takes u and then v and becomes h[u,v]. Names are gathered over the rows until enough are found.
// text is written only on success, so a caller that gets false still has its old text.
bool TGraphFunctionsPage::RedefLibFuncComVars(std::string& text) {
    if (GraphList->GetCount() == 0)
        return true;
    Parser* parser = GetParser();
    std::string l1, l2;
    const int count = GetFunctionVars(text, l1, l2);
    // A function with fewer than two variables needs no second name, so that half counts as done
    // from the start.
    bool secondDone = count < 2;
    bool firstDone = false;
    std::string rewritten = text.substr(0, text.find('[') + 1);
    for (int row = 0; row < GraphList->GetCount(); ++row) {
        const std::string entry = entryName(GraphList->GetString(row));
        int k = !IsLibraryName(shortName(entry)) && parser ? parser->find_function(entry) : -1;
        if (k >= 0) {
            for (const std::string& parameter : parametersOf(*parser, k)) {
                if (!firstDone) {
                    if (parameter != l1) {
                        rewritten += parameter;
                        firstDone = true;
                    }
                } else if (!secondDone && parameter != l1 && parameter != l2) {
                    rewritten += "," + parameter;
                    secondDone = true;
                }
            }
        } else {
            // This branch is for library entries, whose variable names come from the row's text,
            // and for document functions the parser no longer finds.
            std::string e1, e2;
            const int entryCount = GetFunctionVars(entry, e1, e2);
            if (entryCount == 0)
                continue;
            if (!firstDone && e1 != l1) {
                rewritten += e1;
                firstDone = true;
            }
            if (firstDone && !secondDone && count == 2 && entryCount == 2 && e2 != l2) {
                rewritten += "," + e2;
                secondDone = true;
            }
        }
        if (firstDone && secondDone) {
            text = rewritten + "]";
            return true;
        }
    }
    return false;
}

// ---- The scratch graph ----

int TGraphFunctionsPage::FindFunction(GraphData& graph, const std::string& fullName) {
    // Slots up to the highest index can be empty and are skipped. The full name with its brackets
    // is compared, so f[x] and f[t] are different functions; -1 means not found.
    for (int slot = 0; slot <= graph.Functions.maxfullindex(); ++slot)
        if (Function* function = graph.Functions.items[slot];
            function && function->full_name == fullName)
            return slot;
    return -1;
}

void TGraphFunctionsPage::RemoveFunction(GraphData& graph, int slot) {
    // The label set of the same index goes with the function, so that the two stay matched; the
    // default titles are set afterwards, when the function is gone.
    graph.Functions.remove(slot);
    graph.RemoveLabelSet(slot, true);
    graph.SetDefaultYAxisTitle(false);
    graph.SetDefaultHeader(false);
    graph.SetDefaultFooter(false);
}

// The caller owns the result. A library function gets its name as its value too; a document
// function takes name and value from the parser, not from the row. Null means the document does
// not define it. parser is used without a test, as DocumentFunction gives -1 when there is none.
Function* TGraphFunctionsPage::MakeFunction(const std::string& entry) const {
    const std::string name = entryName(entry);
    if (IsLibraryName(shortName(name)))
        return new Function(name, name);
    Parser* parser = GetParser();
    if (int k = DocumentFunction(name); k >= 0)
        return new Function(*parser->get_func_name(k), *parser->get_func_value(k));
    return nullptr;
}

void TGraphFunctionsPage::UpdateTempGraph() {
    // The common variables are worked out only after the list is in the scratch graph, since they
    // depend on its functions.
    TakeListIntoTempGraph();
    if (GraphData* temp = Temp()) {
        temp->SetComVarList();
        temp->DelUncommonVars();
    }
}

// Makes the scratch graph's functions match the list in two passes: first each row is updated or
// added, then functions whose name is in no row are removed. A function that is already there is
// changed in place, so its label, colour and width survive. The order of the rows is not carried
// over; ApplyChanges takes it from the list.
void TGraphFunctionsPage::TakeListIntoTempGraph() {
    GraphData* temp = Temp();
    if (!temp)
        return;
    std::vector<std::string> names;
    for (int row = 0; row < GraphList->GetCount(); ++row) {
        const std::string entry = GraphList->GetString(row);
        const std::string name = entryName(entry);
        names.push_back(name);
        int slot = FindFunction(*temp, name);
        // The pointer frees the new function unless release hands it to the scratch graph, as
        // happens only for one that was not there before.
        std::unique_ptr<Function> made(MakeFunction(entry));
        if (slot >= 0) {
            if (made) {
                temp->Functions.items[slot]->SetFuncName(made->full_name);
                temp->Functions.items[slot]->SetFuncValue(made->value);
            } else {
                RemoveFunction(*temp, slot);
            }
        } else if (made) {
            temp->Functions.add(made.release());
            temp->IncrementLabelSets(temp->Functions.filled);
            temp->SetDefaultYAxisTitle(false);
            temp->SetDefaultHeader(false);
            temp->SetDefaultFooter(false);
        }
    }
    // Runs from the top down, so a removal does not disturb the slots still to be looked at.
    for (int slot = temp->Functions.maxfullindex(); slot >= 0; --slot)
        if (Function* function = temp->Functions.items[slot];
            function && std::find(names.begin(), names.end(), function->full_name) == names.end())
            RemoveFunction(*temp, slot);
}

void TGraphFunctionsPage::ApplyChanges() {
    // Temp() and Current() are used below without a test, so this guard has to come first.
    if (!MayApply())
        return;
    GraphData* temp = Temp();
    GraphData* current = Current();
    // For each title the scratch graph settles its default first and the result is then copied.
    // The TitleSet flags are assigned after the setters, so the scratch graph's flag is the one
    // that remains.
    temp->SetDefaultHeader(false);
    current->SetHeader(temp->Header.c_str(), true);
    temp->SetDefaultFooter(false);
    current->SetFooter(temp->Footer.c_str(), true);
    temp->SetDefaultXAxisTitle(false);
    current->SetXAxisTitle(temp->XAxisTitle.c_str(), true);
    current->XAxisTitleSet = temp->XAxisTitleSet;
    temp->SetDefaultYAxisTitle(false);
    current->SetYAxisTitle(temp->YAxisTitle.c_str(), true);
    current->YAxisTitleSet = temp->YAxisTitleSet;
    temp->SetDefaultZAxisTitle(false);
    current->SetZAxisTitle(temp->ZAxisTitle.c_str(), true);
    current->ZAxisTitleSet = temp->ZAxisTitleSet;

    // The label sets of the functions keep their places: a set is added only for a function
    // beyond the old count, and the sets of functions that went are removed.
    const int oldCount = current->Functions.filled;
    current->Functions.flush();
    for (int row = 0; row < GraphList->GetCount(); ++row) {
        const std::string entry = GraphList->GetString(row);
        Function* function = MakeFunction(entry);
        if (!function)
            continue;
        // The function keeps its label, colour and width from the scratch graph.
        if (int slot = FindFunction(*temp, function->full_name); slot >= 0) {
            const Function& edited = *temp->Functions.items[slot];
            function->SetFuncLabel(edited.label);
            function->color = edited.color;
            function->color_set = edited.color_set;
            function->line_width = edited.line_width;
        }
        current->Functions.add(function);
        // With 2 functions before and 4 now, sets are added at the third and fourth; with 4 before
        // and 2 now, none are added and the loop below removes sets 3 and 2, the highest first.
        if (current->Functions.filled > oldCount)
            current->IncrementLabelSets(current->Functions.filled);
    }
    for (int set = oldCount - 1; set >= current->Functions.filled; --set)
        current->RemoveLabelSet(set, true);
    EndApply();
}

bool TGraphFunctionsPage::CheckData(GraphData* graph) {
    // No graph counts as passed here, unlike in the Points page's check, which fails it.
    if (!graph)
        return true;
    const bool hasFunctions = graph->Functions.filled > 0;
    const bool hasData = graph->DataSets.gethead() != nullptr;
    // 0 stands for no objection. A graph needs functions or data sets; one of type 2 takes one
    // function or data sets, not both.
    int refusal = 0;
    if (!hasFunctions && !hasData)
        refusal = qv::str::GraphFunctionOrPointsSelect;
    else if (graph->GetGraphType() == 2 && hasFunctions && hasData)
        refusal = qv::str::NotGraphBothEquations;
    else if (graph->GetGraphType() == 2 && graph->Functions.filled > 1)
        refusal = qv::str::NotGraphMoreThan;
    if (refusal == 0)
        return true;
    SelectPageId(qv::graphsetup::FunctionsPage);
    Message(refusal, MB_TASKMODAL | MB_ICONEXCLAMATION);
    return false;
}
