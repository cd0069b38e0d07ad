/*
 * Fills the two list panes and turns clicks, keys and menu commands on them into calls on the
 * document's hub and parser. A command on one entry takes the selected row as the parser's index,
 * and gets -1 unless exactly one row is selected. The shared base class shows the rows and runs
 * the deletions; the derived panes supply the calls for variables or functions. After a deletion
 * or a clearing the pane is refilled through the hub, because the old row numbers no longer match
 * the parser's table. The hub is null when the parent is not a worksheet hub, so the commands test
 * it, directly or through GetParser, before they act.
 */
#include "worksheet/listpanes.h"

#include "engine/parser.h"
#include "platform/owl/helptopic.h"
#include "resources/commandids.h"
#include "resources/helptopicids.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/documentframe.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/functionsolver.h"
#include "worksheet/matheditor.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace cmd = qv::cmd;

namespace {

constexpr unsigned question = MB_YESNO | MB_ICONEXCLAMATION | MB_TASKMODAL;

} // namespace

// Both print commands share one handler, since it prints the pane it is called on; they differ
// only in their help topic.
DEFINE_RESPONSE_TABLE1(TZentorListPane, TListWindow)
EV_COMMAND_ENABLE(cmd::FileSave, CeFileSave), EV_COMMAND_ENABLE(cmd::FileSaveAs, CeFileSaveAs),
    EV_COMMAND_HELP(cmd::PrintVariables, CmPrintPane, qv::help::PrintVariables),
    EV_COMMAND_HELP(cmd::PrintFunctions, CmPrintPane, qv::help::PrintFunctions), END_RESPONSE_TABLE;

// The cast leaves Hub null for a parent of another kind. The derived constructors rely on this
// when they test Hub before registering themselves.
TZentorListPane::TZentorListPane(TWindow* parent, int id, int menuId, const char* column,
                                 int helpTopic)
    : TListWindow(parent, id, 0, 0, 0, 0), App(TZentorApp::GetZentorApp()),
      Hub(dynamic_cast<TWorksheetHub*>(parent)), MenuBar(menuId), Column(column),
      HelpTopic(helpTopic) {
    // AssignContextMenu gets a bare pointer, so the pane itself owns the popup through
    // ContextMenu. When the menu has no first submenu, no context menu is assigned.
    if (TMenu* popup = MenuBar.GetSubMenu(0)) {
        ContextMenu = std::make_unique<TPopupMenu>(*popup);
        AssignContextMenu(ContextMenu.get());
    }
}

void TZentorListPane::SetupWindow() {
    TListWindow::SetupWindow();
    SetHelpTopic(GetHandle(), HelpTopic);
    InsertColumn(0, TListWindColumn(Column.c_str(), 100));
    if (auto* view = qobject_cast<QTreeWidget*>(GetHandle())) {
        view->setRootIsDecorated(false);
        // A QHeaderView emits sectionClicked only while its sections are clickable, so without
        // this line a click on the heading would not open the manager.
        view->header()->setSectionsClickable(true);
        // The lambda holds a bare this. Qt drops the connection when the context object is
        // destroyed, so that object must not outlive the pane.
        QObject::connect(view->header(), &QHeaderView::sectionClicked, GetSignalContext(),
                         [this](int) { ColumnClicked(); });
    }
}

void TZentorListPane::CmPrintPane() {
    if (TZentorClient* client = App ? App->GetClient() : nullptr)
        client->Print(this);
}

// The result is -1 whether or not a row was inserted, so it cannot serve as a row index. A null
// text inserts nothing.
int TZentorListPane::AddString(const char* text) {
    if (text)
        InsertItem(TListWindItem(text), 0);
    return -1;
}

