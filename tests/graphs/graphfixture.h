// A started program with one worksheet document whose graph window the tests drive: graph
// definitions made in the document, their errors collected in a list as the Graph Setup
// sheet's Graphs page would show them, and the chart's data read back.
#pragma once

#include "engine/graphdata.h"
#include "graphs/graphwindow.h"
#include "platform/win/profile/privateprofile.h"
#include "tests/worksheet/worksheetfixture.h"

#include <memory>
#include <string>
#include <vector>

class TRecordingErrors : public TGraphErrorList {
public:
    void AddError(const char* text) override {
        if (text)
            Lines.push_back(text);
        if (OnError)
            OnError();
    }
    void ClearErrors() override { Lines.clear(); }

    std::vector<std::string> Lines;
    std::function<void()> OnError;
};

using Points = std::vector<std::pair<double, double>>;

class GraphTest : public WorksheetTest {
protected:
    // Answers a file dialog with `path`.
    static ModalScript::Step choose(const std::string& path) {
        return [path](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
            return IDOK;
        };
    }

    GraphTest() {
        startWithDocument();
        TGraphSetupLinks links;
        links.GraphsPage = &errors;
        document().SetGraphSetupLinks(links);
    }

    // A graph of the document, made current.
    GraphData& addGraph(const char* name) {
        GraphData* graph = document().GetGraphList().add();
        graph->SetName(name);
        document().SetCurrentGraph(graph);
        return *graph;
    }
    static void addFunction(GraphData& graph, const char* fullName) {
        graph.Functions.add(new Function(fullName, ""));
    }
    static void setX(GraphData& graph, const char* name, double low, double high, long points) {
        Variable x(name, {low, 0}, {high, 0}, points);
        graph.SetXAxisVar(&x);
    }
    static void setZ(GraphData& graph, const char* name, double low, double high, long points) {
        Variable z(name, {low, 0}, {high, 0}, points);
        graph.SetZAxisVar(&z);
    }
    // The graph "Surface" of s[x,z] = x*z + 1 over x 0, 1, 2 and z 0, 1, made current.
    GraphData& addSurface() {
        enterLine("s[x,z] = x*z + 1");
        GraphData& surface = addGraph("Surface");
        addFunction(surface, "s[x,z]");
        setX(surface, "x", 0, 2, 3);
        setZ(surface, "z", 0, 1, 2);
        return surface;
    }
    static StrDataPnts& addPoints(GraphData& graph, const char* name,
                                  const std::vector<const char*>& x,
                                  const std::vector<const char*>& y) {
        StrDataPnts* set = graph.DataSets.add();
        set->SetName(name);
        for (std::size_t i = 0; i < x.size(); ++i)
            set->PutXDataPoint(x[i], static_cast<int>(i));
        for (std::size_t i = 0; i < y.size(); ++i)
            set->PutYDataPoint(y[i], static_cast<int>(i));
        return *set;
    }

    // Builds the graph in the document's graph window, which takes the editor's place.
    TGraphWindow& show(GraphData& graph) {
        document().GraphFunctions(&graph, false);
        QApplication::processEvents();
        return window();
    }
    TGraphWindow& window() const { return *document().GetGraphWindow(); }

    // The first line of a 2-D chart's footer.
    static std::string footer(XrtHandle chart) {
        const char* const* lines = nullptr;
        XrtGetValues(chart, xrt2d::FooterStrings, &lines, 0);
        return lines && lines[0] ? lines[0] : "";
    }

    // The chart's 2-D data: the points (x, y) of set `set`.
    std::vector<std::pair<double, double>> points(int set) const {
        XrtHandle data = window().Get2DData();
        std::vector<std::pair<double, double>> result;
        for (int i = 0; i < XrtDataGetNPoints(data, set); ++i) {
            double x = 0, y = 0;
            XrtDataGetXElementIndirect(data, set, i, &x);
            XrtDataGetYElementIndirect(data, set, i, &y);
            result.emplace_back(x, y);
        }
        return result;
    }

    TRecordingErrors errors;
};
