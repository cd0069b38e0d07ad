/*
 * Fills two linked lists, the categories and the names of the chosen category, from the parser's
 * built-in tables and the two library files, and shows the prototype and description of the
 * selected name. Choosing a category refreshes the libraries, reloads the names and ends in
 * LoadFunctionInfo, which sets Prototype and IsConstant; the insert and solve commands then work
 * from those fields. A search first switches to the ALL category, so that it runs over the names
 * of every source. The solver dialog is created on demand and owned here, and closing this dialog
 * normally closes the solver first.
 */
#include "worksheet/functionlibrary.h"

#include "engine/builtintable.h"
#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/editfile.h"
#include "platform/owl/listbox.h"
#include "platform/owl/static.h"
#include "platform/owl/windowguard.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/services/desktop.h"
#include "qvcommon/functionfiles.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "resources/worksheetids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "worksheet/documentwindow.h"
#include "worksheet/functionsolver.h"
#include "worksheet/toolpage.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr unsigned kError = MB_TASKMODAL | MB_ICONEXCLAMATION;
constexpr int kCaption = qv::str::FunctionLibrary;

// The built-in categories with the first string of their block of names.
struct BuiltinBlock {
    const char* category;
    int firstId;
};
// LoadFunctionNames takes the first entry whose category begins the selected name and then stops,
// so an entry that is the beginning of a later one would hide the later one.
constexpr BuiltinBlock kBlocks[] = {
    {"COMMON", qv::str::CommonFunctionNames},
    {"GENERAL MATH", qv::str::GeneralMathFunctionNames},
    {"TRIGONOMETRIC", qv::str::TrigonometricFunctionNames},
    {"STATISTICAL", qv::str::StatisticalFunctionNames},
    {"CONT. DISTRIBUTIONS", qv::str::ContinuousDistributionFunctionNames},
    {"RANDOM DEVIATES", qv::str::RandomDeviateFunctionNames},
    {"COMPLEX", qv::str::ComplexFunctionNames},
    {"LOGICAL", qv::str::LogicalFunctionNames},
    {"SIX SIGMA", qv::str::SixSigmaFunctionNames},
    {"ELECTRICAL", qv::str::ElectricalFunctionNames},
    {"TRUNC&ROUND", qv::str::TruncRoundFunctionNames},
    {"CONSTANTS", qv::str::ConstantNames},
};

// The strings from `firstId` upward until one is missing.
std::vector<std::string> stringBlock(int firstId) {
    std::vector<std::string> texts;
    // A block ends at the first id without a string, so the ids after each block need a gap; a
    // block that ran straight into the next would take in its names too.
    for (int id = firstId; const char* text = qv::res::LoadString(id); ++id)
        texts.emplace_back(text);
    return texts;
}

} // namespace

// Insert and a double click on a name run the same command, which reads Prototype and not the
// list, so it relies on LoadFunctionInfo having run for the selected entry.
DEFINE_RESPONSE_TABLE1(TFunctionLibraryDialog, TDialog)
EV_BN_CLICKED(qv::ctl::functionlibrary::EditFunction, CmEditUserLibrary),
    EV_BN_CLICKED(qv::ctl::functionlibrary::Insert, CmCopyFunction),
    EV_BN_CLICKED(qv::ctl::functionlibrary::Back, CmBackToFunction),
    EV_BN_CLICKED(qv::ctl::functionlibrary::SolveFunction, CmSolveFunction),
    EV_EN_CHANGE(qv::ctl::functionlibrary::Search, NotifySearchFunction),
    EV_LBN_SELCHANGE(qv::ctl::functionlibrary::Types, NotifyTypeSelection),
    EV_LBN_SELCHANGE(qv::ctl::functionlibrary::Names, NotifyNameSelection),
    EV_LBN_DBLCLK(qv::ctl::functionlibrary::Names, CmCopyFunction),
    EV_BN_CLICKED(qv::ctl::functionlibrary::HelpFunction, CmHelpFunction),
    EV_BN_CLICKED(qv::ctl::Help, CmHelpKey), END_RESPONSE_TABLE;

