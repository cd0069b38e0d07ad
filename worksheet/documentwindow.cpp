/*
 * Arranges the document's splitter panes and turns the parser's variables and functions into list
 * rows. The editor object comes first in nearly everything: it holds the parser, so declarations
 * can be neither read nor changed until it has been made. Opening a main pane closes the other
 * one, and the lists leave with it and return through flags that remember where they stood. A
 * change to a variable or function runs through the parser, then the editor is told, then the list
 * is refilled. Questions to the user let other commands run in between, so whatever was looked up
 * before one is looked up again after it.
 */
#include "worksheet/documentwindow.h"

#include "engine/parser.h"
#include "resources/commandids.h"
#include "resources/helptopicids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "worksheet/documentgraphs.h"
#include "worksheet/listpanes.h"
#include "worksheet/matheditor.h"
#include "worksheet/utilitysheet.h"
#include "worksheet/worksheetframe.h"

#include <algorithm>
#include <functional>

namespace cmd = qv::cmd;

// Some commands share an enabler: CeActiveGraph serves saving and copying, CeGraphWindowOpen
// serves printing and the three orientation and perspective commands.
DEFINE_RESPONSE_TABLE1(TZentorComLineWindow, TDocumentHub)
EV_COMMAND_HELP(cmd::VariablesList, CmOpenVarListWindow, qv::help::VariablesList),
    EV_COMMAND_ENABLE(cmd::VariablesList, CeOpenVarListWindow),
    EV_COMMAND_HELP(cmd::FunctionsList, CmOpenFunListWindow, qv::help::FunctionsList),
    EV_COMMAND_ENABLE(cmd::FunctionsList, CeOpenFunListWindow),
    EV_COMMAND_HELP(cmd::ListsToTheRight, CmMoveListWindowsRight, qv::help::ListsToTheRight),
    EV_COMMAND_ENABLE(cmd::ListsToTheRight, CeMoveListWindowsRight),
    EV_COMMAND_HELP(cmd::ListsToTheTop, CmMoveListWindowsTop, qv::help::ListsToTheTop),
    EV_COMMAND_ENABLE(cmd::ListsToTheTop, CeMoveListWindowsTop),
    EV_COMMAND_HELP(cmd::ShowMathWindow, CmShowMathWindow, qv::help::ShowMathWindow),
    EV_COMMAND_ENABLE(cmd::ShowMathWindow, CeShowMathWindow),
    EV_COMMAND_HELP(cmd::ShowGraphWindow, CmShowGraphWindow, qv::help::ShowGraphWindow),
    EV_COMMAND_ENABLE(cmd::ShowGraphWindow, CeShowGraphWindow),
    EV_COMMAND_HELP(cmd::OpenGraphFile, CmOpenGraphFile, qv::help::OpenGraphFile),
    EV_COMMAND_HELP(cmd::RemoveAllPointLabels, CmRemoveAllTextObjects,
                    qv::help::RemoveAllPointLabels),
    EV_COMMAND_ENABLE(cmd::RemoveAllPointLabels, CeRemoveAllTextObjects),
    EV_COMMAND_HELP(cmd::SaveGraphFile, CmSaveGraphFile, qv::help::SaveGraphFile),
    EV_COMMAND_ENABLE(cmd::SaveGraphFile, CeActiveGraph),
    EV_COMMAND_HELP(cmd::CopyGraph, CmCopyGraphFile, qv::help::CopyGraph),
    EV_COMMAND_ENABLE(cmd::CopyGraph, CeActiveGraph),
    EV_COMMAND_HELP(cmd::GraphSetup, CmGraphFunctionsSetup, qv::help::GraphSetup),
    EV_COMMAND_ENABLE(cmd::GraphSetup, CeGraphFunctionsSetup),
    EV_COMMAND_HELP(cmd::PointLabels, CmPointLabels, qv::help::PointLabels),
    EV_COMMAND_ENABLE(cmd::PointLabels, CePointLabels),
    EV_COMMAND_HELP(cmd::PrintGraph, CmPrintGraph, qv::help::PrintGraph),
    EV_COMMAND_ENABLE(cmd::PrintGraph, CeGraphWindowOpen),
    EV_COMMAND(cmd::SetDefaultOrientation, CmSetDefaultOrientation),
    EV_COMMAND_ENABLE(cmd::SetDefaultOrientation, CeGraphWindowOpen),
    EV_COMMAND(cmd::SaveAsDefaultOrientation, CmSaveAsDefaultOrientation),
    EV_COMMAND_ENABLE(cmd::SaveAsDefaultOrientation, CeGraphWindowOpen),
    EV_COMMAND(cmd::Set2DPerspective, CmSet2DPerspective),
    EV_COMMAND_ENABLE(cmd::Set2DPerspective, CeGraphWindowOpen),
    EV_COMMAND(cmd::XAxisLogarithmic, CmSetXAxisLogarithmic),
    EV_COMMAND_ENABLE(cmd::XAxisLogarithmic, CeSetXAxisLogarithmic),
    EV_COMMAND(cmd::YAxisLogarithmic, CmSetYAxisLogarithmic),
    EV_COMMAND_ENABLE(cmd::YAxisLogarithmic, CeSetYAxisLogarithmic),
    EV_COMMAND(cmd::ShowGridLines, CmShowGridLines),
    EV_COMMAND_ENABLE(cmd::ShowGridLines, CeShowGridLines), END_RESPONSE_TABLE;