// A different number of rows refills the whole list; with an equal number the texts are compared
// one by one. Going from "x=1", "y=2" to "x=1", "y=3" sets row 1 alone and then clears the
// selection.
void TZentorListPane::ShowRows(const std::vector<std::string>& rows) {
    const int count = static_cast<int>(rows.size());
    if (count != GetItemCount()) {
        DeleteAllItems();
        for (const std::string& row : rows)
            InsertItem(TListWindItem(row.c_str()));
        ShowWaitingRows();
        return;
    }
    bool changed = false;
    for (int k = 0; k < count; ++k) {
        const std::string& text = rows[static_cast<std::size_t>(k)];
        if (GetItemText(k, 0) != text) {
            SetItemText(k, 0, text.c_str());
            changed = true;
        }
    }
    // An equal count does not prove that the entries are the same: after one is removed and
    // another added, a row may stand for a different entry. Keeping the selection could aim the
    // next command at the wrong one.
    if (changed)
        for (int k : GetSelIndexes())
            SetSel(k, false);
}

int TZentorListPane::GetSelIndex() const {
    std::vector<int> rows = GetSelIndexes();
    return rows.size() == 1 ? rows.front() : -1;
}

Parser* TZentorListPane::GetParser() const {
    return Hub ? Hub->GetParser() : nullptr;
}

void TZentorListPane::Play(const char* wave) const {
    if (App)
        App->PlayWaveFile(nullptr, wave);
}

// The member pointer lets both lists share this sequence: ask, empty the table, tell the math
// editor, refill, play the sound. Without a parser or an application, or on any answer but Yes,
// nothing is changed. A parser can only come from Hub, so the refill callbacks may use Hub without
// testing it.
void TZentorListPane::ClearAll(int questionId, int captionId, void (Parser::*clear)(),
                               const std::function<void()>& refill) {
    Parser* parser = GetParser();
    if (!parser || !App || App->DispMessageBox(nullptr, questionId, captionId, question) != IDYES)
        return;
    (parser->*clear)();
    if (TZentorMathEditorWindow* editor = Hub ? Hub->GetMathEditorWindow() : nullptr)
        editor->DeclarationsChanged();
    refill();
    Play("Delete.wav");
}

void TZentorListPane::InsertIntoEditor(const std::string& text) const {
    if (TEditFile* editor = Hub ? Hub->GetMathEditor() : nullptr)
        editor->Insert(text.c_str());
}

void TZentorListPane::SelectionEnabler(TCommandEnabler& enabler) const {
    enabler.Enable(GetSelIndex() >= 0);
}

// In help mode the pane shows its topic and stops: the base class does not see the focus change,
// and the hub's focused pane stays as it was.
void TZentorListPane::EvSetFocus(HWND lostFocus) {
    if (App && App->InHelpMode()) {
        App->CallContextHelp(HelpTopic);
        return;
    }
    TListWindow::EvSetFocus(lostFocus);
    if (Hub)
        Hub->SetFocusedPane(this);
}

// In help mode the click is used up by the help call and does not reach the list.
void TZentorListPane::EvLButtonDown(unsigned modKeys, const TPoint& point) {
    if (App && App->InHelpMode()) {
        App->CallContextHelp(HelpTopic);
        return;
    }
    TListWindow::EvLButtonDown(modKeys, point);
}

// Keeps the single column as wide as the pane; the width of 100 given in SetupWindow is only a
// start.
void TZentorListPane::EvSize(unsigned sizeType, const TSize& size) {
    TListWindow::EvSize(sizeType, size);
    SetColumnWidth(0, size.width());
}

// The math editor decides whether Save is enabled while a list has the focus. With no editor
// window the enabler is left untouched.
void TZentorListPane::CeFileSave(TCommandEnabler& enabler) {
    if (TZentorMathEditorWindow* editor = Hub ? Hub->GetMathEditorWindow() : nullptr)
        editor->CeFileSave(enabler);
}

void TZentorListPane::CeFileSaveAs(TCommandEnabler& enabler) {
    if (TZentorMathEditorWindow* editor = Hub ? Hub->GetMathEditorWindow() : nullptr)
        editor->CeFileSaveAs(enabler);
}

// Each successful removal moves the later entries up by one, so the number deleted so far is
// subtracted from the row. With rows 2, 4 and 5 selected, the calls get 2, 3 and 3; if the second
// is refused, the third gets 4. This needs the selected rows in ascending order, and a remove that
// returns true only when the entry is gone.
int TZentorListPane::DeleteSelectedRows(const std::function<bool(int, bool)>& remove,
                                        const std::function<void()>& refill) {
    std::vector<int> rows = GetSelIndexes();
    int deleted = 0;
    for (int row : rows)
        if (remove(row - deleted, rows.size() == 1))
            ++deleted;
    // The rows follow the parser whenever anything went.
    if (deleted > 0) {
        refill();
        Play("Delete.wav");
    }
    return deleted;
}

