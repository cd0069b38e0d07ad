// The document window's graphs: the graph window pane in the editor's place, the graph
// definitions with the scratch graph that Graph Setup edits, building and showing graphs
// for the pages, and the graph commands of the document menu.
#include "worksheet/documentwindow.h"

#include "engine/parser.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/windowguard.h"
#include "qvcommon/commontools.h"
#include "resources/commandids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/tryquickgraph.h"
#include "worksheet/documentgraphs.h"
#include "worksheet/listpanes.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheetframe.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace {

// True means the command was answered by the context help and the caller must return without doing
// its work. Without an application there is no help mode, so the command runs.
bool inHelp(TZentorApp* app, int helpId) {
    if (!app || !app->InHelpMode())
        return false;
    app->CallContextHelp(helpId);
    return true;
}

// The function array may have empty slots, so the walk goes up to and including maxfullindex() and
// skips null entries. The visitor is not told the slot number; code that looks up or removes by
// slot loops for itself.
template <class Visit> void forEachFunction(GraphData& graph, Visit visit) {
    for (int slot = 0; slot <= graph.Functions.maxfullindex(); ++slot)
        if (Function* function = graph.Functions.items[slot])
            visit(*function);
}

} // namespace

// ---- The graph window pane ----

bool TZentorComLineWindow::IsGraphWindowOpen() const {
    // Three things must hold: the graph window object exists, it has a window, and that window is
    // a pane of this document. A graph window object may well exist while this answers false,
    // which is why other methods test GraphWindow separately.
    return GraphWindow && GraphPane()->IsWindow() && HasPane(GraphPane());
}

bool TZentorComLineWindow::IsGraph3DShown() const {
    return IsGraphWindowOpen() && GraphWindow->ShowsChart3D();
}

// Unlike IsGraphWindowOpen(), this does not ask whether the window is in the split: a build counts
// while the pane is elsewhere, and GraphUpdating alone is enough.
bool TZentorComLineWindow::IsGraphBuilding() const {
    return GraphUpdating || (GraphWindow && GraphPane()->IsWindow() && GraphWindow->IsBuilding());
}

// Does nothing when the pane is open already, even if another graph is passed; GraphFunctions()
// changes the graph of an open pane. Graph Setup follows when there is no active graph to look at
// or when ReopenGraphSetup asks for it.
void TZentorComLineWindow::ShowGraphWindow(GraphData* graph, bool offerQuickGraph) {
    if (IsGraphWindowOpen() || !OpenGraphPane(graph, offerQuickGraph))
        return;
    // The sheet opens itself here rather than through its command, which would show this
    // window again whenever the window does not count as open.
    if (!GraphWindow->IsActiveGraph() || ReopenGraphSetup)
        GraphFunctionsSetup(nullptr, -1);
}

// True only when the graph pane was opened. False means that the document is closed, or that the
// user took the quick graph utility instead, and the caller must not go on to Graph Setup.
bool TZentorComLineWindow::OpenGraphPane(GraphData* graph, bool offerQuickGraph) {
    if (!IsWindow())
        return false; // a document that is going opens nothing more
    PlayClick("Click.wav");
    // A document without a graph to show is offered the quick graph utility instead.
    bool offer = offerQuickGraph && !graph && App &&
                 App->GetSettings().GetInt("OPTIONS", "TryQuickGraphDialog", 1) == 1;
    // All of these are needed for the offer: no graph was passed, the option is 1 (also its value
    // when it was never stored), the graph window has no active graph, and the utility is not open
    // already.
    if (offer && (!GraphWindow || !GraphWindow->IsActiveGraph()) && !IsQuickGraphOpen()) {
        const bool quickGraph = TTryQuickCalcDialog(App->GetFrame()).Execute() == IDOK;
        // The offer's loop lets other commands in: one of them may have closed the document.
        if (!IsWindow())
            return false;
        if (quickGraph) {
            CmOpenQuickGraphUtility();
            return false;
        }
    }
    // The graph is handed over before the pane is shown. A graph window without a window only
    // stores it, and creating the window builds it; one with a window builds it now, unless it
    // holds this very graph, so nothing is computed twice.
    if (graph) {
        if (!GraphWindow)
            CmOpenGraphWindow(false);
        if (!GraphPane()->IsWindow())
            GraphWindow->SetGraphData(graph);
        else if (GraphWindow->GetGraphData() != graph)
            GraphWindow->UpdateGraph(graph, false);
    }
    // This closes the variables and functions lists while it puts the pane in place, so the lists
    // marked for the graph view can only be opened again after it.
    CmOpenGraphWindow(true);
    if (VarListWindow && VarListInGraph)
        CmOpenVariablesWindow();
    if (FunListWindow && FunListInGraph)
        CmOpenFunctionsWindow();
    if (GraphWindow->GetWindowCaption())
        GraphWindow->SetGraphWindowCaption();
    // CmOpenGraphWindow() hides the calculator only when it makes the graph window object; here it
    // is hidden for a graph window that existed before too.
    if (TZentorClient* client = App ? App->GetClient() : nullptr)
        if (TWindow* calculator = client->GetCalculator(); calculator && calculator->IsWindow())
            calculator->Show(SW_HIDE);
    return true;
}