namespace {

// Probes 0, 1, 2 and so on until an index is refused, so it relies on numbering without gaps:
// entries at 0, 1 and 2 give 3, and none at all gives 0.
int countOf(const std::function<bool(int)>& exists) {
    int count = 0;
    while (exists(count))
        ++count;
    return count;
}

} // namespace

// No pane is made here, so GetParser answers null until CmOpenMathEditorWindow has run. A null
// file name is kept as an empty string, which GetDocumentFileName turns back into null.
TZentorComLineWindow::TZentorComLineWindow(TWindow* parent, const char* title, int splitterWidth,
                                           const char* fileName, TModule*)
    : TWorksheetHub(parent, title, splitterWidth), App(TZentorApp::GetZentorApp()),
      FileName(fileName ? fileName : ""),
      TempGraph(std::make_unique<GraphData>("Temporary Graph Name")) {
    SetSplitterCushion(20);
    // The flags cover both directions: the file must exist when one is opened, and replacing one
    // is asked about when one is saved.
    GraphFileData = TOpenSaveDialog::TData(
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
            OFN_OVERWRITEPROMPT,
        "Graph Files(*.g2d)|*.g2d|Graph Files(*.g3d)|*.g3d|All Files (*.*)|*.*|");
}

TZentorComLineWindow::~TZentorComLineWindow() {
    // Done here and not left to a base destructor, where virtual calls would no longer reach this
    // class's overrides.
    Destroy();
    // A sheet's destructor reports back and clears its slot, so the array must still be alive at
    // this point. An empty slot deletes null, which does nothing.
    for (TUtilitySlot& slot : Utilities)
        delete slot.Sheet;
    // The panes go while the document window is whole: the editor first.
    for (TWindow* pane :
         {static_cast<TWindow*>(MathEditorWindow), static_cast<TWindow*>(VarListWindow),
          static_cast<TWindow*>(FunListWindow), GraphPane()}) {
        // The loop runs over copies of the four pointers, taken before the first delete; a pane
        // that was never opened is null.
        if (pane) {
            pane->Destroy();
            delete pane;
        }
    }
}

TGraphWindow* TZentorComLineWindow::GetGraphWindow() const {
    return GraphWindow ? GraphWindow->AsGraphWindow() : nullptr;
}

TWindow* TZentorComLineWindow::GraphPane() const {
    return GraphWindow ? GraphWindow->AsPane() : nullptr;
}

// Null when there is no child frame or it is of another type; ensureWindow then leaves out the
// font.
TZentorComLineChild* TZentorComLineWindow::GetFrame() const {
    return dynamic_cast<TZentorComLineChild*>(GetComLineChild());
}

// The parser belongs to the editor object and not to its window, so it can still be reached while
// the graph window has the editor's place.
Parser* TZentorComLineWindow::GetParser() const {
    return MathEditorWindow ? &MathEditorWindow->GetParser() : nullptr;
}

// All three tests are needed: the object outlives its closed pane, and ensureWindow makes a window
// before the splitter has placed it.
bool TZentorComLineWindow::IsMathEditorOpen() const {
    return MathEditorWindow && MathEditorWindow->IsWindow() && HasPane(MathEditorWindow);
}

bool TZentorComLineWindow::IsVarListWindowOpen() const {
    return VarListWindow && VarListWindow->IsWindow() && HasPane(VarListWindow);
}

