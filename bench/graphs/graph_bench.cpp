// Graphs built and drawn through a worksheet document's graph window, offscreen: a 2-D
// graph of a user function over 1,000 points, a family of 10 such curves, and a 3-D
// surface of a two-variable function on a 100 x 100 grid. One iteration goes from the
// graph's definition to a drawn image of the chart. Targets: 2-D under 20 ms, 3-D under
// 150 ms. Then a graph of 200 points built in the place of a chart of 200 points and of
// one of 1,000,000 (shown and drawn before each build, untimed): setting the chart shown
// aside reads nothing of its layout and its repaints copy a picture of it, so the second
// row costs some milliseconds more than the first (the memory given back), not the
// hundreds that laying out and drawing a million points take. Then graph files of
// 100,000 labelled data sets of one and of ten points, opened from the file to a drawn
// image: within a few seconds each.
#include "bench/support/benchprogram.h"
#include "bench/support/checkrun.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "graphs/chart2dcontrol.h"
#include "graphs/chart3dcontrol.h"
#include "graphs/graphwindow.h"
#include "shell/documentclient.h"
#include "worksheet/documentwindow.h"
#include "worksheet/matheditor.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// The program started once for all benchmarks, with one new document.
class Program : public BenchProgram {
public:
    Program() : BenchProgram(std::string(QV_STAGE_DIR) + "/") {}

    TZentorComLineWindow& document() const { return CurrentDocument(); }
    Parser& parser() const { return document().GetMathEditorWindow()->GetParser(); }
};

Program& program() {
    return BenchProgram::keptToExit<Program>();
}

// A graph of the document, made current, with its functions and axis variables.
GraphData& defineGraph(const char* name, int functions, long xPoints, long zPoints) {
    TZentorComLineWindow& document = program().document();
    Parser& parser = program().parser();
    GraphData* graph = document.GetGraphList().add();
    graph->SetName(name);
    for (int k = 1; k <= functions; ++k) {
        const std::string n = std::to_string(k);
        if (zPoints > 0) {
            parser.eval_exp("s(x,z) = SIN[x]*COS[z]*EXP[-(x^2+z^2)/20]", true, false, false);
            graph->Functions.add(new Function("s[x,z]", ""));
        } else {
            parser.eval_exp("f" + n + "(x) = x^2*SIN[x]/" + n + "+EXP[-x/3]", true, false, false);
            graph->Functions.add(new Function("f" + n + "[x]", ""));
        }
    }
    Variable x("x", {-10, 0}, {10, 0}, xPoints);
    graph->SetXAxisVar(&x);
    if (zPoints > 0) {
        Variable z("z", {-10, 0}, {10, 0}, zPoints);
        graph->SetZAxisVar(&z);
    }
    document.SetCurrentGraph(graph);
    return *graph;
}

// The chart control that shows the graph.
QWidget* chartWidget() {
    TGraphWindow& window = *program().document().GetGraphWindow();
    TWindow* chart = window.GetChart3D() ? static_cast<TWindow*>(window.GetChart3D())
                                         : static_cast<TWindow*>(window.GetChart2D());
    return chart->GetHandle();
}

// Builds the graph in the document's graph window and draws its chart into an image; the
// counters give the share of each, in milliseconds per iteration. `untimedFirst`, when
// given, runs before each build outside the time.
void buildAndDraw(benchmark::State& state, GraphData& graph,
                  const std::function<void()>& untimedFirst = {}) {
    using Clock = std::chrono::steady_clock;
    TZentorComLineWindow& document = program().document();
    Clock::duration building{}, drawing{};
    for (auto _ : state) {
        if (untimedFirst) {
            state.PauseTiming();
            untimedFirst();
            state.ResumeTiming();
        }
        const Clock::time_point start = Clock::now();
        document.GraphFunctions(&graph, false);
        QApplication::processEvents();
        const Clock::time_point built = Clock::now();
        QImage image = chartWidget()->grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
        drawing += Clock::now() - built;
        building += built - start;
        state.counters["width"] = image.width();
        state.counters["height"] = image.height();
    }
    auto perIteration = [&](Clock::duration total) {
        return benchmark::Counter(std::chrono::duration<double, std::milli>(total).count(),
                                  benchmark::Counter::kAvgIterations);
    };
    state.counters["build_ms"] = perIteration(building);
    state.counters["draw_ms"] = perIteration(drawing);
    if (program().parser().IsAnError() || document.GetGraphWindow()->GetErrorFlag())
        state.SkipWithError("the graph has errors");
    // With QV_GRAPH_RENDER_DIR set, the last image is saved there for looking at.
    if (const char* folder = std::getenv("QV_GRAPH_RENDER_DIR"))
        chartWidget()->grab().save(QString::fromLocal8Bit(folder) + "/" +
                                   QString::fromStdString(graph.Name) + ".png");
}