// The graph pane goes before the editor, matching the pane that the user sees. With neither, the
// caption stays as it is.
void TZentorComLineWindow::ShowPaneCaption() {
    if (IsGraphWindowOpen())
        GraphWindow->SetGraphWindowCaption();
    else if (MathEditorWindow)
        ShowCaption(MathEditorWindow->GetWindowCaption());
}

void TZentorComLineWindow::CmShowGraphWindow() {
    ShowGraphWindow(nullptr);
}

void TZentorComLineWindow::CeShowGraphWindow(TCommandEnabler& enabler) {
    enabler.Enable(true);
    enabler.SetCheck(IsGraphWindowOpen() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TZentorComLineWindow::ToggleGraphWindow() {
    if (IsGraphWindowOpen())
        CmShowMathWindow();
    else
        CmShowGraphWindow();
}

// Works in steps that are each skipped when already done: make the graph window object, create its
// window, add it to the split. Calling it with the pane open therefore only closes the editor and
// the lists, shows the pane again and, with `reposition`, makes the chart lay itself out.
void TZentorComLineWindow::CmOpenGraphWindow(bool reposition) {
    if (!GraphWindow) {
        if (TZentorClient* client = App ? App->GetClient() : nullptr)
            if (TWindow* calculator = client->GetCalculator(); calculator && calculator->IsWindow())
                calculator->Show(SW_HIDE);
        // The graph window registers itself with the document.
        if (TDocumentGraphFactory* factory = GetDocumentGraphFactory())
            factory->MakeGraphWindow(this);
    }
    if (!GraphPane()->IsWindow()) {
        // Creating the window builds the graph it was given.
        GraphPane()->Attr.Style &= ~WS_VISIBLE;
        // With WS_VISIBLE taken out of its style, the new window stays hidden until Show() below,
        // when the other panes are gone and it has its place in the split.
        GraphPane()->Create();
        GraphWindow->InitTitleString();
    }
    // The lists and the editor leave before the graph pane is split in, so that it takes their
    // place rather than a share beside them.
    CmCloseVariablesWindow();
    CmCloseFunctionsWindow();
    CmCloseMathEditorWindow();
    if (!HasPane(GraphPane()))
        SplitPane(GraphPane(), nullptr, psNone, 0.5f);
    GraphPane()->Show(SW_SHOW);
    if (reposition)
        RepoGraphWindow();
}

// The graph window must hear of the forced close before its pane is removed, hence the order.
// GraphWindow itself is not cleared here; later openings test whether it still has a window.
void TZentorComLineWindow::CmCloseGraphWindow() {
    if (!IsGraphWindowOpen())
        return;
    GraphWindow->SetForcedClose();
    RemovePane(GraphPane());
}

void TZentorComLineWindow::RepoGraphWindow() {
    if (!IsGraphWindowOpen())
        return;
    // A change of one pixel makes the chart lay itself out again.
    TRect rect = GetClientRect();
    // With a client height of 400 the calls ask for 401, then 399, then 401 again. The alternation
    // matters: adding 1 each time would give the same size twice, and a resize to the same size
    // changes nothing.
    int height = rect.height() + (GraphRepoToggle ? -1 : 1);
    GraphRepoToggle = !GraphRepoToggle;
    // A client height of 0 less one would be -1; the pane is kept at least one pixel high.
    GraphPane()->GetHandle()->resize(rect.width(), std::max(height, 1));
}

// ---- Graph definitions ----

namespace {

// The graph's function that is named `fullName`, or -1.
int functionSlot(const GraphData& graph, const std::string& fullName) {
    // The slot found is good only until functions are added or removed, so it is looked up right
    // before use.
    for (int slot = 0; slot <= graph.Functions.maxfullindex(); ++slot)
        if (const Function* function = graph.Functions.items[slot];
            function && function->full_name == fullName)
            return slot;
    return -1;
}

// Neither a user function nor one of the parser's own: the document no longer defines it.
bool noLongerDefined(Parser& parser, const std::string& fullName) {
    if (parser.find_function(fullName) >= 0)
        return false;
    // The parser's own functions are known by the bare name: "f[x,y]" is cut to "f". A name
    // without a bracket stays whole, since find() then gives npos and substr() takes everything.
    const std::string shortName = fullName.substr(0, fullName.find('['));
    return !Parser::is_internal_function(shortName) && !parser.is_library_function(shortName);
}

} // namespace

// For each function of the current graph that the document lacks, the user may define it again
// from the body the graph kept. On No, or when the definition fails, the function leaves the
// graph. False means there is no graph or parser, the document closed, or another graph became
// current; LoadTempGraph() then stops.
bool TZentorComLineWindow::AskAboutUndefinedGraphFunctions() {
    Parser* parser = GetParser();
    if (!CurrentGraph || !parser)
        return false;
    const std::string graphName = CurrentGraph->Name;
    const unsigned long graphNumber = CurrentGraph->Number;
    // Names and bodies are collected as copies before the first question, because a box may let in
    // commands that delete the graph or its functions while this loop is still running.
    std::vector<std::pair<std::string, std::string>> undefined; // full name and body
    for (int slot = 0; slot <= CurrentGraph->Functions.maxfullindex(); ++slot)
        if (const Function* function = CurrentGraph->Functions.items[slot];
            function && noLongerDefined(*parser, function->full_name))
            undefined.emplace_back(function->full_name, function->value);
    // Each question lets other commands run, which may close this document, choose or
    // delete graphs and define or delete functions: the graph is found again by its
    // number, and one made meanwhile is not taken for it.
    TWindowGuard self(this);
    for (const auto& [fullName, body] : undefined) {
        // Only a Yes followed by an accepted definition counts. The guard is asked between the box
        // and AddEditFunction(), since the document may be gone by the time the box returns.
        // Without an application nobody is asked, which works like No.
        bool redefined =
            App &&
            App->DispMessageBox(nullptr, qv::str::FunctionNoLongerDefinedGraph, fullName.c_str(),
                                body.c_str(), graphName.c_str(), qv::str::GraphingUtility,
                                MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION) == IDYES &&
            self.Get() && AddEditFunction(fullName, body);
        // The guard comes first: IsWindow() may be called only while this object still exists.
        if (!self.Get() || !IsWindow())
            return false;
        parser = GetParser();
        GraphData* graph = CurrentGraph;
        if (!parser || !graph || graph->Number != graphNumber)
            return false;
        // Slots may have moved during the question, so the function is searched again by name. The
        // second noLongerDefined() keeps a function that another command defined while the box was
        // open.
        if (const int slot = functionSlot(*graph, fullName);
            !redefined && slot >= 0 && noLongerDefined(*parser, fullName)) {
            // Function and label set are removed under the same slot number, which keeps the
            // labels in step with the functions that remain.
            graph->Functions.remove(slot);
            graph->RemoveLabelSet(slot, true);
        }
    }
    return true;
}

// Fills the scratch graph that Graph Setup edits from the current graph. Functions and data sets
// are emptied and rebuilt as new objects, so edits there do not reach the current graph's own.
// True also covers having nothing to load; false means the questions cost the document or its
// graph, and GraphFunctionsSetup() opens no sheet. A new graph setting has to be copied here as
// well, or the scratch graph keeps its earlier value.
bool TZentorComLineWindow::LoadTempGraph() {
    if (!CurrentGraph || !TempGraph || !GetParser())
        return true; // nothing to load
    if (!AskAboutUndefinedGraphFunctions())
        return false;
    // No box from here on: the graph and the copy stay as they are.
    GraphData* current = CurrentGraph;
    GraphData* temp = TempGraph.get();
    Parser* parser = GetParser();
    // The test at the top was made before the questions, so the three pointers are read and tested
    // again.
    if (!current || !temp || !parser)
        return false;
    temp->Reload = true;
    temp->FuncsChanged = current->FuncsChanged;
    temp->DataSetsChanged = current->DataSetsChanged;
    temp->ApplyAllLineWidths = current->ApplyAllLineWidths;
    temp->SetName(current->Name.c_str());

    temp->Functions.flush();
    for (int slot = 0; slot <= current->Functions.maxfullindex(); ++slot) {
        Function* function = current->Functions.items[slot];
        if (!function)
            continue;
        const std::string fullName = function->full_name;
        const std::string body = function->value;
        // Label and colour come from the current graph's function in both cases below. The line
        // width is taken over only on request; otherwise the copy keeps the width its constructor
        // gave it.
        auto append = [&](const std::string& name, const std::string& value, bool ownWidth) {
            auto* copy = new Function(name, value);
            copy->label = function->label;
            copy->color = function->color;
            copy->color_set = function->color_set;
            if (ownWidth)
                copy->line_width = function->line_width;
            temp->Functions.add(copy);
            // Comes after add(), so that the count already includes the new function: 1 for the
            // first, 2 for the second.
            temp->IncrementLabelSets(temp->Functions.filled);
        };
        // Such a function has no index in the parser to fetch a body with, so its full name serves
        // as the body too.
        if (parser->find_function(fullName) < 0) {
            // One of the parser's own; a function the answers above left undefined is not
            // drawn.
            if (!noLongerDefined(*parser, fullName))
                append(fullName, fullName, false);
            continue;
        }
        int k = parser->find_function(fullName);
        const std::string defined = *parser->get_func_value(k);
        // The parser's definition wins over the body stored in the graph, and the current graph is
        // brought up to date along with the scratch graph. If the graph holds x^2 and the document
        // now says x^3, both end up with x^3.
        if (defined != body)
            function->SetFuncValue(defined);
        append(*parser->get_func_name(k), defined, true);
    }

    temp->SetXAxisVar(current->XAxisVariable.get());
    temp->SetZAxisVar(current->ZAxisVariable.get());
    temp->SetDirectory(current->Directory.c_str());
    temp->SetHeader(current->Header.c_str(), current->HeaderSet);
    temp->SetFooter(current->Footer.c_str(), current->FooterSet);
    temp->SetXAxisTitle(current->XAxisTitle.c_str(), current->XAxisTitleSet);
    temp->SetYAxisTitle(current->YAxisTitle.c_str(), current->YAxisTitleSet);
    temp->SetZAxisTitle(current->ZAxisTitle.c_str(), current->ZAxisTitleSet);
    temp->CurrentLabel = current->CurrentLabel;
    temp->Type = current->Type;
    temp->Type3D = current->Type3D;
    temp->DataLayout = current->DataLayout;

    temp->DataSets.flush();
    // The pointer would lead into the list just emptied. It is set again below, to the copy of the
    // chosen set.
    temp->CurrentDataSet = nullptr;
    for (StrDataPnts* set = current->DataSets.gethead(); set; set = set->next) {
        StrDataPnts* copy = temp->DataSets.add();
        if (!copy)
            break;
        copy->CopyTexts(*set);
        copy->LineColor = set->LineColor;
        copy->LineColorSet = set->LineColorSet;
        copy->LineWidth = set->LineWidth;
        // The choice is carried over by name, because the copies are different objects from the
        // sets in the current graph. An unnamed choice, or none, falls through to the first set
        // after the loop.
        const StrDataPnts* chosen = current->CurrentDataSet;
        if (chosen && chosen->name && copy->name == chosen->name)
            temp->CurrentDataSet = copy;
    }
    // With no data sets at all gethead() leaves this null.
    if (!temp->CurrentDataSet)
        temp->CurrentDataSet = temp->DataSets.gethead();

    temp->Notes.flush();
    for (GraphNote* note = current->Notes.gethead(); note; note = note->next)
        temp->SetNote(note);

    // Plain settings are copied through lists of member pointers, one list for each type: int
    // here, then float, then COLORREF. A field added to GraphData is not picked up by itself; it
    // has to be entered in the list of its type.
    for (int GraphData::*field :
         {&GraphData::Depth, &GraphData::Inclination, &GraphData::Rotation,
          &GraphData::DefaultInclination, &GraphData::DefaultRotation, &GraphData::MarginBottom2D,
          &GraphData::MarginTop2D, &GraphData::MarginLeft2D, &GraphData::MarginRight2D,
          &GraphData::DefaultMarginBottom2D, &GraphData::DefaultMarginTop2D,
          &GraphData::DefaultMarginLeft2D, &GraphData::DefaultMarginRight2D,
          &GraphData::XAxisLogarithmic, &GraphData::YAxisLogarithmic, &GraphData::ShowGridLines})
        temp->*field = current->*field;
    for (float GraphData::*field :
         {&GraphData::PerspectiveDepth, &GraphData::XRotation, &GraphData::YRotation,
          &GraphData::ZRotation, &GraphData::XTranslate, &GraphData::YTranslate, &GraphData::Scale,
          &GraphData::DefaultXRotation, &GraphData::DefaultYRotation, &GraphData::DefaultZRotation,
          &GraphData::DefaultXTranslate, &GraphData::DefaultYTranslate, &GraphData::DefaultScale})
        temp->*field = current->*field;
    for (COLORREF GraphData::*field :
         {&GraphData::BackgroundColor, &GraphData::ForegroundColor,
          &GraphData::DataAreaBackgroundColor, &GraphData::DataAreaForegroundColor,
          &GraphData::FooterBackgroundColor, &GraphData::FooterForegroundColor,
          &GraphData::GraphBackgroundColor, &GraphData::GraphForegroundColor,
          &GraphData::HeaderBackgroundColor, &GraphData::HeaderForegroundColor,
          &GraphData::LegendBackgroundColor, &GraphData::LegendForegroundColor,
          &GraphData::MeshBottomColor, &GraphData::MeshTopColor, &GraphData::SurfaceBottomColor,
          &GraphData::SurfaceTopColor})
        temp->*field = current->*field;
    temp->GraphTwoSolutions = current->GraphTwoSolutions;
    temp->AskGraphTwoSolutions = current->AskGraphTwoSolutions;
    temp->RootLabels = current->RootLabels;

    for (bool& visited : temp->PageVisited)
        visited = false;
    // Cleared on the current graph, not on the copy: at this point the two agree. ShowGraph() sets
    // the mark again when it rebuilds.
    current->GraphChanged = false;
    return true;
}

// Brings the current graph to the screen in one of three ways: a graph window without its window
// is opened with the graph, a rebuild goes through GraphFunctions(), and anything else is a mere
// Refresh(). `buildOption` reaches only the rebuild and `refreshOption` only the refresh. With no
// graph window and no rebuild nothing is drawn.
void TZentorComLineWindow::ShowGraph(bool rebuild, bool closeSetup, bool refreshOption,
                                     bool buildOption) {
    GraphData* current = CurrentGraph;
    if (!current)
        return;
    // The three marks are set to `rebuild`, not just raised: a call with false also takes back
    // marks left from before.
    current->FuncsChanged = rebuild;
    current->DataSetsChanged = rebuild;
    current->GraphChanged = rebuild;
    GraphsChanged = true;
    // The setup pages are disabled for the whole step and enabled at the end, so that the sheet
    // does not start another change while a build lets commands in.
    EnableGraphSetup(false);
    current->CurrentDataSet = current->DataSets.gethead();
    if (GraphWindow && !GraphPane()->IsWindow()) {
        // A graph window closed as a pane shows the graph when it opens again.
        ShowGraphWindow(current);
    } else if (rebuild) {
        GraphFunctions(current, buildOption);
    } else if (GraphWindow) {
        GraphWindow->Refresh(current, refreshOption);
    }
    if (closeSetup)
        CmCloseGraphFunctionsSetup();
    EnableGraphSetup(true);
}

// Builds `graph` in the graph pane, opening the pane first if need be, and leaves the focus there.
// The click is heard even when the call ends in help or has no graph.
void TZentorComLineWindow::GraphFunctions(GraphData* graph, bool buildOption) {
    PlayClick("QClick.wav");
    if (inHelp(App, 19447) || !graph)
        return;
    if (!IsGraphWindowOpen()) {
        // The window is opened empty: the graph is built once, below.
        if (GraphWindow && !GraphPane()->IsWindow())
            GraphWindow->SetGraphData(nullptr);
        // No nudge yet: the chart is laid out again only after the build, and only if that was not
        // cancelled.
        CmOpenGraphWindow(false);
    }
    GraphWindow->UpdateGraph(graph, buildOption);
    if (GetComLineChild())
        GetComLineChild()->BringWindowToTop();
    // A cancelled build shows the chart of before, laid out at the pane's size already: a
    // nudge would only draw it again, all its points, with nothing on screen that says so.
    if (!GraphWindow->BuildCancelled())
        RepoGraphWindow();
    GraphPane()->SetFocus();
}

// The variant for a graph file. It differs in order from the one for a GraphData: the file is
// checked before the pane is touched, any nudge happens before the chart is made, and calculation
// errors are reported last, over the finished chart.
void TZentorComLineWindow::GraphFunctions(const char* fileName, bool buildOption) {
    if (inHelp(App, 19447)) {
        PlayClick("QClick.wav");
        return;
    }
    if (!fileName)
        return;
    // CmOpenGraphFile() passes a pointer into GraphFileData. The copy keeps the name intact
    // through the loading and the message at the end, even if another command changes that data
    // meanwhile.
    std::string path = fileName;
    // A folder, a device, a pipe or an oversized file is refused before the graph window
    // opens or changes for it.
    if (!CheckFileReadable(path))
        return;
    if (!IsGraphWindowOpen()) {
        if (GraphWindow && !GraphPane()->IsWindow())
            GraphWindow->SetGraphData(nullptr);
        // Here the nudge may happen at once, since the file's chart does not exist yet.
        CmOpenGraphWindow(true);
    }
    // The pane is not nudged to lay the chart out again (RepoGraphWindow): the file's
    // chart is new and drawn ahead at the pane's size, and a size changed after that
    // would draw it once more, outside the progress dialog's Cancel.
    const bool opened = GraphWindow->UpdateGraph(path.c_str(), buildOption);
    if (GetComLineChild())
        GetComLineChild()->BringWindowToTop();
    GraphPane()->SetFocus();
    // The message is for a file that was opened but whose graph had errors in its calculation;
    // when UpdateGraph() returns false, nothing more is said here.
    if (opened && GraphWindow->GetErrorFlag() && App)
        App->DispMessageBox(nullptr, qv::str::ErrorsOccurredWhileCalculating, path.c_str(),
                            qv::str::GraphingUtility, MB_TASKMODAL | MB_ICONINFORMATION);
}

void TZentorComLineWindow::ClearGraph() {
    if (IsGraphWindowOpen())
        GraphWindow->ClearGraph();
}

// Names are compared exactly, so a difference in case makes them distinct. `except` leaves out one
// graph, so that a graph being renamed does not collide with its own name. A null name counts as
// unique.
bool TZentorComLineWindow::IsUniqueGraphName(const char* name, const GraphData* except) const {
    if (!name)
        return true;
    for (GraphData* graph = GraphList.gethead(); graph; graph = graph->next)
        if (graph != except && graph->Name == name)
            return false;
    return true;
}

void TZentorComLineWindow::GetUniqueGraphName(std::string& name) const {
    if (IsUniqueGraphName(name.c_str(), nullptr))
        return;
    // The number is always added to the name passed in, not to the last candidate: if "Sales" and
    // "Sales #1" exist, the result is "Sales #2". The loop ends because the list of graphs is
    // finite.
    for (int n = 1;; ++n) {
        std::string candidate = name + " #" + std::to_string(n);
        if (IsUniqueGraphName(candidate.c_str(), nullptr)) {
            name = candidate;
            return;
        }
    }
}

// Chooses DataLayout for a graph of type 1: 1 when all data sets, and the steps of the x variable
// if functions are drawn too, have the same x values, and 2 otherwise. Graphs of other types are
// left alone. False means that an x text could not be computed.
bool TZentorComLineWindow::SetGraphDataType(GraphData* graph) {
    if (!graph || graph->GetGraphType() != 1)
        return true;
    Parser* parser = GetParser();
    StrDataPnts* first = graph->DataSets.gethead();
    const int firstCount = first ? first->GetNumXYZPoints() : 0;
    int type = 1;
    bool result = true;
    // Different counts settle it without computing a single value: sets of 10, 10 and 12 points
    // give 2, and both comparisons below are skipped.
    for (StrDataPnts* set = first; set; set = set->next)
        if (set->GetNumXYZPoints() != firstCount)
            type = 2;
    // The x texts of a set and the steps of a variable, or of two sets, are the same values.
    auto sameX = [&](const std::string* text, Complex other, bool& failed) {
        Complex value;
        if (!text || !ComputeValue(text->c_str(), value)) {
            // Tells two kinds of "not equal" apart: a text that cannot be computed is a failure
            // and makes the whole result false, while a point without a text merely makes the x
            // values differ.
            failed = text != nullptr;
            return false;
        }
        bool equal = true;
        parser->_equal(equal, value, other);
        return equal;
    };
    Variable* x = graph->XAxisVariable.get();
    if (type == 1 && parser && graph->Functions.filled > 0 && x && x->incremented) {
        // Without data sets `first` is null, the loop in the other branch does not run and the
        // type stays 1. With 10 data points against a variable of 11 points it becomes 2 at once.
        if (first && firstCount != x->points) {
            type = 2;
        } else {
            for (StrDataPnts* set = first; set && type == 1 && result; set = set->next) {
                // Each set is compared from the variable's first step on: point 0 with the start
                // value, point 1 with the value after one Increment(), and so on.
                x->ResetIncrement();
                int i = 0;
                do {
                    bool failed = false;
                    if (!sameX(set->GetXDataPoint(i++), x->value, failed)) {
                        if (failed)
                            result = false;
                        else
                            type = 2;
                        break;
                    }
                } while (x->Increment());
            }
            // The comparison moved the document's own variable, so it is put back to its start for
            // whoever computes with it next.
            x->ResetIncrement();
        }
    }
    if (type == 1 && parser && first && first->next) {
        // Comparing each set with the first is enough; the sets need not be compared among
        // themselves. The counts are known to be equal here, so firstCount serves for both.
        for (StrDataPnts* set = first->next; set && type == 1; set = set->next) {
            for (int i = 0; i < firstCount; ++i) {
                Complex firstX;
                const std::string* text = first->GetXDataPoint(i);
                if (!text || !ComputeValue(text->c_str(), firstX)) {
                    result = false;
                    break;
                }
                bool failed = false;
                if (!sameX(set->GetXDataPoint(i), firstX, failed)) {
                    if (failed)
                        result = false;
                    else
                        type = 2;
                    break;
                }
            }
        }
    }
    // Written even when the result is false; it then holds what the comparison had found by that
    // time.
    graph->DataLayout = type;
    return result;
}

// Evaluates a text with the document's parser. A failed evaluation sounds the error and adds its
// message to the Graphs page if that is linked. Without a parser or a text it returns false
// silently.
bool TZentorComLineWindow::ComputeValue(const char* text, Complex& value) {
    Parser* parser = GetParser();
    if (!parser || !text)
        return false;
    std::string error;
    if (parser->evaluate_value(text, value, error))
        return true;
    PlayClick("Error.wav");
    if (SetupLinks.GraphsPage)
        SetupLinks.GraphsPage->AddError(error.c_str());
    return false;
}

void TZentorComLineWindow::EnableGraphSetup(bool enable) {
    // The hook may be unset, in which case there are no pages to enable or disable and the call
    // does nothing.
    if (SetupLinks.EnablePages)
        SetupLinks.EnablePages(enable);
}

bool TZentorComLineWindow::FunUsedInGraph(const char* fullName) const {
    if (!fullName)
        return false;
    for (GraphData* graph = GraphList.gethead(); graph; graph = graph->next) {
        bool used = false;
        // The visitor cannot end the walk early, so `used` is only ever raised and later functions
        // cannot take it back. The outer loop does stop at the first graph that uses the function.
        forEachFunction(*graph,
                        [&](Function& function) { used = used || function.full_name == fullName; });
        if (used)
            return true;
    }
    return false;
}

// ---- The Graph Setup sheet ----

void TZentorComLineWindow::CmGraphFunctionsSetup() {
    // From the math window the sheet comes with the graph window whose graphs it builds:
    // that window opens first, without the sheet.
    if (!IsGraphWindowOpen() && !(App && App->InHelpMode())) {
        OpenGraphPane(nullptr, false);
        // The state of the pane is asked rather than the return value: the sheet may come only if
        // the pane is really there, whatever ran while it opened.
        if (!IsGraphWindowOpen())
            return;
    }
    // In help mode the pane was left alone and this call only shows the help topic.
    GraphFunctionsSetup(nullptr, -1);
}

void TZentorComLineWindow::CeGraphFunctionsSetup(TCommandEnabler& enabler) {
    enabler.Enable(true);
}

// The order counts: an existing sheet comes to the front, one without a window is cleared away,
// the scratch graph is loaded, and only then is the sheet made that edits it. For a sheet already
// open, `point` and `page` have no effect.
void TZentorComLineWindow::GraphFunctionsSetup(TPoint* point, int page) {
    if (inHelp(App, 19447)) {
        PlayClick("QClick.wav");
        return;
    }
    if (MakingGraphSetup)
        return; // one sheet per document: the one being made comes to the front
    if (GraphSetupSheet && GraphSetupSheet->AsWindow()->IsWindow()) {
        GraphSetupSheet->AsWindow()->BringWindowToTop();
        GraphSetupSheet->AsWindow()->SetFocus();
        return;
    }
    if (GraphSetupSheet)
        CmCloseGraphFunctionsSetup();
    // The questions in LoadTempGraph() and the build within Create() can let in a command that
    // leads back here; the flag turns it away. The rollback clears the flag on each way out, early
    // returns included.
    const QScopedValueRollback making(MakingGraphSetup, true);
    PlayClick("QClick.wav");
    if (!LoadTempGraph())
        return; // a question let the document or its graph go
    // The toolbar button stays down while the sheet is open; CmCloseGraphFunctionsSetup() releases
    // it.
    if (TZentorFrame* frame = App ? App->GetFrame() : nullptr)
        frame->PressButton(qv::cmd::GraphSetup, true);
    TWindow* client = App ? static_cast<TWindow*>(App->GetClient()) : nullptr;
    TDocumentGraphFactory* factory = GetDocumentGraphFactory();
    if (!factory)
        return;
    GraphSetupSheet = factory->MakeGraphSetup(client, this, point);
    GraphSetupSheet->AsWindow()->Create();
    if (!GraphSetupSheet)
        return; // building the current graph closed the sheet
    GraphSetupSheet->ShowTab(page);
    GraphSetupSheet->AsWindow()->Show(SW_SHOW);
}

// Tells whether the sheet had a window, not merely whether there was a sheet. GraphSetupSheet is
// cleared before the window is destroyed, so a second close arriving during Destroy() finds no
// sheet and returns false.
bool TZentorComLineWindow::CmCloseGraphFunctionsSetup() {
    if (!GraphSetupSheet)
        return false;
    // A page of the sheet may be inside a step (a build's error box) that let the close in:
    // the sheet goes now and is deleted once that step is over.
    TWindow* sheet = std::exchange(GraphSetupSheet, nullptr)->AsWindow();
    // Has to be read before Destroy(), after which the window is gone.
    bool hadWindow = sheet->IsWindow();
    sheet->Destroy();
    DeleteWindowLater(sheet);
    if (TZentorFrame* frame = App ? App->GetFrame() : nullptr)
        frame->PressButton(qv::cmd::GraphSetup, false);
    return hadWindow;
}

// A closed sheet is deleted later, when a new one may already be open. The comparison keeps the
// old sheet's late farewell from clearing the pointer to the new one.
void TZentorComLineWindow::GraphSetupSheetGone(const TDocumentGraphSetup* sheet) {
    if (GraphSetupSheet == sheet)
        GraphSetupSheet = nullptr;
}

TGraphSetupSheet* TZentorComLineWindow::GetGraphSetupPropertySheet() const {
    return GraphSetupSheet ? GraphSetupSheet->AsSheet() : nullptr;
}

// This getter and the page getters after it give null without a sheet; otherwise the sheet
// decides, and `any` is passed on to it unchanged.
TGraphsPage* TZentorComLineWindow::GetGraphsPage(bool any) const {
    return GraphSetupSheet ? GraphSetupSheet->GraphsPage(any) : nullptr;
}

TGraphFunctionsPage* TZentorComLineWindow::GetGraphFunctionsPage(bool any) const {
    return GraphSetupSheet ? GraphSetupSheet->FunctionsPage(any) : nullptr;
}

TGraphDataPage* TZentorComLineWindow::GetGraphDataPage(bool any) const {
    return GraphSetupSheet ? GraphSetupSheet->PointsPage(any) : nullptr;
}

TGraphVariablesPage* TZentorComLineWindow::GetGraphVariablesPage(bool any) const {
    return GraphSetupSheet ? GraphSetupSheet->VariablesPage(any) : nullptr;
}

TGraphTypesPage* TZentorComLineWindow::GetGraphTypesPage(bool any) const {
    return GraphSetupSheet ? GraphSetupSheet->TypesPage(any) : nullptr;
}

bool TZentorComLineWindow::IsFunToGraphListWindowOpen() const {
    return GetGraphFunctionsPage(false) != nullptr;
}

// False without a sheet or a text; otherwise the answer is the sheet's own.
bool TZentorComLineWindow::AddFunToGraphListBox(const char* text) {
    return GraphSetupSheet && text && GraphSetupSheet->AddFunction(text);
}

void TZentorComLineWindow::UpdateFunToGraphListBox(bool added) {
    if (GraphSetupSheet)
        GraphSetupSheet->FunctionsChanged(added);
}

// ---- The graph commands of the document menu ----

void TZentorComLineWindow::CmOpenGraphFile() {
    PlayClick("QClick.wav");
    if (inHelp(App, 19452))
        return;
    // GraphFileData is a member, so what the dialog wrote there is still present after the command
    // ends. A cancelled dialog leaves the graph as it is.
    if (TFileOpenDialog(this, GraphFileData, 0, "Open Graph File").Execute() == IDOK)
        GraphFunctions(GraphFileData.FileName.c_str(), false);
}

// Like most of the commands that follow, this one is passed on to the graph window and does
// nothing while the pane is not open.
void TZentorComLineWindow::CmRemoveAllTextObjects() {
    if (IsGraphWindowOpen())
        GraphWindow->CmRemoveAllTextObjects();
}

void TZentorComLineWindow::CeRemoveAllTextObjects(TCommandEnabler& enabler) {
    CeActiveGraph(enabler);
}

void TZentorComLineWindow::CmSaveGraphFile() {
    if (IsGraphWindowOpen())
        GraphWindow->CmSaveGraph();
}

void TZentorComLineWindow::CmCopyGraphFile() {
    if (IsGraphWindowOpen())
        GraphWindow->CmCopyGraph();
}

// Shared by the commands that need a graph to work on: an open pane is not enough, it must also
// show an active graph.
void TZentorComLineWindow::CeActiveGraph(TCommandEnabler& enabler) {
    enabler.Enable(IsGraphWindowOpen() && GraphWindow->IsActiveGraph());
}

void TZentorComLineWindow::CmPointLabels() {
    if (IsGraphWindowOpen())
        GraphWindow->CmPointLabels();
}

void TZentorComLineWindow::CePointLabels(TCommandEnabler& enabler) {
    CeActiveGraph(enabler);
    // The check mark follows the graph window's mode even while the pane is closed and the command
    // is disabled.
    bool on = GraphWindow && GraphWindow->GetPointLabelsMode();
    enabler.SetCheck(on ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TZentorComLineWindow::CmPrintGraph() {
    if (inHelp(App, 19467))
        return;
    // Asks only for the graph window object, not for an open pane, unlike its neighbours.
    if (GraphWindow)
        GraphWindow->CmPrintGraph();
}

void TZentorComLineWindow::CeGraphWindowOpen(TCommandEnabler& enabler) {
    enabler.Enable(IsGraphWindowOpen());
}

void TZentorComLineWindow::CmSetDefaultOrientation() {
    if (IsGraphWindowOpen())
        GraphWindow->CmSetDefaultOrientation();
}

void TZentorComLineWindow::CmSaveAsDefaultOrientation() {
    if (IsGraphWindowOpen())
        GraphWindow->CmSaveAsDefaultOrientation();
}

void TZentorComLineWindow::CmSet2DPerspective() {
    if (IsGraphWindowOpen())
        GraphWindow->CmSet2DPerspective();
}

void TZentorComLineWindow::CmSetXAxisLogarithmic() {
    if (IsGraphWindowOpen())
        GraphWindow->CmSetXAxisLogarithmic();
}

// With the pane open, the graph window sets the whole state of the menu item. Otherwise nobody
// else would, so the item is disabled here; the two enablers below work the same way.
void TZentorComLineWindow::CeSetXAxisLogarithmic(TCommandEnabler& enabler) {
    if (IsGraphWindowOpen())
        GraphWindow->CeSetXAxisLogarithmic(enabler);
    else
        enabler.Enable(false);
}

void TZentorComLineWindow::CmSetYAxisLogarithmic() {
    if (IsGraphWindowOpen())
        GraphWindow->CmSetYAxisLogarithmic();
}

void TZentorComLineWindow::CeSetYAxisLogarithmic(TCommandEnabler& enabler) {
    if (IsGraphWindowOpen())
        GraphWindow->CeSetYAxisLogarithmic(enabler);
    else
        enabler.Enable(false);
}

void TZentorComLineWindow::CmShowGridLines() {
    if (IsGraphWindowOpen())
        GraphWindow->CmShowGridLines();
}

void TZentorComLineWindow::CeShowGridLines(TCommandEnabler& enabler) {
    if (IsGraphWindowOpen())
        GraphWindow->CeShowGridLines(enabler);
    else
        enabler.Enable(false);
}