bool TZentorComLineWindow::IsFunListWindowOpen() const {
    return FunListWindow && FunListWindow->IsWindow() && HasPane(FunListWindow);
}

void TZentorComLineWindow::PlayClick(const char* wave) const {
    if (App)
        App->PlayWaveFile(nullptr, wave);
}

// At least 1, because OpenListPane divides by it.
int TZentorComLineWindow::Width() const {
    return std::max(GetWindowRect().width(), 1);
}

int TZentorComLineWindow::Height() const {
    return std::max(GetWindowRect().height(), 1);
}

// The pane that a list is placed beside. With neither the editor nor the graph window open it is
// null, and OpenListPane then places nothing.
TWindow* TZentorComLineWindow::MainPane() const {
    if (IsMathEditorOpen())
        return MathEditorWindow;
    if (IsGraphWindowOpen())
        return GraphPane();
    return nullptr;
}

// The panes.

namespace {

// Makes the pane's window when it has none, hidden until the splitter places it, in the
// document's font.
void ensureWindow(TWindow& pane, TZentorComLineChild* frame) {
    if (pane.IsWindow())
        return;
    pane.Attr.Style &= ~WS_VISIBLE;
    pane.Create();
    if (frame)
        frame->ApplyFont(pane);
}

} // namespace

// Makes the editor object, then its window, clears the graph window away, puts the editor into the
// splitter and last brings back its lists. Called with the editor already open, it only shows it,
// restores missing lists and sets cursor and focus.
void TZentorComLineWindow::CmOpenMathEditorWindow() {
    if (!MathEditorWindow) {
        // The editor registers itself through SetMathEditorWindow while it is made, so the member
        // is set from here on and the local pointer serves just for the title.
        auto* editor = new TZentorMathEditorWindow(this, 0, nullptr, 0, 0, Width(), Height(),
                                                   GetDocumentFileName());
        editor->SetTitleString(PendingTitle.empty() ? nullptr : PendingTitle.c_str());
    }
    if (!MathEditorWindow->IsWindow()) {
        ensureWindow(*MathEditorWindow, GetFrame());
        // A document whose file was not read whole is closed by its opener.
        if (MathEditorWindow->IsPartial())
            return;
        if (GetComLineChild())
            GetComLineChild()->SetCaption(MathEditorWindow->GetWindowCaption());
    }
    // The lists leave before the pane they stand beside. Closing them this way does not touch
    // VarListInGraph and FunListInGraph, which still tell that they stood there.
    if (IsGraphWindowOpen()) {
        CmCloseVariablesWindow();
        CmCloseFunctionsWindow();
        CmCloseGraphWindow();
    }
    if (!HasPane(MathEditorWindow))
        SplitPane(MathEditorWindow, nullptr, psNone, 0.5f);
    MathEditorWindow->Show(SW_SHOW);
    // CmOpenVariablesWindow is a toggle: for a list already open it would close it and clear
    // VarListInMath, hence the last test. The same holds for the functions list.
    if (VarListWindow && VarListInMath && !IsVarListWindowOpen())
        CmOpenVariablesWindow();
    if (FunListWindow && FunListInMath && !IsFunListWindowOpen())
        CmOpenFunctionsWindow();
    MathEditorWindow->ResetCursorPos();
    MathEditorWindow->SetFocus();
}

void TZentorComLineWindow::CmCloseMathEditorWindow() {
    if (!IsMathEditorOpen())
        return;
    // The lists leave with the main pane; each remembers that it was shown beside it.
    if (IsVarListWindowOpen())
        CmCloseVariablesWindow();
    if (IsFunListWindowOpen())
        CmCloseFunctionsWindow();
    // The editor is told before RemovePane, which ends its window.
    MathEditorWindow->SetPaneClosing();
    RemovePane(MathEditorWindow);
}

