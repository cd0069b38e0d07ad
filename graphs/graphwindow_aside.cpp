// The chart shown while a new one is built. A build sets the chart shown aside instead of
// deleting it and builds the new chart hidden behind it: Cancel at any moment drops what
// was built and the chart set aside shows again, with its data, notes and labels, view,
// simulation frames and caption, and the definitions get back the notes the build changed
// (a label whose point moved is deleted while the data are computed). A build that ends
// otherwise, whole or with errors, shows its own chart and the one set aside goes.
#include "graphs/graphwindow.h"

#include "engine/datapoints.h"
#include "engine/graphdata.h"
#include "engine/graphnote.h"
#include "engine/variable.h"
#include "worksheet/worksheethub.h"

#include <utility>

struct TGraphWindow::ChartAside {
    // The notes of a definition before the build, which may delete and add labels.
    struct NotesOf {
        unsigned long Graph = 0;
        std::vector<GraphNote> Notes;
    };

    TChart2D* Chart2D = nullptr;
    std::unique_ptr<TChart2DData> Data2D;
    DynArray<TChart2DTextArea, 10> TextAreas2D;
    TChart3D* Chart3D = nullptr;
    std::unique_ptr<TChart3DData> Data3D;
    DynArray<TChart3DTextArea, 10> TextAreas3D;
    std::vector<double> IrregularX, IrregularZ;
    // What the chart was built from: a definition, by its number, or a graph file.
    std::optional<unsigned long> ChartGraph;
    std::string ChartFile;
    std::unique_ptr<Variable> XVariable, ZVariable;
    std::string Function3D;
    double HalfClassWidth = 0;
    LinkList<DataPnts> Frames;
    std::vector<std::optional<std::string>> SimulationLabels;
    bool SimulationLabelsMade = false;
    int SimulationLabelCount = 0;
    Orientation3D DefaultView3D;
    std::vector<NotesOf> Notes;

    bool HoldsChart() const { return Chart2D || Chart3D; }
};

void TGraphWindow::ChartAsideDeleter::operator()(ChartAside* shown) const {
    delete shown;
}

TGraphWindow::ChartAsidePtr TGraphWindow::SetChartAside() {
    ChartAsidePtr shown(new ChartAside);
    // A simulation that plays the chart stops at its next frame, as when the chart goes.
    ++ChartsDropped;
    shown->Chart2D = std::exchange(Chart2D, nullptr);
    shown->Data2D = std::move(Data2D);
    shown->TextAreas2D.swap(TextAreas2D);
    shown->Chart3D = std::exchange(Chart3D, nullptr);
    shown->Data3D = std::move(Data3D);
    shown->TextAreas3D.swap(TextAreas3D);
    shown->IrregularX = std::exchange(IrregularX, {});
    shown->IrregularZ = std::exchange(IrregularZ, {});
    shown->ChartGraph = std::exchange(ChartGraph, std::nullopt);
    shown->ChartFile = std::exchange(ChartFile, {});
    shown->XVariable = std::move(XVariable);
    shown->ZVariable = std::move(ZVariable);
    shown->Function3D = std::exchange(Function3D, {});
    shown->HalfClassWidth = std::exchange(HalfClassWidth, 0);
    shown->Frames.swap(Frames);
    shown->SimulationLabels = std::exchange(SimulationLabels, {});
    shown->SimulationLabelsMade = std::exchange(SimulationLabelsMade, false);
    shown->SimulationLabelCount = std::exchange(SimulationLabelCount, 0);
    shown->DefaultView3D = DefaultView3D;
    for (GraphData* graph : {Graph, OtherCurrentGraph()}) {
        if (!graph)
            continue;
        ChartAside::NotesOf& kept = shown->Notes.emplace_back();
        kept.Graph = graph->Number;
        for (const GraphNote* note = graph->Notes.gethead(); note; note = note->next)
            kept.Notes.push_back(*note);
    }
    ChartAsideShows = shown->HoldsChart();
    return shown;
}

void TGraphWindow::HideWhileChartAsideShows(TWindow& chart) const {
    if (ChartAsideShows)
        chart.Show(SW_HIDE);
}

