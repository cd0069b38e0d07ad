// Long computations with their lists on screen, offscreen: a Quick Calc of x*x over 10,000
// and over 100,000 points with its table shown (the Variables pane of the worksheet beside
// it), and an integration of ABS[f[x]] (f[x] = SIN[x]) from 0 to 1,000,000 and a Quick
// Graph of x*x over 1,000,000 points, each once with the worksheet in front and once with
// the graph window in front. Each pump of the computation may paint the lists that
// changed; that must cost the same whatever their length, and the Variables pane beside
// the worksheet must not add to each point's cost.
// Targets: the Quick Calc of 100,000 points takes at most 12 times as long as that of
// 10,000 (compare the two rows); the integration and the Quick Graph with the worksheet in
// front take at most 1.5 times as long as with the graph window in front (compare the two
// rows of each).
#include "bench/support/benchprogram.h"
#include "bench/support/checkrun.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "graphs/graphwindow.h"
#include "platform/owl/listwindow.h"
#include "resources/calculusids.h"
#include "resources/commonids.h"
#include "resources/quickids.h"
#include "tools/mathtools/quickcalcpage.h"
#include "worksheet/documentwindow.h"
#include "worksheet/matheditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

// The program started once, with one new document that declares f and x.
class Program : public BenchProgram {
public:
    Program() : BenchProgram(std::string(QV_STAGE_DIR) + "/") {
        Parser& parser = CurrentDocument().GetMathEditorWindow()->GetParser();
        parser.eval_exp("f(x) = SIN[x]", true, false, false);
        parser.eval_exp("x = 5", true, false, false);
        CurrentDocument().UpdateVarListWindow();
        CurrentDocument().UpdateFunListWindow();
    }
};

Program& program() {
    return BenchProgram::keptToExit<Program>();
}

// Replaces the text of a page's edit or combo box, as typing would.
void typeInto(TDialog& page, int id, const std::string& text) {
    QWidget* widget = page.GetDlgItem(id);
    QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        edit = combo->lineEdit();
    if (edit)
        edit->setText(QString::fromStdString(text));
}

// Clicks a page's button; the computation it starts runs to its end inside the click.
void click(TDialog& page, int id) {
    if (auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id)))
        button->click();
}

template <typename Step> double secondsOf(Step step) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    step();
    QApplication::processEvents();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Argument 0 of a benchmark: the worksheet in front; 1: the graph window of a graph of f.
void PutInFront(TZentorComLineWindow& document, const benchmark::State& state) {
    if (state.range(0) != 1) {
        document.CmShowMathWindow();
        return;
    }
    GraphData* graph = document.GetGraphList().add();
    graph->SetName("Sine");
    graph->Functions.add(new Function("f[x]", ""));
    Variable x("x", {0, 0}, {10, 0}, 100);
    graph->SetXAxisVar(&x);
    document.SetCurrentGraph(graph);
    document.ShowGraphWindow(graph, false);
    document.CmCloseGraphFunctionsSetup();
}

void QuickCalcTableShown(benchmark::State& state) {
    TZentorComLineWindow& document = program().CurrentDocument();
    document.CmShowMathWindow();
    document.OpenMathToolsUtility(nullptr, 0);
    auto& page = dynamic_cast<TQuickCalcPage&>(*document.GetQuickCalcPage(false));
    const std::string points = std::to_string(state.range(0));
    for (auto _ : state) {
        typeInto(page, qv::ctl::quickcalc::Expression, "x*x");
        typeInto(page, qv::ctl::RangeStart, "0");
        typeInto(page, qv::ctl::RangeEnd, "1");
        typeInto(page, qv::ctl::RangePoints, points);
        const double seconds = secondsOf([&] { click(page, qv::ctl::Compute); });
        state.SetIterationTime(seconds);
        state.counters["us_per_point"] = 1e6 * seconds / static_cast<double>(state.range(0));
        if (page.GetTable().GetItemCount() != state.range(0))
            state.SkipWithError("the table does not hold every point");
    }
    document.CmCloseMathToolsUtility();
}

// The integration of ABS[f[x]] from 0 to 1,000,000, with the window of PutInFront in front.
void IntegrationInFront(benchmark::State& state) {
    TZentorComLineWindow& document = program().CurrentDocument();
    PutInFront(document, state);
    document.OpenCalculusUtility(nullptr, 0);
    TDialog& page = *document.GetIntegrationPage(false);
    namespace integration = qv::ctl::integration;
    for (auto _ : state) {
        typeInto(page, integration::Expression, "ABS[f[x]]");
        typeInto(page, integration::LowerLimit0, "0");
        typeInto(page, integration::UpperLimit0, qvbench::isCheckRun() ? "30" : "1000000");
        state.SetIterationTime(secondsOf([&] { click(page, integration::Integrate); }));
        if (page.GetDlgItemText(integration::Answer).empty())
            state.SkipWithError("the integration gave no answer");
    }
    state.counters["graph_in_front"] = document.IsGraphWindowOpen() ? 1 : 0;
    document.CmCloseCalculusUtility();
    document.CmShowMathWindow();
}

// A Quick Graph of x*x over 1,000,000 points, the table computed by the page and drawn as
// a point set, with the window of PutInFront in front.
void QuickGraphInFront(benchmark::State& state) {
    TZentorComLineWindow& document = program().CurrentDocument();
    // The variables of a worksheet that has been worked in, as the Variables pane lists them.
    Parser& parser = document.GetMathEditorWindow()->GetParser();
    for (const char* line : {"r = 2.5", "area = PI*r^2", "a = 2", "b = a^3", "c = 1/3", "d = 4"})
        parser.eval_exp(line, true, false, false);
    document.UpdateVarListWindow();
    PutInFront(document, state);
    document.OpenQuickGraphUtility(nullptr, 0);
    TDialog& page = *document.GetQuickGraphFunctionPage(false);
    const long points = qvbench::isCheckRun() ? 30 : 1000000;
    for (auto _ : state) {
        // A graph of its own each time, without the question where to draw it.
        click(page, qv::ctl::quickgraph::NewGraph);
        typeInto(page, qv::ctl::quickgraph::Expression, "x*x");
        typeInto(page, qv::ctl::RangeVariable, "x");
        typeInto(page, qv::ctl::RangeStart, "0");
        typeInto(page, qv::ctl::RangeEnd, "1");
        typeInto(page, qv::ctl::RangePoints, std::to_string(points));
        const double seconds = secondsOf([&] { click(page, qv::ctl::GraphFunction); });
        state.SetIterationTime(seconds);
        state.counters["us_per_point"] = 1e6 * seconds / static_cast<double>(points);
        TGraphWindow* window = document.GetGraphWindow();
        if (!window || XrtDataGetNPoints(window->Get2DData(), 0) != points)
            state.SkipWithError("the graph does not hold every point");
    }
    document.CmCloseQuickGraphUtility();
    document.CmShowMathWindow();
}

} // namespace

BENCHMARK(QuickCalcTableShown)
    ->Arg(qvbench::sized(10000, 10))
    ->Arg(qvbench::sized(100000, 100))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(IntegrationInFront)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(QuickGraphInFront)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