// The controls are created with this dialog as their parent, and the destructor deletes none of
// them; the solver is the one object it deletes itself.
TFunctionLibraryDialog::TFunctionLibraryDialog(TWindow* opener, TWorksheetHub* hub, TResId resId,
                                               TModule*)
    : TCompanionDialog(opener, hub, resId),
      SearchBox(new TEdit(this, TResId(qv::ctl::functionlibrary::Search))),
      BackButton(new TButton(this, TResId(qv::ctl::functionlibrary::Back))),
      TypeList(new TListBox(this, TResId(qv::ctl::functionlibrary::Types))),
      NameList(new TListBox(this, TResId(qv::ctl::functionlibrary::Names))),
      PrototypeStatic(new TStatic(this, TResId(qv::ctl::functionlibrary::Prototype))),
      DescriptionStatic(new TStatic(this, TResId(qv::ctl::functionlibrary::Description))),
      HelpButton(new TButton(this, TResId(qv::ctl::functionlibrary::HelpFunction))),
      SolveButton(new TButton(this, TResId(qv::ctl::functionlibrary::SolveFunction))) {
    if (App && App->GetClient())
        App->GetClient()->SetNewDialogCaption(*this, TZentorClient::TDialogKind::MathLibrary, hub);
}

// The body runs before the base destructors, so the solver goes while its parent object is still
// whole. Without a solver the pointer is null and delete does nothing.
TFunctionLibraryDialog::~TFunctionLibraryDialog() {
    delete FunctionSolver;
}

Parser* TFunctionLibraryDialog::GetParser() const {
    return Hub ? Hub->GetParser() : nullptr;
}

// The parser keeps ownership of the returned file. Null means no parser or no such file, which
// CmEditUserLibrary uses as its test for a user library.
VarFunIniFile* TFunctionLibraryDialog::LibraryFile(bool user) const {
    Parser* parser = GetParser();
    if (!parser)
        return nullptr;
    return user ? parser->user_lib_file.get() : parser->lib_file.get();
}

const VarFunIniFile::LibraryContents& TFunctionLibraryDialog::Library(bool user) const {
    // The result is a reference, so the empty contents returned without a parser must outlive the
    // call; hence the static.
    static const VarFunIniFile::LibraryContents none;
    const Parser* parser = GetParser();
    return parser ? parser->kept_library_contents(user) : none;
}

// Joins the categories of both files, the shipped one's first, and refills the type list only when
// that sequence differs from the one last listed. It does not reload the names: each caller
// follows it with LoadFunctionNames, because the selection may have moved.
void TFunctionLibraryDialog::RefreshLibraries() {
    std::vector<std::string> categories;
    if (Parser* parser = GetParser())
        for (bool user : {false, true}) {
            const std::vector<std::string>& held = parser->library_contents(user).categories;
            categories.insert(categories.end(), held.begin(), held.end());
        }
    // An optional without a value equals no vector, so the first call fills the list even when
    // neither file has a category.
    if (ListedLibraryCategories == categories)
        return;
    // The categories are listed anew; the chosen one stays chosen while a file holds it.
    const std::string chosen = TypeList->GetSelString();
    // The built-in categories must go in before the library ones, because
    // LoadLibraryFunctionCatagories reads the list to learn which names are already there.
    TypeList->ClearList();
    LoadInternalFunctionCatagories();
    LoadLibraryFunctionCatagories();
    ListedLibraryCategories = std::move(categories);
    const int kept = chosen.empty() ? -1 : TypeList->FindExactString(chosen.c_str());
    // When the earlier choice is gone, or nothing was chosen yet, ALL is selected instead.
    TypeList->SetSelIndex(kept >= 0 ? kept : TypeList->FindExactString("ALL"));
}

void TFunctionLibraryDialog::SetupWindow() {
    TDialog::SetupWindow();
    if (App && App->GetFrame())
        App->GetFrame()->PressButton(qv::cmd::FunctionLibrary, true);
    // This first call fills the empty type list and selects ALL; the next line then moves the
    // selection to the first category, before the names are loaded for it.
    RefreshLibraries();
    TypeList->SetSelIndex(0);
    LoadFunctionNames();
    NameSelected = CategorySelected = false;
    UpdateBackButton();
    PlaceBesideOpener();
}

void TFunctionLibraryDialog::Destroy(int retVal) {
    if (!IsWindow())
        return;
    // With SaveQuestionAsked set this step is skipped, so that the user is not asked a second time
    // about the same list.
    if (!SaveQuestionAsked && FunctionSolver && FunctionSolver->IsWindow()) {
        // The solver goes first, asking about an unsaved list; kept there, it keeps this
        // dialog too. Its question may have let in a command that closed this dialog.
        TWindowGuard self(this);
        FunctionSolver->Destroy(IDCANCEL);
        // The guard is tested first, since IsWindow may not be called on a dialog that was deleted
        // during the question. The method also stops when the window is already closed or the
        // solver stayed open.
        if (!self.Get() || !IsWindow() || (FunctionSolver && FunctionSolver->IsWindow()))
            return;
    }
    TDialog::Destroy(retVal);
    CloseOwnedSolver(FunctionSolver);
    if (App && App->GetFrame())
        App->GetFrame()->PressButton(qv::cmd::FunctionLibrary, false);
}