// The variables list.

DEFINE_RESPONSE_TABLE1(TZentorVarListWindow, TZentorListPane)
EV_COMMAND(cmd::DeleteVariable, CmDeleteVariable),
    EV_COMMAND_ENABLE(cmd::DeleteVariable, CeSelection),
    EV_COMMAND_HELP(cmd::ClearAllVariables, CmClearAllVariables, qv::help::ClearAllVariables),
    EV_COMMAND_ENABLE(cmd::ClearAllVariables, CeClearAllVariables),
    EV_COMMAND(cmd::InsertVariable, CmInsertVariable),
    EV_COMMAND_ENABLE(cmd::InsertVariable, CeSelection),
    EV_COMMAND(cmd::VariableManager, CmOpenVariableManager),
    EV_COMMAND_HELP(cmd::ShowIncrementals, CmShowIncrementalVars, qv::help::ShowIncrementals),
    EV_COMMAND_ENABLE(cmd::ShowIncrementals, CeShowIncrementalVars), END_RESPONSE_TABLE;

// The pane registers itself while it is being constructed, before SetupWindow has given it a
// column.
TZentorVarListWindow::TZentorVarListWindow(TWindow* parent, int id)
    : TZentorListPane(parent, id, 1006, "Variables", 19401) {
    if (Hub)
        Hub->SetVarListWindow(this);
}

// The Delete key comes here, and any number of rows may be selected. The list is refilled once at
// the end rather than by each removal, since the remaining row numbers refer to the list as it was
// at the start.
int TZentorVarListWindow::DeleteSelVariables() {
    if (!Hub)
        return 0;
    return DeleteSelectedRows(
        [this](int index, bool ask) { return Hub->DeleteVariable(index, false, ask); },
        [this] { Hub->UpdateVarListWindow(); });
}

// The menu command deletes a single variable: CeSelection disables it unless exactly one row is
// selected.
void TZentorVarListWindow::CmDeleteVariable() {
    if (Hub)
        Hub->DeleteVariable(GetSelIndex(), true, true);
}

void TZentorVarListWindow::CmClearAllVariables() {
    ClearAll(qv::str::SureWantDeleteAllVariables, qv::str::VariablesManager,
             &Parser::delete_all_vars, [this] { Hub->UpdateVarListWindow(); });
}

// The entries are numbered from 0 without gaps, so testing the first one tells whether there is
// anything to clear.
void TZentorVarListWindow::CeClearAllVariables(TCommandEnabler& enabler) {
    Parser* parser = GetParser();
    enabler.Enable(parser && parser->is_variable(0));
}

// This also runs from a click on the heading, when perhaps no row is selected; the manager then
// opens with a null name.
void TZentorVarListWindow::CmOpenVariableManager() {
    Parser* parser = GetParser();
    const int row = GetSelIndex();
    const std::string* name = parser && row >= 0 ? parser->get_var_name(row) : nullptr;
    if (Hub)
        Hub->OpenVariableManager(name ? name->c_str() : nullptr);
}

void TZentorVarListWindow::CmInsertVariable() {
    Parser* parser = GetParser();
    int row = GetSelIndex();
    if (!parser || row < 0)
        return;
    if (const std::string* name = parser->get_var_name(row))
        InsertIntoEditor(*name);
}