// An editor already shown just comes to the front; otherwise the graph window gives way to it,
// unless a graph is being built.
void TZentorComLineWindow::CmShowMathWindow() {
    if (IsMathEditorOpen()) {
        MathEditorWindow->BringWindowToTop();
        MathEditorWindow->SetFocus();
        return;
    }
    // Switching would close the graph window in the middle of its build, so the command stops here
    // with a message, or silently when there is no application object.
    if (IsGraphBuilding()) {
        if (App)
            App->DispMessageBox(nullptr, qv::str::CurrentlyBuildingGraphMust, qv::str::GraphWindow,
                                MB_TASKMODAL | MB_ICONQUESTION);
        return;
    }
    PlayClick("Click.wav");
    // Kept so that the sheet can come back with the graph window. It has to be asked before the
    // next call, which closes the graph window.
    ReopenGraphSetup = CmCloseGraphFunctionsSetup();
    CmOpenMathEditorWindow();
    if (std::string caption = MathEditorWindow->GetWindowCaption(); !caption.empty())
        ShowCaption(caption);
    // SW_SHOWNA shows the calculator without activating it, so that it does not draw the focus
    // away from the editor.
    if (TZentorClient* client = App ? App->GetClient() : nullptr)
        if (TWindow* calculator = client->GetCalculator(); calculator && calculator->IsWindow())
            calculator->Show(SW_SHOWNA);
    MathEditorWindow->SetFocus();
}