void TGraphWindow::EndChartAside(ChartAside& shown, bool cancelled) {
    ChartAsideShows = false;
    if (!cancelled) {
        DropChartAside(shown);
        for (TWindow* chart : {static_cast<TWindow*>(Chart2D), static_cast<TWindow*>(Chart3D)})
            if (chart && chart->IsWindow())
                chart->Show(SW_SHOW);
        return;
    }
    // What was built goes.
    DestroyEditLabel();
    DeleteButton();
    TextAreas2D.flush();
    TextAreas3D.flush();
    DeleteCharts();
    Frames.flush();
    DeleteSimulationLabels();
    for (const ChartAside::NotesOf& kept : shown.Notes)
        if (GraphData* graph = GraphNumbered(kept.Graph)) {
            graph->Notes.flush();
            for (const GraphNote& note : kept.Notes)
                graph->SetNote(&note);
        }
    // The chart shown before comes back, unless its definition went meanwhile.
    GraphData* chartGraph = shown.ChartGraph ? GraphNumbered(*shown.ChartGraph) : nullptr;
    if (shown.ChartGraph && !chartGraph) {
        DropChartAside(shown);
        shown.ChartFile.clear();
    }
    Chart2D = std::exchange(shown.Chart2D, nullptr);
    Data2D = std::move(shown.Data2D);
    TextAreas2D.swap(shown.TextAreas2D);
    Chart3D = std::exchange(shown.Chart3D, nullptr);
    Data3D = std::move(shown.Data3D);
    TextAreas3D.swap(shown.TextAreas3D);
    IrregularX = std::move(shown.IrregularX);
    IrregularZ = std::move(shown.IrregularZ);
    XVariable = std::move(shown.XVariable);
    ZVariable = std::move(shown.ZVariable);
    Function3D = std::move(shown.Function3D);
    HalfClassWidth = shown.HalfClassWidth;
    Frames.swap(shown.Frames);
    SimulationLabels = std::move(shown.SimulationLabels);
    SimulationLabelsMade = shown.SimulationLabelsMade;
    SimulationLabelCount = shown.SimulationLabelCount;
    DefaultView3D = shown.DefaultView3D;
    Graph = chartGraph;
    ChartGraph = chartGraph ? shown.ChartGraph : std::nullopt;
    GraphFile = ChartFile = shown.ChartFile;
    // The window may have changed its size meanwhile.
    const TRect client = GetClientRect();
    for (TWindow* chart : {static_cast<TWindow*>(Chart2D), static_cast<TWindow*>(Chart3D)})
        if (chart && chart->IsWindow()) {
            chart->MoveWindow(0, 0, client.width(), client.height());
            chart->Show(SW_SHOW);
        }
    SaveOrientation();
    CreateButton();
    if (Graph)
        SetGraphWindowCaption();
    else
        ShowCaption(GraphFile);
    RepaintDocument();
}

void TGraphWindow::DropChartAside(ChartAside& shown) {
    shown.TextAreas2D.flush();
    shown.TextAreas3D.flush();
    auto destroy = [](auto*& chart) {
        if (chart) {
            chart->Destroy();
            delete std::exchange(chart, nullptr);
        }
    };
    destroy(shown.Chart2D);
    destroy(shown.Chart3D);
    shown.Data2D.reset();
    shown.Data3D.reset();
    shown.IrregularX.clear();
    shown.IrregularZ.clear();
    shown.ChartGraph.reset();
    shown.Frames.flush();
}

GraphData* TGraphWindow::GraphNumbered(unsigned long number) const {
    if (!Hub)
        return nullptr;
    // The copy that Graph Setup edits (what F9 and Graph Setup's Build Graph show) is no
    // graph of the list.
    if (GraphData* temp = Hub->GetTempGraph(); temp && temp->Number == number)
        return temp;
    for (GraphData* graph = Hub->GetGraphList().gethead(); graph; graph = graph->next)
        if (graph->Number == number)
            return graph;
    return nullptr;
}