// The setting belongs to the application, so it is switched and stored first, even if this
// document's list is not open. With the list open, the new state is then passed to the parser of
// each open document.
void TZentorVarListWindow::CmShowIncrementalVars() {
    Play("QClick.wav");
    if (!App)
        return;
    bool on = !App->GetIncrementalVariables();
    App->SetIncrementalVariables(on);
    App->GetSettings().WriteInt("OPTIONS", "IncrementalVariables", on ? 1 : 0);
    if (!Hub || !Hub->IsVarListWindowOpen())
        return;
    // Every open document shows its variables the new way.
    TZentorClient* client = App->GetClient();
    // A child window that is not a worksheet hub gives a null cast and is passed over; a null
    // client ends the loop at once. The parser's flag is set before its list is refilled, so that
    // the refill can use the new state.
    for (int i = 0; client && i < client->GetComLineCount(); ++i) {
        auto* hub = dynamic_cast<TWorksheetHub*>(client->GetComLineChild(i)->GetComLineWindow());
        if (hub && hub->GetParser()) {
            hub->GetParser()->show_inc_vars = on;
            hub->UpdateVarListWindow();
        }
    }
    Hub->UpdateVarListWindow();
}

void TZentorVarListWindow::CeShowIncrementalVars(TCommandEnabler& enabler) {
    enabler.Enable(true);
    enabler.SetCheck(App && App->GetIncrementalVariables() ? TCommandEnabler::Checked
                                                           : TCommandEnabler::Unchecked);
}

// The base class handles the key first, then Delete removes all selected rows, not just a single
// one.
void TZentorVarListWindow::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
    TZentorListPane::EvKeyDown(key, repeatCount, flags);
    if (key == VK_DELETE)
        DeleteSelVariables();
}

void TZentorVarListWindow::EvLButtonDblClk(unsigned modKeys, const TPoint& point) {
    TZentorListPane::EvLButtonDblClk(modKeys, point);
    // IsDoubleClicking is true only during the hub's call, so code that runs inside it can tell a
    // double click from the menu command or a click on the heading.
    DoubleClick = true;
    if (Hub)
        Hub->CmOpenVariableManager();
    DoubleClick = false;
}

// The functions list.

DEFINE_RESPONSE_TABLE1(TZentorFunListWindow, TZentorListPane)
EV_COMMAND(cmd::DeleteFunction, CmDeleteFunction),
    EV_COMMAND_ENABLE(cmd::DeleteFunction, CeSelection),
    EV_COMMAND_HELP(cmd::ClearAllFunctions, CmClearAllFunctions, qv::help::ClearAllFunctions),
    EV_COMMAND_ENABLE(cmd::ClearAllFunctions, CeClearAllFunctions),
    EV_COMMAND(cmd::InsertFunction, CmInsertFunction),
    EV_COMMAND_ENABLE(cmd::InsertFunction, CeSelection),
    EV_COMMAND_HELP(cmd::FunctionManager, CmOpenFunctionManager, qv::help::FunctionManager),
    EV_COMMAND_HELP(cmd::FunctionSolver, CmOpenFunctionSolver, qv::help::FunctionSolver),
    EV_COMMAND_ENABLE(cmd::FunctionSolver, CeSelection),
    EV_COMMAND_HELP(cmd::CalculusUtility, CmOpenCalculusUtility, qv::help::CalculusUtility),
    EV_COMMAND_HELP(cmd::MathToolsUtility, CmOpenMathToolsUtility, qv::help::MathToolsUtility),
    EV_COMMAND_HELP(cmd::QuickGraphUtility, CmOpenQuickGraphUtility, qv::help::QuickGraphUtility),
    END_RESPONSE_TABLE;

TZentorFunListWindow::TZentorFunListWindow(TWindow* parent, int id)
    : TZentorListPane(parent, id, 1007, "Functions", 19402) {
    if (Hub)
        Hub->SetFunListWindow(this);
}

// The question is asked only when one function is selected; several are deleted without asking, as
// in the variables list.
int TZentorFunListWindow::DeleteSelFunctions() {
    if (!Hub)
        return 0;
    return DeleteSelectedRows(
        [this](int index, bool ask) { return Hub->DeleteFunction(index, false, ask); },
        [this] { Hub->UpdateFunListWindow(); });
}

void TZentorFunListWindow::CmDeleteFunction() {
    if (Hub)
        Hub->DeleteFunction(GetSelIndex(), true, true);
}

void TZentorFunListWindow::CmClearAllFunctions() {
    ClearAll(qv::str::SureWantDeleteAllFunctions, qv::str::FunctionManager,
             &Parser::delete_all_funcs, [this] { Hub->UpdateFunListWindow(); });
}