// Names are cut to 20 characters, and SelectedCategory is later read back from the list, so it
// holds the cut text. The longest category in kBlocks, "CONT. DISTRIBUTIONS" with 19 characters,
// still fits and can be matched.
void TFunctionLibraryDialog::LoadInternalFunctionCatagories() {
    for (const std::string& category : stringBlock(qv::str::FunctionCategoryNames))
        TypeList->AddString(category.substr(0, 20).c_str());
}

void TFunctionLibraryDialog::LoadLibraryFunctionCatagories() {
    // A category is listed once, however many headers of either file name it: names are
    // told apart as the library files tell them (without regard to case or blanks).
    std::unordered_set<std::string> listed;
    // Starting from the names already in the list keeps a library header such as "Common" from
    // being listed beside the built-in COMMON.
    for (int i = 0; i < TypeList->GetCount(); ++i)
        listed.insert(qv::win::nameKey(TypeList->GetString(i)));
    for (bool user : {false, true})
        for (const std::string& category : Library(user).categories)
            if (listed.insert(qv::win::nameKey(category)).second)
                TypeList->AddString(std::string(qv::win::trimmed(category)).c_str());
}

// Reads the category from the type list, fills the name list for it and selects the first name.
// With no category selected the old names stay in the list, though SelectedCategory is then empty.
void TFunctionLibraryDialog::LoadFunctionNames() {
    SelectedCategory = TypeList->GetSelString();
    if (SelectedCategory.empty())
        return;
    NameList->ClearList();
    const bool all = SelectedCategory == "ALL";
    if (all) {
        // The function table ends at a null or empty name, and the constant table below at an
        // empty one; neither count is stored here.
        for (int k = 0; Parser::get_function_name(k) && *Parser::get_function_name(k); ++k)
            NameList->AddString(Parser::get_function_name(k));
        for (int k = 0; !Parser::get_constant_name(k).empty(); ++k)
            NameList->AddString(Parser::get_constant_name(k).c_str());
    } else {
        // A category whose name begins with a built-in one's lists that one's names too, so
        // that a library section such as "COMMON FUNCTIONS" extends the built-in COMMON list.
        const std::string selected = qv::win::nameKey(SelectedCategory);
        for (const BuiltinBlock& block : kBlocks)
            if (selected.starts_with(qv::win::nameKey(block.category))) {
                for (const std::string& name : stringBlock(block.firstId))
                    NameList->AddString(name.substr(0, 20).c_str());
                break;
            }
    }
    // Library functions need the same category name, not just the same beginning. Choosing "COMMON
    // FUNCTIONS" thus shows the COMMON block and that section, while choosing COMMON leaves the
    // section's functions out.
    for (bool user : {false, true})
        for (const VarFunIniFile::LibraryFunction& function : Library(user).functions)
            if (all || qv::win::sameName(function.category, SelectedCategory))
                NameList->AddString(
                    std::string(VarFunIniFile::BareName(function.fullName)).c_str());
    NameList->SetSelIndex(0);
    LoadFunctionInfo();
    // LoadFunctionInfo has just set this button for the first name; this line overrides that and
    // holds until another name is loaded.
    SolveButton->EnableWindow(SelectedCategory != "CONSTANTS");
}

void TFunctionLibraryDialog::ShowHelpButton(bool show) {
    HelpButton->EnableWindow(show);
    HelpButton->GetHandle()->setVisible(show);
}

// Looks the selected name up among the built-in functions, then the constants, then the library
// files, and the first hit wins. A library function that shares a built-in's name is therefore
// shown with the built-in's text.
void TFunctionLibraryDialog::LoadFunctionInfo() {
    const std::string name = NameList->GetSelString();
    std::string description;
    IsConstant = false;
    if (const int index = Parser::internal_function(name); !name.empty() && index >= 0) {
        // The index from internal_function is also the position in internal_functions, so the two
        // must stay in step.
        Prototype = internal_functions[static_cast<std::size_t>(index)].prototype;
        description = internal_functions[static_cast<std::size_t>(index)].description;
        ShowHelpButton(true);
        SolveButton->EnableWindow(true);
    } else if (const int constant = Parser::constant_index(name); constant >= 0) {
        IsConstant = true;
        Prototype = name;
        description = Parser::get_constant_description(constant);
        ShowHelpButton(false);
        SolveButton->EnableWindow(false);
    } else {
        ShowHelpButton(false);
        // Cleared first because the lookup below sets Prototype only on success. A name found
        // nowhere leaves it empty, and CmCopyFunction then inserts nothing.
        Prototype.clear();
        bool found = false;
        // Once found is true the lookup is not called again, so for a name in both files the
        // shipped file's entry is shown.
        for (bool user : {false, true})
            found = found || LoadLibraryFunctionInfo(Library(user), name, description);
        SolveButton->EnableWindow(true);
    }
    // Only the text on display is wrapped to this width; Prototype keeps the unwrapped form for
    // inserting and solving.
    InsertFunctionPrototype(Prototype, 45);
    DescriptionStatic->SetText(description);
    // An open solver follows the selection. A constant cannot be solved, so it empties the solver
    // instead.
    if (FunctionSolver && FunctionSolver->IsWindow()) {
        if (IsConstant)
            FunctionSolver->ConfigureDialog("", "");
        else
            FunctionSolver->ConfigureDialog(Prototype.c_str(), description.c_str());
    }
}

