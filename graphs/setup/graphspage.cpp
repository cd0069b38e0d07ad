/*
 * Lets the user add, rename, delete and choose graphs, and checks and builds the chosen one.
 * Choosing a graph makes it the hub's current graph, loads the scratch graph from it and builds
 * that; checks and builds work on the scratch graph, which the other pages edit. BuildGraph and
 * Apply first send the graph through the pages' checks, then have the hub compute it or the graph
 * window redraw it, with the other pages locked meanwhile. Message boxes and builds let other
 * commands run, so the code looks up graphs, rows and windows again afterwards and stops when its
 * own window is gone.
 */
#include "graphs/setup/graphspage.h"

#include "graphs/graphwindow.h"
#include "graphs/setup/graphdatapage.h"
#include "graphs/setup/graphfunctionspage.h"
#include "graphs/setup/graphtypespage.h"
#include "graphs/setup/graphvariablespage.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/waitcursor.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/graphsetupids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <QString>

namespace {

enum : int {
    IdName = qv::ctl::graphlist::Name,
    IdAdd = qv::ctl::graphlist::Add,
    IdEdit = qv::ctl::graphlist::Edit,
    IdDelete = qv::ctl::graphlist::Delete,
    IdGraphList = qv::ctl::graphlist::Graphs,
    IdBuild = qv::ctl::graphlist::BuildGraph,
    IdCheck = qv::ctl::graphlist::CheckGraph,
    IdErrors = qv::ctl::GraphErrors,
    IdGraphPoints = qv::ctl::graphlist::GraphDataPoints,
    IdGraphFunctions = qv::ctl::graphlist::GraphFunctions,
    IdHelp = 9,
};

// Also the stem of generated names: GetDefaultGraphName appends a number to it when it is taken.
constexpr const char* DefaultName = "DefaultGraphName";
// The error list keeps the most recent rows only.
constexpr int MaxErrorRows = 100;

} // namespace

DEFINE_RESPONSE_TABLE1(TGraphsPage, TGraphSetupPage)
EV_BN_CLICKED(IdBuild, BNClickedBuildGraph), EV_BN_CLICKED(IdCheck, BNClickedDataCheck),
    EV_BN_CLICKED(IdAdd, BNClickedAdd), EV_BN_CLICKED(IdDelete, BNClickedDelete),
    EV_BN_CLICKED(IdEdit, BNClickedEdit), EV_BN_CLICKED(IdGraphFunctions, BNClickedGraphFunctions),
    EV_BN_CLICKED(IdGraphPoints, BNClickedGraphPoints),
    EV_LBN_SELCHANGE(IdGraphList, LBNSelchangeGraphList),
    EV_LBN_DBLCLK(IdGraphList, LBNDoubleClickGraphList),
    EV_BN_CLICKED(IdHelp, CmHelpKey), END_RESPONSE_TABLE;

TGraphsPage::TGraphsPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TGraphSetupPage(sheet, hub, DialogId, qv::graphsetup::GraphsPage, 19448),
      NameEdit(new TEdit(this, TResId(IdName))), AddButton(new TButton(this, TResId(IdAdd))),
      EditButton(new TButton(this, TResId(IdEdit))),
      DeleteButton(new TButton(this, TResId(IdDelete))),
      BuildButton(new TButton(this, TResId(IdBuild))),
      CheckButton(new TButton(this, TResId(IdCheck))),
      PointsButton(new TButton(this, TResId(IdGraphPoints))),
      FunctionsButton(new TButton(this, TResId(IdGraphFunctions))),
      GraphList(new TListBox(this, TResId(IdGraphList))),
      ErrorList(new TListBox(this, TResId(IdErrors))) {
    // The Help button needs no member: the page owns it as its parent, and only its click is
    // handled, through the response table.
    new TButton(this, TResId(IdHelp));
}

TGraphsPage::~TGraphsPage() {
    // CleanupWindow normally withdraws the links already; a second call then finds that they no
    // longer name this page and returns.
    RegisterLinks(false);
}