void TZentorFunListWindow::CeClearAllFunctions(TCommandEnabler& enabler) {
    Parser* parser = GetParser();
    enabler.Enable(parser && parser->is_function(0));
}

// The parser's square_brackets setting decides which of its two name texts is inserted. Nothing is
// inserted unless exactly one row is selected.
void TZentorFunListWindow::CmInsertFunction() {
    Parser* parser = GetParser();
    int row = GetSelIndex();
    if (!parser || row < 0)
        return;
    const std::string* name =
        parser->square_brackets ? parser->get_func_name(row) : parser->get_func_name_ex(row);
    if (name)
        InsertIntoEditor(*name);
}

void TZentorFunListWindow::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
    TZentorListPane::EvKeyDown(key, repeatCount, flags);
    if (key == VK_DELETE)
        DeleteSelFunctions();
}

void TZentorFunListWindow::EvLButtonDblClk(unsigned modKeys, const TPoint& point) {
    TZentorListPane::EvLButtonDblClk(modKeys, point);
    DoubleClick = true;
    if (Hub)
        Hub->CmOpenFunctionManager();
    DoubleClick = false;
}

// The row is checked against the parser before its name is read. The result points into a string
// the parser handed out, so it should be used at once and not kept across a change of the function
// table.
const char* TZentorFunListWindow::SelectedFunctionName() const {
    Parser* parser = GetParser();
    const int row = GetSelIndex();
    const std::string* name =
        parser && row >= 0 && parser->is_function(row) ? parser->get_func_name(row) : nullptr;
    return name ? name->c_str() : nullptr;
}

void TZentorFunListWindow::CmOpenFunctionManager() {
    if (Hub)
        Hub->OpenFunctionManager(SelectedFunctionName());
}

// Like the other two utilities and the function manager, this command has no enabler tied to the
// selection. Without a single selected row it opens the utility with a null function name.
void TZentorFunListWindow::CmOpenCalculusUtility() {
    Play("QClick.wav");
    if (Hub)
        Hub->OpenCalculusUtility(SelectedFunctionName(), -1);
}

void TZentorFunListWindow::CmOpenMathToolsUtility() {
    Play("QClick.wav");
    if (Hub)
        Hub->OpenMathToolsUtility(SelectedFunctionName(), -1);
}

void TZentorFunListWindow::CmOpenQuickGraphUtility() {
    Play("QClick.wav");
    if (Hub)
        Hub->OpenQuickGraphUtility(SelectedFunctionName(), -1);
}

void TZentorFunListWindow::CmOpenFunctionSolver() {
    Play("QClick.wav");
    OpenFunctionSolver(GetSelIndex());
}

// Without an open solver window a new one is opened. An open one is set up again only for a
// different index, so choosing the same function twice keeps the values already entered. An index
// of -1, or one with no text in the parser, changes nothing.
void TZentorFunListWindow::OpenFunctionSolver(int index) {
    Parser* parser = GetParser();
    const std::string* text = parser && index >= 0 ? parser->get_func_name_value(index) : nullptr;
    if (!Hub || !text)
        return;
    // The description is passed as an empty text, not as null: ConfigureDialog keeps the stored
    // text on null, which would leave the previous function's description on show.
    TFunctionSolverDialog* solver = Hub->GetFunctionSolver();
    if (!solver || !solver->IsWindow())
        Hub->OpenFunctionSolver(text->c_str(), "");
    else if (index != SolverFunctionIndex)
        solver->ConfigureDialog(text->c_str(), "");
    // Remembered after opening as well as after switching, so the next click on the same row
    // leaves the solver alone.
    SolverFunctionIndex = index;
}

// A click only redirects a solver that is already open; opening one takes the menu command. The
// base class runs first so that GetSelIndex sees the row just clicked. When the click leaves
// several rows selected, the index is -1 and the solver keeps its function.
void TZentorFunListWindow::EvLButtonDown(unsigned modKeys, const TPoint& point) {
    TZentorListPane::EvLButtonDown(modKeys, point);
    const int row = GetSelIndex();
    if (row >= 0 && Hub && Hub->GetFunctionSolver() && Hub->GetFunctionSolver()->IsWindow())
        OpenFunctionSolver(row);
}