bool TFunctionLibraryDialog::LoadLibraryFunctionInfo(const VarFunIniFile::LibraryContents& library,
                                                     const std::string& name,
                                                     std::string& description) {
    const VarFunIniFile::LibraryFunction* chosen = nullptr;
    for (const VarFunIniFile::LibraryFunction& function : library.functions) {
        if (!qv::win::equalsIgnoringCase(VarFunIniFile::BareName(function.fullName), name))
            continue;
        // The first function with the name is kept as a fallback; a later one in the selected
        // category replaces it and ends the search. Under ALL the fallback is normally what
        // remains.
        if (!chosen)
            chosen = &function;
        if (qv::win::sameName(function.category, SelectedCategory)) {
            chosen = &function;
            break;
        }
    }
    if (!chosen)
        return false;
    // A name "F[x]" with the body "x^2" becomes "F[x] = x^2"; CmCopyFunction later cuts at the "="
    // to get the call back.
    Prototype = chosen->body.empty() ? chosen->fullName : chosen->fullName + " = " + chosen->body;
    // Its description stands in its own category; one of a same-named function of
    // another category is not its own.
    description = chosen->description;
    return true;
}

void TFunctionLibraryDialog::InsertFunctionPrototype(const std::string& text, std::size_t width) {
    PrototypeStatic->SetText(WrapPrototype(text, width));
}

std::string TFunctionLibraryDialog::GetPrototypeText() const {
    return PrototypeStatic->GetText();
}

std::string TFunctionLibraryDialog::GetDescriptionText() const {
    return DescriptionStatic->GetText();
}

void TFunctionLibraryDialog::NotifySearchFunction() {
    // While ALL is already shown, typing searches the loaded list and neither the files nor the
    // names are read again.
    if (SelectedCategory != "ALL") {
        RefreshLibraries();
        const int all = TypeList->FindExactString("ALL");
        TypeList->SetSelIndex(all);
        LoadFunctionNames();
    }
    const std::string search = SearchBox->GetText();
    if (!search.empty())
        if (const int found = NameList->FindString(search.c_str()); found >= 0) {
            NameList->SetSelIndex(found);
            LoadFunctionInfo();
            SearchBox->SetFocus();
        }
    NameSelected = CategorySelected = false;
    UpdateBackButton();
}

void TFunctionLibraryDialog::CmBackToFunction() {
    NotifySearchFunction();
}

// Back is offered only when the user has left a search result. With a search text that matches a
// name, choosing the category TRIGONOMETRIC sets CategorySelected and enables the button; pressing
// it repeats the search, which clears both flags and disables it again. Under ALL, a text without
// a match gives nothing to go back to, so the button stays off.
void TFunctionLibraryDialog::UpdateBackButton() {
    const std::string search = SearchBox->GetText();
    const int match = search.empty() ? -1 : NameList->FindString(search.c_str());
    const bool showingResult =
        SelectedCategory == "ALL" && (match < 0 || NameList->GetSelIndex() == match);
    BackButton->EnableWindow(!search.empty() && (NameSelected || CategorySelected) &&
                             !showingResult);
}

void TFunctionLibraryDialog::NotifyTypeSelection() {
    // Comes first because it can move the selection to ALL when the chosen category has vanished
    // from the files; the names must be loaded for what is selected afterwards.
    RefreshLibraries();
    LoadFunctionNames();
    CategorySelected = true;
    UpdateBackButton();
}

void TFunctionLibraryDialog::NotifyNameSelection() {
    LoadFunctionInfo();
    NameList->SetFocus();
    NameSelected = true;
    UpdateBackButton();
}

bool TFunctionLibraryDialog::IsGraphFunctionsPageShown() const {
    return Hub && Hub->IsFunToGraphListWindowOpen();
}