// While its window exists the page lends the document its error list; the graph window
// lists the errors of a build there.
void TGraphsPage::RegisterLinks(bool on) {
    if (!Hub)
        return;
    // The links are changed in a local copy and stored as a whole, so entries other than the three
    // set here keep their values.
    TGraphSetupLinks links = Hub->GetGraphSetupLinks();
    if (on) {
        links.GraphsPage = this;
        // The callbacks hold bare pointers to this page and its sheet, so they must be withdrawn
        // before either is destroyed.
        links.SelectGraphsPage = [this] { SelectPageId(qv::graphsetup::GraphsPage); };
        TGraphSetupSheet* sheet = GetSetupSheet();
        links.EnablePages = [sheet](bool enable) {
            if (sheet)
                sheet->EnablePages(enable);
        };
    } else {
        // Only the registered page may clear the links; a page that goes late must not cut off one
        // that has registered since.
        if (links.GraphsPage != this)
            return;
        links.GraphsPage = nullptr;
        links.SelectGraphsPage = nullptr;
        links.EnablePages = nullptr;
    }
    Hub->SetGraphSetupLinks(std::move(links));
}

// The Add button is left out on purpose of this group: it has to work while the list is empty.
void TGraphsPage::EnableGraphButtons(bool enable) {
    for (TButton* button : {EditButton, DeleteButton, CheckButton, BuildButton})
        button->EnableWindow(enable);
}

// ---- Set-up and activation ----

void TGraphsPage::SetupWindow() {
    // Stays true until the page is left for the first time; SetActive and KillActive both behave
    // differently until then.
    FirstActivation = true;
    TGraphSetupPage::SetupWindow();
    RegisterLinks(true);
    LinkList<GraphData>& graphs = Hub->GetGraphList();
    for (GraphData* graph = graphs.gethead(); graph; graph = graph->next)
        GraphList->AddString(graph->Name.c_str());
    if (!graphs.gethead()) {
        NameEdit->SetWindowText(DefaultName);
        EnableGraphButtons(false);
    } else {
        GraphData* current = Current();
        // With no current graph, or just one in the list, the head of the list becomes current.
        // The scratch graph is loaded again only if that changed the current graph, so edits in it
        // survive otherwise.
        if (!current || graphs.count() == 1) {
            Hub->SetCurrentGraph(graphs.gethead());
            if (current != Current() && !Hub->LoadTempGraph())
                return; // a question let the document or its graph go
            current = Current();
            if (!current)
                return;
        }
        GraphList->SetSelIndex(GraphList->FindExactString(current->Name.c_str()));
        NameEdit->SetWindowText(current->Name.c_str());
        BuildButton->EnableWindow(current->IsGraphData());
    }
    ResetCaption();
    TGraphWindow* window = Hub->GetGraphWindow();
    // An open graph window that shows no active graph is filled at once, provided the current
    // graph has something to draw.
    if (Current() && Current()->IsGraphData() && window && window->IsWindow() &&
        !window->IsActiveGraph())
        BuildGraph();
    // BuildGraph may have shown a message box during which the sheet was closed, so the list is
    // measured only while the window still exists.
    if (IsWindow())
        FitExtent(*GraphList);
}

void TGraphsPage::CleanupWindow() {
    RegisterLinks(false);
    TGraphSetupPage::CleanupWindow();
}

int TGraphsPage::SetActive(TNotify& notify) {
    ClosingFlag = false;
    // Calls TPropertyPage directly and repeats the shared steps itself, because this page has no
    // visited flag to set and no refill from the scratch graph.
    int result = TPropertyPage::SetActive(notify);
    if (App)
        App->CloseErrorDialog();
    CloseOtherDialogs();
    if (TGraphSetupSheet* sheet = GetSetupSheet()) {
        sheet->SetCurPageNumber(GetPageId());
        // The scratch graph is asked, not the current one: functions and points entered on the
        // other pages count before they are applied.
        BuildButton->EnableWindow(Temp() && Temp()->IsGraphData());
    }
    if (FirstActivation) {
        // A chart of another graph is shown: Apply builds the current one.
        TGraphWindow* window = Hub->GetGraphWindow();
        GraphData* current = Current();
        if (window && window->IsWindow() && current) {
            // The graphs are compared by name, since the window may hold a copy of the graph and
            // the pointers would then differ.
            GraphData* shown = window->IsActiveGraph() ? window->GetGraphData() : nullptr;
            if (!shown || shown->Name != current->Name)
                GetSheet()->PageChanged(*this);
        }
    }
    return result;
}