void UserFunction2D1000Points(benchmark::State& state) {
    buildAndDraw(state, defineGraph("Curve", 1, qvbench::sized(1000L, 10L), 0));
}

void Family2D10Curves1000Points(benchmark::State& state) {
    buildAndDraw(state,
                 defineGraph("Family", qvbench::sized(10, 2), qvbench::sized(1000L, 10L), 0));
}

void Surface3D100By100(benchmark::State& state) {
    buildAndDraw(state,
                 defineGraph("Surface", 1, qvbench::sized(100L, 5L), qvbench::sized(100L, 5L)));
}

// A graph of 200 points built where the chart of a graph of `state.range(0)` points shows,
// drawn as on screen.
void SmallGraphAfterAnother(benchmark::State& state) {
    const long replaced = state.range(0);
    const std::string size = std::to_string(replaced);
    GraphData& shown = defineGraph(("Shown " + size).c_str(), 1, replaced, 0);
    GraphData& small = defineGraph(("Small after " + size).c_str(), 1, 200, 0);
    buildAndDraw(state, small, [&] {
        program().document().GraphFunctions(&shown, false);
        QApplication::processEvents();
        chartWidget()->grab();
    });
    state.counters["replaced_points"] = static_cast<double>(replaced);
}

// A graph file as the program writes it: `sets` data sets of `points` points each, every
// set with a legend label.
std::string graphFile(int sets, int points) {
    const std::string path =
        program().Path("sets-" + std::to_string(sets) + "-" + std::to_string(points) + ".g2d");
    if (std::filesystem::exists(path))
        return path;
    std::string text =
        "QuarvelChartData 2\r\nlayout 2\r\nhole 1e+308\r\nsets " + std::to_string(sets) + "\r\n";
    for (int s = 0; s < sets; ++s) {
        text += "set " + std::to_string(s) + " " + std::to_string(points) + "\r\n";
        for (int p = 0; p < points; ++p)
            text += std::to_string(p) + " " + std::to_string((s * 7 + p * 3) % 100) + "\r\n";
    }
    text += "end\r\n[Many]\r\nHeader=Many sets\r\nType=1\r\nNumDataSets=" + std::to_string(sets) +
            "\r\n";
    for (int s = 1; s <= sets; ++s)
        text += "SetLabel" + std::to_string(s) + "=series " + std::to_string(s) + "\r\n";
    std::ofstream(path, std::ios::binary) << text;
    // Older than a tick of the file clock, as a file the user picks is.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                               std::chrono::seconds(10));
    return path;
}

// Opens a graph file of many data sets in the document's graph window and draws it.
void OpenGraphFileOfManySets(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const std::string path = graphFile(qvbench::sized(100000, 50), points);
    TZentorComLineWindow& document = program().document();
    for (auto _ : state) {
        document.GraphFunctions(path.c_str(), false);
        QApplication::processEvents();
        QImage image = chartWidget()->grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    if (!document.GetGraphWindow()->IsActiveGraph())
        state.SkipWithError("the graph file did not open");
}

} // namespace

BENCHMARK(UserFunction2D1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(Family2D10Curves1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(Surface3D100By100)->Unit(benchmark::kMillisecond);
// Each iteration builds and draws the replaced graph first: a fixed count keeps that bounded.
BENCHMARK(SmallGraphAfterAnother)
    ->Arg(200)
    ->Arg(qvbench::sized(1000000L, 1000L))
    ->Iterations(qvbench::sized(5, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OpenGraphFileOfManySets)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