// The call goes to the first destination that applies: the tool page that opened the dialog, then
// the Graph Setup Functions page, then the math editor.
void TFunctionLibraryDialog::CmCopyFunction() {
    if (!Hub || !Hub->GetMathEditorWindow() || Prototype.empty())
        return;
    // The call form: the prototype before its "=".
    std::string call = Prototype.substr(0, Prototype.find('='));
    while (!call.empty() && call.back() == ' ')
        call.pop_back();
    if (TToolPage* page = OpenerPage()) {
        page->AppendToFunction(call.c_str());
        return;
    }
    if (IsGraphFunctionsPageShown()) {
        // The commas stand for the parameter count: "f[x,y]" has one and is added, "f[x,y,z]" has
        // two and is refused. A constant has no variable to plot.
        if (IsConstant) {
            Say(qv::str::ConstantNotGraphedChoose, kCaption, kError, call);
        } else if (std::count(call.begin(), call.end(), ',') > 1) {
            Say(qv::str::FunctionTooManyParameters, kCaption, kError, call);
        } else {
            Hub->AddFunToGraphListBox(call.c_str());
            Destroy(IDCANCEL);
        }
        return;
    }
    // While a graph window is shown no insertion is tried, because the test before the || already
    // decides.
    if (Hub->IsGraphWindowShown() || !InsertIntoEditor(call)) {
        Say(qv::str::FunctionNotInsertedInto, kCaption, kError);
        return;
    }
    SelectParameterText(call);
}

void TFunctionLibraryDialog::SelectParameterText(const std::string& inserted) {
    // The parameter list, between the first "{" (else "[") and its closing bracket, is
    // selected in the editor's current line for overtyping.
    char open = '{', close = '}';
    auto start = inserted.find(open);
    if (start == std::string::npos) {
        open = '[';
        close = ']';
        start = inserted.find(open);
    }
    // Nothing is selected when there is no bracket, when it is the last character or when it is
    // doubled.
    if (start == std::string::npos || start + 1 >= inserted.size() || inserted[start + 1] == open)
        return;
    const auto end = inserted.find(close, start + 1);
    if (end == std::string::npos)
        return;
    // For "SUM{a,b}" start is 3 and end is 7, so the 3 characters from position 4 are taken:
    // "a,b". An empty pair of brackets leaves the caret alone.
    const std::string parameters = inserted.substr(start + 1, end - start - 1);
    TEditFile* editor = Hub->GetMathEditor();
    if (!editor || parameters.empty())
        return;
    const int line = editor->GetLineFromPos(-1);
    const auto at = editor->GetLine(line).find(parameters);
    if (at == std::string::npos)
        return;
    // The offset within the line becomes a position in the whole text: a line that starts at 40
    // with the parameters at 4 gives a selection from 44 to 47 for three characters.
    const int from = editor->GetLineIndex(line) + static_cast<int>(at);
    editor->SetSelection(from, from + static_cast<int>(parameters.size()));
}

void TFunctionLibraryDialog::CmSolveFunction() {
    Play("QClick.wav");
    if (InHelpMode()) {
        App->CallContextHelp(19491);
        return;
    }
    const std::string description = GetDescriptionText().substr(0, 1023);
    if (!FunctionSolver)
        FunctionSolver = new TFunctionSolverDialog(this, Prototype.substr(0, 511).c_str(),
                                                   description.c_str(), 21701);
    // A solver already on screen is not configured again here, since LoadFunctionInfo keeps it in
    // step with the selection.
    if (FunctionSolver->IsWindow())
        return;
    FunctionSolver->SetAnchorsBeside(*this);
    FunctionSolver->Create();
    // Needed even though the constructor got the same texts: a solver object kept from an earlier
    // opening still holds the entry of that time.
    FunctionSolver->ConfigureDialog(Prototype.substr(0, 511).c_str(), description.c_str());
}

void TFunctionLibraryDialog::CmEditUserLibrary() {
    const std::string path = (App ? App->GetUserLibDir() : std::string()) + "QuarvelUser.lib";
    // The file goes to the desktop's program for it as one argument, never through a
    // command line made from its name.
    if (LibraryFile(true))
        qv::win::OpenWithDesktop(path);
    else
        Say(qv::str::FunctionLibraryFileCould, kCaption, kError, "QuarvelUser.lib");
}

void TFunctionLibraryDialog::CmHelpFunction() {
    if (App)
        if (const int index = Parser::internal_function(NameList->GetSelString()); index >= 0)
            App->CallContextHelp(20000 + index);
}

void TFunctionLibraryDialog::CmHelpKey() {
    if (App)
        App->CallContextHelp(19404);
}