// Leaving the page with an empty list adds a graph, under the default name if the name box is
// empty, so that the other pages have one to edit. The first time the page is left nothing is
// added. The answer of the base class is taken beforehand and is not affected by the adding.
bool TGraphsPage::KillActive(TNotify& notify) {
    bool keep = TPropertyPage::KillActive(notify);
    if (!FirstActivation && !Hub->GetGraphList().gethead()) {
        if (NameEdit->GetWindowText().empty())
            NameEdit->SetWindowText(DefaultName);
        BNClickedAdd();
    }
    FirstActivation = false;
    return keep;
}

bool TGraphsPage::CanClose() {
    // The base class is asked first, so a refused close leaves the frame's button pressed.
    // SetActive lowers ClosingFlag again if the page comes back.
    if (!TPropertyPage::CanClose())
        return false;
    if (TZentorFrame* frame = App ? App->GetFrame() : nullptr)
        frame->PressButton(qv::cmd::GraphSetup, false);
    ClosingFlag = true;
    return true;
}

// ---- The graph list ----

GraphData* TGraphsPage::FindGraph(const std::string& name, bool anyCase) const {
    // Returns the first graph in list order that matches. With `anyCase` set Qt compares the
    // names, which folds case for letters beyond ASCII too.
    for (GraphData* graph = Hub->GetGraphList().gethead(); graph; graph = graph->next) {
        if (graph->Name == name)
            return graph;
        if (anyCase && QString::fromStdString(graph->Name)
                               .compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
            return graph;
    }
    return nullptr;
}

GraphData* TGraphsPage::GetSelGraph() const {
    int row = GraphList->GetSelIndex();
    if (Hub->GetGraphList().gethead() == nullptr || row < 0)
        return nullptr;
    // The row's text is the key rather than its index, so the list box need not keep the order of
    // the graph list.
    return FindGraph(GraphList->GetString(row), false);
}

std::string TGraphsPage::GetDefaultGraphName() const {
    std::string name = DefaultName;
    // With DefaultGraphName and DefaultGraphName1 both listed, the loop tries each in turn and
    // returns DefaultGraphName2.
    for (int n = 1; GraphList->FindExactString(name.c_str()) >= 0; ++n)
        name = DefaultName + std::to_string(n);
    return name;
}

void TGraphsPage::AddGraph(const std::string& name) {
    // The order matters: the name must be set before ResetCaption reads it from the current graph,
    // and the defaults must be in place before the scratch graph is loaded from it. The row is
    // added only after that load succeeded.
    GraphData* graph = Hub->GetGraphList().add();
    Hub->SetCurrentGraph(graph);
    Hub->SetGraphsChanged();
    graph->SetName(name.c_str());
    if (App) {
        graph->SetDefaultOrientation(&App->GetSettings());
        graph->SetDefaultColors(&App->GetSettings());
    }
    graph->SetDefault3DAttributes();
    graph->SetHeader(name.c_str(), true);
    ResetCaption();
    if (!Hub->LoadTempGraph())
        return;
    GraphList->SetSelIndex(GraphList->AddString(name.c_str()));
    FitExtent(*GraphList);
    for (TButton* button : {EditButton, DeleteButton, CheckButton})
        button->EnableWindow(true);
    // A new graph has neither functions nor data sets, so there is nothing to build yet.
    BuildButton->EnableWindow(false);
}

void TGraphsPage::BNClickedAdd() {
    std::string name = NameEdit->GetWindowText();
    if (name.empty()) {
        Message(qv::str::MustFirstEnterName, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    int found = GraphList->FindExactString(name.c_str());
    if (found >= 0) {
        // A name that belongs to another row is refused. The name of the selected row is most
        // likely just what selecting it put in the box, so a default name is used instead: with
        // "A" selected and "A" in the box, the new graph becomes DefaultGraphName.
        if (found != GraphList->GetSelIndex()) {
            Message(qv::str::GraphNameDefinedAlready, MB_TASKMODAL | MB_ICONEXCLAMATION);
            return;
        }
        name = GetDefaultGraphName();
        NameEdit->SetWindowText(name.c_str());
    }
    // Asked before AddGraph, because that changes the current graph and loads the scratch graph
    // anew; Apply must still work on the graph that was edited.
    if (GraphData* current = Current();
        current && current->GraphChanged &&
        Message(qv::str::ChangedDoWishSave, MB_TASKMODAL | MB_YESNO | MB_ICONQUESTION,
                current->Name.c_str()) == IDYES)
        GetSheet()->Apply();
    AddGraph(name);
}

void TGraphsPage::BNClickedEdit() {
    if (!Hub->GetGraphList().gethead()) {
        Message(qv::str::ThereCurrentlyNoGraphs, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    std::string name = NameEdit->GetWindowText();
    int row = GraphList->GetSelIndex();
    if (name.empty() || row < 0) {
        Message(qv::str::MustFirstChooseGraph, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    // A name found at the selected row means that the user has not typed a new one; found at
    // another row it is taken.
    if (int found = GraphList->FindExactString(name.c_str()); found >= 0) {
        Message(found == row ? qv::str::ChangeNameCurrentlySelected
                             : qv::str::GraphNameDefinedAlready,
                MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    // The old name is copied before its row is deleted; the graph, its header and the shown graph
    // are all matched against it below.
    std::string old = GraphList->GetString(row);
    GraphList->DeleteString(row);
    // The graph and, when it is the one the pages edit, the scratch graph take the new name
    // (and as their header when it was the old name): what was typed on the pages and not
    // applied yet (labels, titles, points) stays, where loading the scratch graph anew
    // would drop it.
    auto rename = [&](GraphData& graph) {
        // A header that differs from the old name was chosen separately and is kept.
        const bool headerWasName = graph.Header == old;
        graph.SetName(name.c_str());
        if (headerWasName)
            graph.SetHeader(name.c_str(), true);
    };
    GraphData* graph = FindGraph(old, false);
    if (graph)
        rename(*graph);
    Hub->SetGraphsChanged();
    GraphList->SetSelIndex(GraphList->AddString(name.c_str()));
    ResetCaption();
    GraphData* temp = Temp();
    if (temp && graph && graph == Current() && temp->Name == old)
        rename(*temp);
    else if (!Hub->LoadTempGraph())
        return; // a question let the document or its graph go
    // Fetched again, since LoadTempGraph may have run. The flag makes the next Apply redraw the
    // graph window without computing the functions anew, unless other flags ask for that.
    if ((temp = Temp()))
        temp->AttribsChanged = true;
    // The graph window names the graph it shows (the graph itself, or the copy of it that
    // the pages built): by its new name.
    if (TGraphWindow* window = Hub->GetGraphWindow(); window && window->GetGraphData()) {
        // If the window shows the graph itself, the name is already new and only the caption is
        // set. A copy still has the old name and is renamed first.
        GraphData& shown = *window->GetGraphData();
        if (shown.Name == old)
            rename(shown);
        if (shown.Name == name)
            window->SetGraphWindowCaption();
    }
    GetSheet()->PageChanged(*this);
    FitExtent(*GraphList);
}

void TGraphsPage::BNClickedDelete() {
    if (!Hub->GetGraphList().gethead()) {
        Message(qv::str::ThereCurrentlyNoGraphs, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    int row = GraphList->GetSelIndex();
    if (row < 0) {
        Message(qv::str::MustFirstChooseGraph, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    // The name is kept rather than the row, because rows can move while the question is open.
    std::string name = GraphList->GetString(row);
    if (Message(qv::str::SureDeleteGraph, MB_TASKMODAL | MB_YESNO | MB_ICONQUESTION,
                name.c_str()) != IDYES)
        return;
    // A build lets messages run while it works on its definition and chart, which this
    // would free and clear under it.
    if (Hub->IsGraphBuilding()) {
        Message(qv::str::GraphBuildingNotDeleted, MB_TASKMODAL | MB_ICONEXCLAMATION, name.c_str());
        return;
    }
    // The question let other commands run: the list may have been filled again.
    row = GraphList->FindExactString(name.c_str());
    if (row < 0)
        return;
    GraphList->DeleteString(row);
    FitExtent(*GraphList);
    if (GraphData* graph = FindGraph(name, false)) {
        // The hub's current graph and the graph window must let go of the graph before del removes
        // it from the list; the scratch graph is emptied with it.
        if (graph == Current()) {
            Hub->SetCurrentGraph(nullptr);
            if (GraphData* temp = Temp())
                temp->Clear();
        }
        // The graph window must not keep showing a definition that is gone.
        if (TGraphWindow* window = Hub->GetGraphWindow();
            window && window->GetGraphData() == graph) {
            Hub->ClearGraph();
            window->SetGraphData(nullptr);
        }
        Hub->GetGraphList().del(graph);
    }
    Hub->SetGraphsChanged();
    const int left = GraphList->GetCount();
    if (left > 0)
        GetSheet()->PageChanged(*this);
    else
        NameEdit->SetWindowText(DefaultName);

    // The next selection is the graph built last if it is still listed, else the neighbour of the
    // deleted row. Of three rows, deleting row 1 leaves two and selects row 1, formerly row 2;
    // deleting row 2 selects row 1, as 2 is no longer below the count. Deleting row 0 takes the
    // head of the graph list.
    GraphData* next = nullptr;
    if (!LastBuilt.empty() && GraphList->FindExactString(LastBuilt.c_str()) >= 0)
        next = FindGraph(LastBuilt, true);
    else if (left > 0 && row == 0)
        next = Hub->GetGraphList().gethead();
    else if (left > 0) {
        next = FindGraph(GraphList->GetString(row < left ? row : row - 1), true);
        if (!next)
            next = Hub->GetGraphList().gethead();
    }
    if (next) {
        SetSelGraph(next);
        return;
    }
    // Reached only when no graph is left to select: the page goes back to its empty state and the
    // chart is cleared.
    if (!Hub->LoadTempGraph())
        return;
    ResetCaption();
    NameEdit->SetWindowText(DefaultName);
    GraphList->SetSelIndex(-1);
    EnableGraphButtons(false);
    Hub->ClearGraph();
}

void TGraphsPage::SetSelGraph(GraphData* graph) {
    if (!graph)
        return;
    int row = GraphList->FindExactString(graph->Name.c_str());
    if (row < 0)
        return;
    GraphList->SetSelIndex(row);
    // The current graph that was also built last needs no loading or building, only its name in
    // the box. Otherwise the selection handler does the rest.
    if (graph == Current() && graph->Name == LastBuilt && GraphList->GetString(row) == LastBuilt) {
        NameEdit->SetWindowText(graph->Name.c_str());
        return;
    }
    LBNSelchangeGraphList();
}

void TGraphsPage::LBNSelchangeGraphList() {
    int row = GraphList->GetSelIndex();
    if (row < 0) {
        EditButton->EnableWindow(false);
        DeleteButton->EnableWindow(false);
        return;
    }
    std::string name = GraphList->GetString(row);
    NameEdit->SetWindowText(name.c_str());
    GraphData* chosen = FindGraph(name, false);
    // Choosing the current graph again stops here, so unapplied edits in the scratch graph are not
    // overwritten by a reload.
    if (!chosen || chosen == Current())
        return;
    if (GraphData* current = Current(); current && current->GraphChanged) {
        if (Message(qv::str::ChangedDoWishSave, MB_TASKMODAL | MB_YESNO | MB_ICONQUESTION,
                    current->Name.c_str()) == IDYES) {
            // While Applying is set UpdateGraphWindow returns at once, so the graph being left is
            // saved without drawing its chart; the chosen graph is built right afterwards.
            Applying = true;
            GetSheet()->Apply();
            Applying = false;
        } else {
            // Declining drops the edits: each page is marked unchanged and the flag lowered, so
            // the question does not return for this graph, and the load below replaces the scratch
            // graph.
            for (int index = 0; index < GetSheet()->GetPageCount(); ++index)
                GetSheet()->PageUnchanged(*GetSheet()->GetPage(index));
            current->GraphChanged = false;
        }
    }
    // The current graph must be set before the caption is made and the scratch graph loaded, as
    // both start from it; BuildGraph then works on that scratch graph.
    Hub->SetCurrentGraph(chosen);
    ResetCaption();
    if (!Hub->LoadTempGraph())
        return; // a question let the document or the chosen graph go: nothing is built
    BuildGraph();
    EditButton->EnableWindow(true);
    DeleteButton->EnableWindow(true);
}

void TGraphsPage::BNClickedGraphFunctions() {
    GoOnTo(qv::graphsetup::FunctionsPage, 2, !NameEdit->GetWindowText().empty());
}

// An empty name box still adds a graph here, so that its refusal is shown.
void TGraphsPage::BNClickedGraphPoints() {
    GoOnTo(qv::graphsetup::PointsPage, 1, true);
}

void TGraphsPage::GoOnTo(int pageId, int path, bool addFirst) {
    // A graph is added only when there is none at all. BNClickedAdd can refuse, so the list and
    // the scratch graph are tested again before moving on.
    if (GraphList->GetCount() == 0 && !Current() && addFirst)
        BNClickedAdd();
    if (!Hub->GetGraphList().gethead() || !Temp()) {
        Message(qv::str::ThereCurrentlyNoGraphs, MB_TASKMODAL | MB_ICONINFORMATION);
        NameEdit->SetFocus();
        return;
    }
    if (TGraphSetupSheet* sheet = GetSetupSheet()) {
        sheet->SelectPageId(pageId);
        sheet->SetPagePath(path);
    }
}

// ---- The error list ----

void TGraphsPage::AddError(const char* text) {
    if (!text || !ErrorList->IsWindow())
        return;
    // The oldest row is dropped once there are more than 100, so a long build cannot fill the list
    // without limit; the newest row is at the bottom, where ReportBuildErrors selects it.
    if (ErrorList->GetCount() > MaxErrorRows)
        ErrorList->DeleteString(0);
    ErrorList->AddString(text);
    // A build can list an error per point: each is measured alone.
    if (App)
        App->WidenListBoxHScroll(*ErrorList, text);
}

void TGraphsPage::ClearErrors() {
    if (ErrorList->IsWindow())
        ErrorList->ClearList();
}

std::vector<std::string> TGraphsPage::GetErrors() const {
    std::vector<std::string> rows;
    if (ErrorList->IsWindow())
        for (int row = 0; row < ErrorList->GetCount(); ++row)
            rows.push_back(ErrorList->GetString(row));
    return rows;
}

bool TGraphsPage::ReportBuildErrors() {
    SelectPageId(qv::graphsetup::GraphsPage);
    if (int rows = ErrorList->GetCount(); rows > 0) {
        ErrorList->SetSelIndex(rows - 1);
        ErrorList->SetFocus();
    }
    // The result is read after the box has closed: false tells the caller that the window went
    // meanwhile and the page must not be used further.
    if (GraphData* temp = Temp())
        Message(qv::str::ErrorsOccurredWhileCalculating, MB_TASKMODAL | MB_ICONINFORMATION,
                temp->Name.c_str());
    return IsWindow();
}

// ---- Checking and building ----

void TGraphsPage::BNClickedDataCheck() {
    if (!Hub->GetGraphList().gethead() || !Temp()) {
        Message(qv::str::ThereCurrentlyNoGraphs, MB_TASKMODAL | MB_ICONINFORMATION);
        return;
    }
    if (DataCheck(Temp(), true))
        Message(qv::str::DataIdentifiedSelectedGraph, MB_TASKMODAL | MB_ICONEXCLAMATION);
}

bool TGraphsPage::DataCheck(GraphData* graph, bool points) {
    return CheckGeneralData(graph, points);
}

bool TGraphsPage::CheckGeneralData(GraphData* graph, bool points) {
    // CheckResult outlives the call: while it is false, UpdateGraphWindow checks and computes the
    // graph again even if no change flag is set.
    CheckResult = true;
    if (!graph) {
        std::string caption = Hub->GetTitleString();
        if (caption.find(".G3D") != std::string::npos || caption.find(".G2D") != std::string::npos)
            Message(qv::str::CurrentlyG2dG3dFile, MB_TASKMODAL | MB_ICONEXCLAMATION);
        CheckResult = false;
        return false;
    }
    TGraphSetupSheet* sheet = GetSetupSheet();
    // With this page in front it is enough that there is a function or a data set. From another
    // page the Functions page, if there is one, does the check instead.
    const bool onThisPage =
        sheet && sheet->GetCurPageNumber() == TGraphSetupSheet::GetPageNumber(GetPageId());
    if (onThisPage) {
        if (graph->Functions.filled == 0 && !graph->DataSets.gethead()) {
            Message(qv::str::ThereNoFunctionsSelectedData, MB_TASKMODAL | MB_ICONEXCLAMATION);
            CheckResult = false;
            return false;
        }
    } else if (TGraphFunctionsPage* functions = Hub->GetGraphFunctionsPage(true);
               functions && !functions->CheckData(graph)) {
        CheckResult = false;
        return false;
    }
    // Variables are checked only for a graph that has functions, and data sets only when the
    // caller asks for points and there are some.
    if (graph->Functions.filled > 0)
        if (TGraphVariablesPage* variables = Hub->GetGraphVariablesPage(true);
            variables && !variables->CheckData(graph)) {
            CheckResult = false;
            return false;
        }
    if (points && graph->DataSets.gethead())
        if (TGraphDataPage* data = Hub->GetGraphDataPage(true); data && !data->CheckData(graph)) {
            CheckResult = false;
            return false;
        }
    if (graph->GetGraphType() == 1) {
        // The data type is set before the Types page checks the graph, so that the check sees the
        // type that fits the present data.
        Hub->SetGraphDataType(graph);
        if (TGraphTypesPage* types = Hub->GetGraphTypesPage(true);
            types && !types->CheckData(graph))
            return false;
    }
    if (!graph->DataSets.gethead())
        graph->DataLayout = 1;
    return true;
}

// Returns true only when the graph passed its checks and was drawn without errors or Cancel on the
// computing path. A caller that gets false must check that the window still exists before using
// the page.
bool TGraphsPage::BuildGraph() {
    TWaitCursor wait;
    GraphData* temp = Temp();
    if (!Hub->GetGraphList().gethead() || !temp) {
        Message(qv::str::ThereCurrentlyNoGraphs, MB_TASKMODAL | MB_ICONINFORMATION);
        return false;
    }
    if (!DataCheck(temp, true))
        return false;
    // Locks the setup while the build lets messages run, so the definition is not edited under it.
    // The returns taken once the window is gone skip the unlocking, as no pages are left to
    // unlock.
    Hub->EnableGraphSetup(false);
    LastBuilt = temp->Name;
    bool result = true;
    TGraphWindow* window = Hub->GetGraphWindow();
    // Functions are computed anew after a change to functions or data sets, for a document that
    // has a file name, or when the graph window has no graph yet. A change to attributes alone
    // takes the shorter path below.
    if (temp->FuncsChanged || temp->DataSetsChanged || Hub->GetDocumentFileName() || !window ||
        !window->IsWindow() || !window->GetGraphData()) {
        Hub->GraphFunctions(temp, false);
        if (!IsWindow())
            return false;
        // The window is fetched again because computing may have opened or replaced it.
        window = Hub->GetGraphWindow();
        if (window && window->GetErrorFlag()) {
            // The box lets queued commands in: one may have closed the sheet or its document.
            if (!ReportBuildErrors())
                return false;
            result = false;
        }
        // Cancel: the graph window shows what it showed before, and the sheet goes on.
        if (window && window->BuildCancelled())
            result = false;
    } else {
        // Nothing to compute again: the chart is made anew from the window's definition.
        window->UpdateGraph(window->GetGraphData(), false);
        if (!window->BuildCancelled())
            Hub->RepoGraphWindow();
    }
    Hub->EnableGraphSetup(true);
    return result;
}

int TGraphsPage::Apply(TNotify& notify) {
    int result = TPropertyPage::Apply(notify);
    if (result != PSNRET_NOERROR)
        return result;
    // Opened first, since UpdateGraphWindow does nothing without a graph window.
    if (!Hub->IsGraphWindowOpen())
        Hub->ShowGraphWindow(nullptr);
    const bool updated = UpdateGraphWindow();
    if (!IsWindow())
        return PSNRET_INVALID_NOCHANGEPAGE; // the sheet was closed while this page asked
    // A build with errors, or stopped by Cancel, applies nothing: the graph window shows
    // what it showed before, and the sheet keeps its changes to apply.
    TGraphWindow* window = Hub->GetGraphWindow();
    // The flags count only if this call has updated the window; otherwise they may stem from an
    // earlier build and must not hold up the Apply.
    if (updated && window && (window->GetErrorFlag() || window->BuildCancelled()))
        return PSNRET_INVALID_NOCHANGEPAGE;
    return result;
}

bool TGraphsPage::UpdateGraphWindow() {
    GraphData* temp = Temp();
    TGraphWindow* window = Hub->GetGraphWindow();
    // Nothing is drawn while the selection handler applies the graph being left, nor when there is
    // no graph or window to draw in.
    if (Applying || !Hub->GetGraphList().gethead() || !window || !temp)
        return false;
    if (temp->FuncsChanged || temp->DataSetsChanged || !CheckResult) {
        // The data points are checked only if the data sets changed, which spares the check when
        // just a function was edited.
        if (!DataCheck(temp, temp->DataSetsChanged))
            return false;
        Hub->EnableGraphSetup(false);
        Hub->GraphFunctions(temp, false);
        Hub->EnableGraphSetup(true);
        LastBuilt = temp->Name;
        if (Hub->GetGraphWindow()->GetErrorFlag())
            ReportBuildErrors();
        // True means that the window was worked on, not that it went well; Apply reads the error
        // and Cancel flags for that.
        return true;
    }
    if (temp->AttribsChanged && CheckResult && DataCheck(temp, temp->DataSetsChanged)) {
        Hub->EnableGraphSetup(false);
        // Only attributes changed here, so the window refreshes from the scratch graph and the hub
        // computes no functions.
        window->Refresh(temp, false);
        Hub->EnableGraphSetup(true);
        return true;
    }
    return false;
}

void TGraphsPage::UnApply() {
    GetSheet()->PageUnchanged(*this);
}

void TGraphsPage::ResetCaption() {
    TGraphSetupSheet* sheet = GetSetupSheet();
    if (!sheet)
        return;
    GraphData* current = Current();
    std::string caption;
    // For a file "/work/plots.doc" and a graph "A" the directory becomes "/work" and the caption
    // "GRAPH SETUP : plots.doc : A". A path without a slash gives an empty directory and is shown
    // whole. A document without a file name is called by its editor window's caption.
    if (const char* file = Hub->GetDocumentFileName()) {
        std::string path = file;
        std::size_t slash = path.rfind('/');
        if (current)
            current->SetDirectory(slash == std::string::npos ? "" : path.substr(0, slash).c_str());
        std::string part = slash == std::string::npos ? path : path.substr(slash + 1);
        caption = "GRAPH SETUP : " + part;
    } else {
        TZentorMathEditorWindow* editor = Hub->GetMathEditorWindow();
        std::string document = editor ? editor->GetWindowCaption() : "";
        caption = "GRAPH SETUP : " + document + " GRAPH WINDOW";
    }
    if (current)
        caption += " : " + current->Name;
    sheet->SetCaption(caption);
}