// Enabled in every state, since CmShowMathWindow deals with each of them itself; the check mark
// tells whether the editor is shown.
void TZentorComLineWindow::CeShowMathWindow(TCommandEnabler& enabler) {
    enabler.Enable(true);
    enabler.SetCheck(IsMathEditorOpen() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TZentorComLineWindow::CmOpenVarListWindow() {
    PlayClick("Click.wav");
    CmOpenVariablesWindow();
}

// The command is offered only beside the editor, although OpenListPane can also place a list
// beside the graph window.
void TZentorComLineWindow::CeOpenVarListWindow(TCommandEnabler& enabler) {
    enabler.Enable(IsMathEditorOpen());
    enabler.SetCheck(IsVarListWindowOpen() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TZentorComLineWindow::CmOpenFunListWindow() {
    PlayClick("Click.wav");
    CmOpenFunctionsWindow();
}

void TZentorComLineWindow::CeOpenFunListWindow(TCommandEnabler& enabler) {
    enabler.Enable(IsMathEditorOpen());
    enabler.SetCheck(IsFunListWindowOpen() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

TZentorListPane* TZentorComLineWindow::ListPane(bool variables) const {
    return variables ? static_cast<TZentorListPane*>(VarListWindow) : FunListWindow;
}

bool TZentorComLineWindow::IsListOpen(bool variables) const {
    return variables ? IsVarListWindowOpen() : IsFunListWindowOpen();
}

// A toggle: an open list is closed and forgotten. A closed one is made if need be, given a window,
// placed beside the other list or else beside the main pane, and refilled.
void TZentorComLineWindow::OpenListPane(bool variables) {
    // The list remembers whether it is shown beside the editor or beside the graph window.
    bool& inMath = variables ? VarListInMath : FunListInMath;
    bool& inGraph = variables ? VarListInGraph : FunListInGraph;
    // Writes the flag that belongs to the main pane now shown; with neither shown, both flags keep
    // their values.
    auto remember = [&](bool shown) {
        if (IsMathEditorOpen())
            inMath = shown;
        else if (IsGraphWindowOpen())
            inGraph = shown;
    };
    if (IsListOpen(variables)) {
        // Cleared here and not in CloseListPane, so that a list which leaves together with its
        // main pane is still remembered, and only one closed through this toggle is forgotten. It
        // comes before the closing, while the main pane's state is unchanged.
        remember(false);
        CloseListPane(variables);
        // CloseListPane may have given the focus to the editor; a functions list that is still
        // open takes it instead.
        if (variables && IsListOpen(false))
            FunListWindow->SetFocus();
        return;
    }
    // Noted before the list is made, because a new list has no earlier width to return to.
    bool isNew = ListPane(variables) == nullptr;
    // The new list registers itself with this hub, which is why the pointer is dropped here and
    // ListPane finds it below. The destructor deletes it.
    if (isNew) {
        if (variables)
            new TZentorVarListWindow(this);
        else
            new TZentorFunListWindow(this);
    }
    TZentorListPane* list = ListPane(variables);
    ensureWindow(*list, GetFrame());
    if (IsListOpen(!variables)) {
        // The variables list stands above (or left of) the functions list.
        TZentorListPane* other = ListPane(!variables);
        // SplitPane puts its second window after the first. The functions list therefore lands in
        // the right place at once, while a variables list opened later has to change places with
        // it.
        SplitPane(other, list, ListWindowsPos == 1 ? psHorizontal : psVertical, 0.5f);
        if (variables)
            SwapPanes(other, list);
        remember(true);
    } else if (TWindow* main = MainPane()) {
        // Beside the main pane, as wide (or, at the top, as high) as it was last time.
        int width = variables ? VarListWidth : FunListWidth;
        // A list made just now, or one with no width recorded, gets a quarter of the space
        // instead.
        bool stored = !isNew && width > 0;
        if (ListWindowsPos == 1) {
            // The ratio is the main pane's share. In a window 1000 wide, a list that was 300 wide
            // leaves (1000 - 300) / 1000 = 0.7 to the main pane. If the window has shrunk to 250
            // since, the result is -0.2 and the clamp makes it 0.05.
            float keep = stored ? float(Width() - width) / float(Width()) : 0.75f;
            SplitPane(main, list, psVertical, std::clamp(keep, 0.05f, 0.95f));
        } else {
            float share = stored ? float(width) / float(Width()) : 0.25f;
            SplitPane(main, list, psHorizontal, std::clamp(share, 0.05f, 0.95f));
            SwapPanes(main, list);
        }
        remember(true);
    }
    // Exactly one argument is true, so the other list keeps its rows.
    RefillLists(variables, !variables);
    list->SetFocus();
}

void TZentorComLineWindow::CloseListPane(bool variables) {
    if (!IsListOpen(variables))
        return;
    // The width has to be read while the window still exists, since RemovePane ends it. The object
    // stays and is used again at the next opening.
    TZentorListPane* list = ListPane(variables);
    (variables ? VarListWidth : FunListWidth) = list->GetWindowRect().width();
    RemovePane(list);
    if (IsMathEditorOpen())
        MathEditorWindow->SetFocus();
}

// Toggles the list as the menu command does, but without the click.
void TZentorComLineWindow::CmOpenVariablesWindow() {
    OpenListPane(true);
}

void TZentorComLineWindow::CmCloseVariablesWindow() {
    CloseListPane(true);
}

void TZentorComLineWindow::CmOpenFunctionsWindow() {
    OpenListPane(false);
}

void TZentorComLineWindow::CmCloseFunctionsWindow() {
    CloseListPane(false);
}

// Expects both lists to be out of the splitter, as MoveLists leaves them.
void TZentorComLineWindow::PlaceLists(bool varsOpen, bool funsOpen) {
    if (!IsMathEditorOpen())
        return;
    if (!varsOpen && !funsOpen)
        return;
    if (varsOpen)
        ensureWindow(*VarListWindow, GetFrame());
    if (funsOpen)
        ensureWindow(*FunListWindow, GetFrame());
    // The window that stands next to the editor. It is the variables list whenever that is open,
    // so the functions list can always be split off after it and the two need no swap.
    TWindow* first = varsOpen ? static_cast<TWindow*>(VarListWindow) : FunListWindow;
    if (ListWindowsPos == 1) {
        // In a window 1000 wide the editor keeps about 750, and the lists share a column of about
        // 250, each with half its height.
        SplitPane(MathEditorWindow, first, psVertical, 0.75f);
        if (varsOpen && funsOpen)
            SplitPane(VarListWindow, FunListWindow, psHorizontal, 0.5f);
    } else {
        // The 0.25 is the share of the upper place. The split first leaves the editor there, and
        // the swap hands that place to the list.
        SplitPane(MathEditorWindow, first, psHorizontal, 0.25f);
        SwapPanes(MathEditorWindow, first);
        if (varsOpen && funsOpen)
            SplitPane(VarListWindow, FunListWindow, psVertical, 0.5f);
    }
    RefillLists(varsOpen, funsOpen);
}

// Probing entry 0 is enough to learn whether there is anything to list; when nothing is defined,
// the pane is not touched.
void TZentorComLineWindow::RefillLists(bool vars, bool funs) {
    Parser* parser = GetParser();
    if (!parser)
        return;
    if (vars && parser->is_variable(0))
        UpdateVarListWindow();
    if (funs && parser->is_function(0))
        UpdateFunListWindow();
}

void TZentorComLineWindow::MoveLists(int position) {
    PlayClick("QClick.wav");
    if (ListWindowsPos == position)
        return;
    // Both states are read before either list is removed, and the position changes before
    // PlaceLists, which reads it. RemovePane is called directly, so the widths kept by
    // CloseListPane stay as they were and the lists return with fixed shares.
    bool vars = IsVarListWindowOpen(), funs = IsFunListWindowOpen();
    if (vars)
        RemovePane(VarListWindow);
    if (funs)
        RemovePane(FunListWindow);
    ListWindowsPos = position;
    PlaceLists(vars, funs);
}

void TZentorComLineWindow::MoveListsEnabler(TCommandEnabler& enabler, int position) const {
    enabler.Enable(IsMathEditorOpen());
    enabler.SetCheck(ListWindowsPos == position ? TCommandEnabler::Checked
                                                : TCommandEnabler::Unchecked);
}

void TZentorComLineWindow::CmMoveListWindowsRight() {
    MoveLists(1);
}

void TZentorComLineWindow::CeMoveListWindowsRight(TCommandEnabler& enabler) {
    MoveListsEnabler(enabler, 1);
}

void TZentorComLineWindow::CmMoveListWindowsTop() {
    MoveLists(0);
}

void TZentorComLineWindow::CeMoveListWindowsTop(TCommandEnabler& enabler) {
    MoveListsEnabler(enabler, 0);
}

// The lists' rows.

int TZentorComLineWindow::UpdateVarListWindow() {
    // Without a list window the answer is 0 whatever the parser holds, so 0 does not mean that no
    // variable is defined.
    if (!VarListWindow || !VarListWindow->IsWindow())
        return 0;
    Parser* parser = GetParser();
    int count = parser ? countOf([parser](int k) { return parser->is_variable(k); }) : 0;
    std::vector<std::string> rows;
    // An entry for which the parser gives no text makes no row, yet it counts in the value
    // returned.
    for (int k = 0; k < count; ++k)
        if (const std::string* text = parser->get_var_str(k, -1, false))
            rows.push_back(*text);
    VarListWindow->ShowRows(rows);
    return count;
}

void TZentorComLineWindow::UpdateFunListWindow() {
    if (!FunListWindow || !FunListWindow->IsWindow())
        return;
    Parser* parser = GetParser();
    // Without a parser the count is 0 and the list is handed no rows.
    int count = parser ? countOf([parser](int k) { return parser->is_function(k); }) : 0;
    std::vector<std::string> rows;
    for (int k = 0; k < count; ++k)
        if (const std::string* text = parser->get_func_str(k))
            rows.push_back(*text);
    FunListWindow->ShowRows(rows);
}

// Variables and functions.

bool TZentorComLineWindow::AddEditVariable(const std::string& name, const std::string& value) {
    Parser* parser = GetParser();
    if (!parser)
        return false;
    // The parser gets the text as one expression: name a and value 5 become a=5. With an empty
    // value the name is evaluated by itself.
    parser->eval_exp(value.empty() ? name : name + "=" + value, false, true, false);
    // This flag alone decides success: unless it is set, the editor and the list are not touched.
    if (!parser->var_changed)
        return false;
    // The editor cannot be null here, because the parser came from it.
    MathEditorWindow->DeclarationsChanged();
    UpdateVarListWindow();
    PlayClick("Add.wav");
    return true;
}

bool TZentorComLineWindow::AddEditFunction(const std::string& fullName, const std::string& body) {
    Parser* parser = GetParser();
    if (!parser)
        return false;
    // Full name f(x) and body x^2 become f(x)=x^2; with an empty body the full name goes in alone.
    parser->eval_exp(body.empty() ? fullName : fullName + "=" + body, false, true, false);
    if (!parser->func_changed)
        return false;
    // A true answer is folded into var_changed, so that the test below refills the variables list
    // whether the change came from the expression or from the editor's work on the declarations.
    if (MathEditorWindow->DeclarationsChanged())
        parser->var_changed = true;
    UpdateFunListWindow();
    if (parser->var_changed) {
        UpdateVarListWindow();
        PlayClick("Add.wav");
    }
    return true;
}

// Without an application nobody can be asked and the answer counts as No, so a deletion that needs
// consent does not go ahead.
bool TZentorComLineWindow::AskYes(const std::string& text, int captionId, unsigned icon) const {
    return App && App->DispMessageBox(nullptr, text.c_str(), captionId, MB_YESNO | icon) == IDYES;
}

namespace {

// The first user function whose body names the variable (and that has no parameter of
// that name), or null.
const std::string* functionUsing(Parser& parser, const std::string& variable) {
    for (int k = 0; parser.is_function(k); ++k) {
        bool parameter = false;
        // Called with true the parser starts at the function's first parameter, with false it goes
        // on to the next, until a null or empty name ends the walk. A parameter hides the variable
        // of the same name: f(a)=a+b does not count as using a, but does count as using b.
        for (auto name = parser.get_func_variable(k, true); name && !name->empty();
             name = parser.get_func_variable(k, false))
            parameter = parameter || *name == variable;
        const std::string* body = parser.get_func_value(k);
        if (!parameter && body && parser.find_token(*body, variable))
            return parser.get_func_name(k);
    }
    return nullptr;
}

// Each part replaces the first %s still left, so "%s is used by %s" with x and f becomes "x is
// used by f". A part that finds no %s is dropped, and a string that cannot be loaded gives an
// empty text.
std::string filled(int textId, const std::string& first, const std::string& second = {}) {
    const char* format = qv::res::LoadString(textId);
    std::string text = format ? format : "";
    for (const std::string* part : {&first, &second})
        if (std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, *part);
    return text;
}

// A running graph or tool holds what it locked while it lets commands run: a locked
// variable or function is not deleted, with a notice that names it.
bool refusedAsLocked(TZentorApp* app, bool locked, int textId, const std::string& name,
                     int captionId) {
    // The notice needs the application, but the refusal does not: the result is the lock state
    // either way.
    if (locked && app)
        app->DispMessageBox(nullptr, filled(textId, name).c_str(), captionId,
                            MB_OK | MB_ICONEXCLAMATION);
    return locked;
}

} // namespace

// With `ask` false only the plain question is skipped. With `update` false the list's rows and the
// sound are left to the caller. False is returned whenever the variable was not deleted by this
// call.
bool TZentorComLineWindow::DeleteVariable(int index, bool update, bool ask) {
    Parser* parser = GetParser();
    if (!parser || index < 0 || !parser->is_variable(index))
        return false;
    // A copy and not the parser's own string, because it must outlast the question, during which
    // the variable itself may go.
    std::string name = *parser->get_var_name(index);
    // Run before the question and again after it, asking the parser afresh each time.
    auto refuseLocked = [&] {
        return refusedAsLocked(App, parser->is_var_locked(name), qv::str::VariableLockedNotDeleted,
                               name, qv::str::VariablesManager);
    };
    if (refuseLocked())
        return false;
    if (const std::string* user = functionUsing(*parser, name)) {
        // A variable that a function uses is always asked about.
        if (!AskYes(filled(qv::str::VariableUsedFunctionBody, name, *user),
                    qv::str::VariablesManager, MB_ICONQUESTION))
            return false;
    } else if (ask && !AskYes(filled(qv::str::SureDeleteVariable, name), qv::str::VariablesManager,
                              MB_ICONQUESTION)) {
        return false;
    }
    // The question let other commands run: they may have moved, deleted or locked it.
    const int now = parser->find_variable(name);
    // The index from before the question may now mean another entry: if the variable was at 2 and
    // the one at 0 was deleted meanwhile, it is now at 1. A negative result means that it is gone.
    if (now < 0 || refuseLocked() || !parser->delete_variable(now))
        return false;
    MathEditorWindow->DeclarationsChanged();
    if (update) {
        UpdateVarListWindow();
        PlayClick("Delete.wav");
    }
    return true;
}

// Follows the same course as DeleteVariable, but here it is use in a graph, not in a function's
// body, that forces the question.
bool TZentorComLineWindow::DeleteFunction(int index, bool update, bool ask) {
    Parser* parser = GetParser();
    if (!parser || index < 0 || !parser->is_function(index))
        return false;
    // Copied for the same reason as in DeleteVariable: the name is what finds the function again
    // afterwards.
    const std::string name = *parser->get_func_name(index);
    auto refuseLocked = [&] {
        return refusedAsLocked(App, parser->is_func_locked(name), qv::str::FunctionLockedNotDeleted,
                               name, qv::str::FunctionManager);
    };
    if (refuseLocked())
        return false;
    // A function that a graph draws is always asked about.
    if (FunUsedInGraph(name.c_str())) {
        if (!AskYes(filled(qv::str::FunctionRequiredOneMore, name), qv::str::FunctionManager,
                    MB_ICONEXCLAMATION))
            return false;
    } else if (ask && !AskYes(filled(qv::str::SureDeleteFunction, name), qv::str::FunctionManager,
                              MB_ICONEXCLAMATION)) {
        return false;
    }
    // The question let other commands run: they may have moved, deleted or locked it.
    const int now = parser->find_function(name);
    // The tests run in this order so that the lock is asked about only for a function that still
    // exists, and nothing is deleted by a negative index.
    if (now < 0 || refuseLocked() || !parser->delete_function(now))
        return false;
    MathEditorWindow->DeclarationsChanged();
    if (update) {
        UpdateFunListWindow();
        PlayClick("Delete.wav");
    }
    return true;
}

// Covers the document's own flags; the editor's state is not changed here.
void TZentorComLineWindow::ClearChangeFlags() {
    SetupChanged = false;
    GraphsChanged = false;
    TextChanged = false;
    DocumentModified = false;
}

// The document as the shell reaches it.

TEditFile* TZentorComLineWindow::GetMathEditor() const {
    // Null while the graph window is shown, although the editor object still exists. The file
    // name, title and save calls below go by the object instead, and so work in both views.
    return IsMathEditorOpen() ? MathEditorWindow : nullptr;
}

std::string TZentorComLineWindow::GetFileName() const {
    // The editor keeps the file's name while the graph window has taken its pane.
    const char* name = MathEditorWindow ? MathEditorWindow->GetFileName() : nullptr;
    return name ? name : "";
}

bool TZentorComLineWindow::IsLoading() const {
    return MathEditorWindow && MathEditorWindow->IsLoading();
}

bool TZentorComLineWindow::IsPartial() const {
    return MathEditorWindow && MathEditorWindow->IsPartial();
}

// Kept here as well, because an editor that is not made yet takes its title from PendingTitle when
// it first opens.
void TZentorComLineWindow::SetTitleString(const char* title) {
    PendingTitle = title ? title : "";
    if (MathEditorWindow)
        MathEditorWindow->SetTitleString(title);
}

// Clears the name in both places: FileName, which an editor made later would be given to open, and
// the name held by the present editor. The caption is fetched last, after name and title have
// changed.
void TZentorComLineWindow::DetachFromFile(const char* title) {
    FileName.clear();
    SetTitleString(title);
    if (!MathEditorWindow)
        return;
    MathEditorWindow->SetFileName(nullptr);
    if (GetComLineChild())
        GetComLineChild()->SetCaption(MathEditorWindow->GetWindowCaption());
}

std::string TZentorComLineWindow::GetTitleString() const {
    return MathEditorWindow ? MathEditorWindow->GetTitleString() : PendingTitle;
}

void TZentorComLineWindow::CmFileSave() {
    if (MathEditorWindow)
        MathEditorWindow->FileSave();
}

void TZentorComLineWindow::CmFileSaveAs() {
    if (MathEditorWindow)
        MathEditorWindow->SaveAs();
}

void TZentorComLineWindow::CeFileSave(TCommandEnabler& enabler) {
    if (MathEditorWindow)
        MathEditorWindow->CeFileSave(enabler);
    else
        enabler.Enable(false);
}

// Does nothing unless the editor is shown, even if its object exists.
void TZentorComLineWindow::ProcessComLine(bool newLine, bool reportEmpty, bool inPlace) {
    if (IsMathEditorOpen())
        MathEditorWindow->ProcessComLine(newLine, reportEmpty, inPlace);
}

void TZentorComLineWindow::ExecuteMEMLAST() {
    if (IsMathEditorOpen())
        MathEditorWindow->ExecuteMEMLAST();
}

bool TZentorComLineWindow::GetFractionDisplay() const {
    return MathEditorWindow && MathEditorWindow->GetFractionDisplay();
}

// Unlike the title, the setting is not kept for later: without an editor it is dropped.
void TZentorComLineWindow::SetFractionDisplay(bool on) {
    if (MathEditorWindow)
        MathEditorWindow->SetFractionDisplay(on);
}

// An empty result, rather than default values, tells the caller that there is no parser yet. What
// is returned is a copy, so changing it does not reach the parser.
std::optional<TParserOptions> TZentorComLineWindow::GetParserOptions() const {
    Parser* parser = GetParser();
    if (!parser)
        return std::nullopt;
    // Used for both the answer format and the variable format; the two yes-or-no settings become
    // plain 1 or 0.
    auto format = [](const PrecformType& from) {
        TParserOptions::TFormat to;
        to.ZeroPrecision = from.ZeroPrecision;
        to.Precision = from.Precision;
        to.Format = from.Format;
        to.DecPoint = from.DecPoint ? 1 : 0;
        to.LeadSign = from.LeadSign ? 1 : 0;
        return to;
    };
    TParserOptions options;
    options.Answer = format(parser->answer_format());
    options.Variable = format(parser->variable_format());
    options.AngleType = parser->angle_mode;
    return options;
}
