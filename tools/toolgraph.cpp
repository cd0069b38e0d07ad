#include "toolgraph.h"

#include "grphdata.h"
#include "zntrcmlw.h"

namespace qv::tools {

namespace {

bool NameTaken(TZentorComLineWindow& hub, const std::string& name, const GraphData* except) {
    for (GraphData* graph = hub.GetGraphList().gethead(); graph != nullptr; graph = graph->next)
        if (graph != except && graph->Name == name)
            return true;
    return false;
}

} // namespace

GraphData* TakeGraphNamed(TZentorComLineWindow& hub, const std::string& title, bool& found) {
    for (GraphData* graph = hub.GetGraphList().gethead(); graph != nullptr; graph = graph->next) {
        if (graph->Name == title) {
            found = true;
            hub.SetCurrentGraph(graph);
            return graph;
        }
    }
    found = false;
    GraphData* graph = hub.GetGraphList().add();
    if (graph != nullptr)
        hub.SetCurrentGraph(graph);
    return graph;
}

std::string UniqueGraphName(TZentorComLineWindow& hub, const std::string& name,
                            const GraphData* except) {
    if (!NameTaken(hub, name, except))
        return name;
    for (int n = 1;; ++n) {
        std::string candidate = name + " #" + std::to_string(n);
        if (!NameTaken(hub, candidate, except))
            return candidate;
    }
}

void ShowToolGraph(TZentorComLineWindow& hub, GraphData& graph) {
    graph.AttribsChanged = true;
    hub.SetCurrentGraph(&graph);
    // Rebuilt in full, with the Graph Setup sheet closed afterwards.
    hub.ShowGraph(true, true, false, false);
}

} // namespace qv::tools
