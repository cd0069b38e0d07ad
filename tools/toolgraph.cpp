/*
 * Finds, names and draws the document graphs that carry a tool page's answer. Lookups walk the
 * hub's linked list from its head, by name or by number, and TakeGraphNamed also moves the hub's
 * current graph. DrawToolGraph checks the graph first and then goes through ShowToolGraph, which
 * rebuilds the graph window while the hub's updating flag is set and afterwards moves the open
 * utility sheets off the plot area.
 */
#include "tools/toolgraph.h"

#include "engine/graphdata.h"
#include "graphs/graphwindow.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/calculussheet.h"
#include "worksheet/mathtoolssheet.h"
#include "worksheet/quickgraphsheet.h"
#include "worksheet/utilitysheet.h"
#include "worksheet/worksheethub.h"

namespace qv::tools {

namespace {

bool NameTaken(TWorksheetHub& hub, const std::string& name, const GraphData* except) {
    for (GraphData* graph = hub.GetGraphList().gethead(); graph != nullptr; graph = graph->next)
        if (graph != except && graph->Name == name)
            return true;
    return false;
}

} // namespace

GraphData* TakeGraphNamed(TWorksheetHub& hub, const std::string& title, bool& found) {
    for (GraphData* graph = hub.GetGraphList().gethead(); graph != nullptr; graph = graph->next) {
        if (graph->Name == title) {
            found = true;
            hub.SetCurrentGraph(graph);
            return graph;
        }
    }
    found = false;
    // The new graph does not get the title here; until the caller names it, another call with the
    // same title appends a further graph.
    GraphData* graph = hub.GetGraphList().add();
    if (graph != nullptr)
        hub.SetCurrentGraph(graph);
    return graph;
}

GraphData* GraphNumbered(TWorksheetHub& hub, unsigned long number) {
    for (GraphData* graph = hub.GetGraphList().gethead(); graph != nullptr && number != 0;
         graph = graph->next)
        if (graph->Number == number)
            return graph;
    return nullptr;
}

std::string UniqueGraphName(TWorksheetHub& hub, const std::string& name, const GraphData* except) {
    if (!NameTaken(hub, name, except))
        return name;
    // Ends at the latest one step after the number of graphs in the list. With "Data" and "Data
    // #1" taken, n = 1 fails and "Data #2" is returned.
    for (int n = 1;; ++n) {
        std::string candidate = name + " #" + std::to_string(n);
        if (!NameTaken(hub, candidate, except))
            return candidate;
    }
}

bool DrawToolGraph(TWorksheetHub& hub, GraphData& graph, bool markRoots) {
    TZentorApp* app = TZentorApp::GetZentorApp();
    if (!hub.SetGraphDataType(&graph))
        return false;
    // Read only after SetGraphDataType has accepted the graph, so the layout test below judges the
    // type as that call leaves it.
    const int type = graph.Type;
    if (graph.DataLayout == 2 && type != 1 && type != 14 && type != 5 && type != 9 && type != 13) {
        if (app)
            app->DispMessageBox(nullptr, qv::str::XAxisCoordinateValues, qv::str::GraphingUtility,
                                0x2030);
        return false;
    }
    // Set for this one build only. The graph stays in the document's list, so a flag left on would
    // still be there at its next redraw.
    graph.RootLabels = markRoots;
    ShowToolGraph(hub, graph);
    graph.RootLabels = false;
    TGraphWindow* window = hub.GetGraphWindow();
    // Errors from the window are reported, but the result stays true: the graph was drawn, not
    // refused.
    if (app && window && window->GetErrorFlag())
        app->DispMessageBox(nullptr, qv::str::ErrorsOccurredWhileCalculating, graph.Name.c_str(),
                            qv::str::GraphingUtility, 0x2040);
    return true;
}

void ShowToolGraph(TWorksheetHub& hub, GraphData& graph) {
    graph.AttribsChanged = true;
    hub.SetCurrentGraph(&graph);
    // Rebuilt in full, with the Graph Setup sheet closed afterwards; meanwhile the document
    // counts as building a graph.
    hub.SetGraphUpdating(true);
    hub.ShowGraph(true, true, false, false);
    hub.SetGraphUpdating(false);
    StepSheetsAside(hub);
}

void StepSheetsAside(TWorksheetHub& hub) {
    const TGraphWindow* window = hub.GetGraphWindow();
    if (!window)
        return;
    const QRect plotArea = window->GetPlotArea();
    for (TUtilitySheet* sheet : {static_cast<TUtilitySheet*>(hub.GetMathToolsPropertySheet()),
                                 static_cast<TUtilitySheet*>(hub.GetCalculusPropertySheet()),
                                 static_cast<TUtilitySheet*>(hub.GetQuickGraphPropertySheet())})
        if (sheet)
            MoveSheetOffWindow(*sheet, *window, plotArea);
}

} // namespace qv::tools
