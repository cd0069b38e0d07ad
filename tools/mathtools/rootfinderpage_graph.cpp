// The root finder's Graph F(x): the expression's table over the range, then the "Root Plot"
// graph of the document, in which the roots are labelled: a document function is drawn by
// the graph window, which labels its zeros itself; a typed expression is drawn as the
// table's data set with labels on the points where it is 0.
#include "tools/mathtools/rootfinderpage.h"

#include "engine/datapoints.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "platform/owl/listbox.h"
#include "platform/owl/waitcursor.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "tools/toolgraph.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <cmath>

namespace {

GraphData* graphNamed(TWorksheetHub& hub, const std::string& name) {
    if (name.empty())
        return nullptr;
    for (GraphData* graph = hub.GetGraphList().gethead(); graph; graph = graph->next)
        if (graph->Name == name)
            return graph;
    return nullptr;
}

// The document's only graph when it is the empty current graph that a new document has.
GraphData* emptyDefaultGraph(TWorksheetHub& hub) {
    GraphData* graph = hub.GetGraphList().gethead();
    if (!graph || graph->next || graph != hub.GetCurrentGraph() || graph->Functions.filled > 0 ||
        graph->DataSets.count() > 0 || graph->Name != "DefaultGraphName")
        return nullptr;
    return graph;
}

} // namespace

void TRootFinderPage::BNClickedGraphAnswer() {
    TWaitCursor wait;
    int answer = IDYES;
    if (ComputeGraphValues() && ImaginarySeen)
        answer = ImaginaryLarge ? Say(qv::str::ComplexResultsImaginary, 0x2024)
                                : Say(qv::str::ComplexResultsSmallImaginary, 0x2021);
    if ((answer != IDYES && answer != IDOK) || TableX.empty())
        return;
    // The inputs were accepted for the table; read again, they give the same range.
    TRealInputs inputs;
    if (TakeRealInputs(inputs, false))
        GraphRoots(inputs);
}

void TRootFinderPage::GraphRoots(const TRealInputs& inputs) {
    TWorksheetHub* hub = GetHub();
    Parser* parser = GetParser();
    ToolParameters* parameters = GetParameters();
    if (!hub || !parser || !parameters || !TakeRangedVariable(inputs))
        return;

    const bool function = inputs.FunctionIndex >= 0;
    const std::string* nameValue =
        function ? parser->get_func_name_value(inputs.FunctionIndex) : nullptr;
    const std::string name = "Root Plot for: " + (nameValue ? *nameValue : inputs.Expression);
    if (TZentorClient* client = App ? App->GetClient() : nullptr)
        client->setComLineWindowFocus(hub);

    // The graph of that name, else the last root plot of the document, else the empty graph
    // of a new document, else a new graph.
    GraphData* graph = graphNamed(*hub, name);
    const bool foundByName = graph != nullptr;
    if (!graph)
        graph = graphNamed(*hub, parameters->RootPlotName);
    if (!graph)
        graph = emptyDefaultGraph(*hub);
    if (!graph) {
        graph = hub->GetGraphList().add();
        if (!graph) {
            RestoreVariable(StepVariable);
            return;
        }
        graph->SetDirectory("");
        graph->Type = 14;
        graph->DataLayout = 1;
    }
    hub->SetCurrentGraph(graph);
    if (App) {
        graph->SetDefaultOrientation(&App->GetSettings());
        graph->SetDefaultColors(&App->GetSettings());
    }
    graph->Functions.flush();
    graph->DataSets.flush();
    graph->FlushLabels();

    if (function) {
        const std::string* fullName = parser->get_func_name(inputs.FunctionIndex);
        const std::string* body = parser->get_func_value(inputs.FunctionIndex);
        graph->Functions.add(
            new Function(fullName ? *fullName : inputs.Expression, body ? *body : std::string()));
        graph->IncrementLabelSets(graph->Functions.filled);
        graph->SetXAxisVar(StepVariable.Get());
        graph->SetZAxisVar(nullptr);
    } else if (!FunValues.empty()) {
        StrDataPnts* set = graph->DataSets.add();
        set->SetName(inputs.Expression.c_str());
        set->SetLabel(inputs.Expression.c_str());
        int labels = 0;
        for (std::size_t i = 0; i < TableX.size() && i < FunValues.size(); ++i) {
            const std::string x = AnswerText(TableX[i]);
            const int point = static_cast<int>(i);
            set->PutXDataPoint(x.c_str(), point);
            set->PutYDataPoint(AnswerText(FunValues[i]).c_str(), point);
            if (std::fabs(FunValues[i]) < 1e-10) {
                const std::string label = " (" + x + " , 0) ";
                graph->SetNote(label.c_str(), 0, point, labels++, false);
            }
        }
    }

    std::string title;
    if (graph->Functions.filled > 0)
        for (int slot = 0; slot <= graph->Functions.maxfullindex(); ++slot)
            if (Function* first = graph->Functions.items[slot]) {
                title = first->GetFuncFullNameAndValue();
                break;
            }
    if (StrDataPnts* set = graph->DataSets.gethead(); set && set->name)
        title += *set->name;
    graph->SetYAxisTitle(title.c_str(), true);
    graph->SetHeader(("Root Plot for: " + title).c_str(), true);
    graph->SetFooter(("Roots for: " + title).c_str(), true);

    if (!foundByName) {
        graph->SetName(qv::tools::UniqueGraphName(*hub, name, graph).c_str());
        graph->SetXAxisTitle(inputs.Variable.c_str(), true);
    }
    parameters->RootPlotName = graph->Name;

    qv::tools::DrawToolGraph(*hub, *graph, true);
    RestoreVariable(StepVariable);
}
