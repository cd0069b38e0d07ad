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
// The check run of the tests measures the integration and the Quick Graph at a size where
// the points outweigh the start, and fails a pair whose row with the worksheet in front
// takes more than kCheckedFrontCost times the processor time of its row with the graph
// window in front: generous for a loaded machine, and well below what a layout or a list
// written out at each point costs (six times, and more, in the sanitizer build). The two
// rows run one after the other, and load that comes or goes between them changes the
// processor time a step takes (other processes share the caches and the cores' time); so a
// pair beyond the limit is measured again, a try with each front in turn, and fails only
// when the cheapest tries of each front are still that far apart.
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

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <map>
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

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// What a step took: the time on the clock and the processor time of the process.
struct Cost {
    double seconds;
    double processor;
};

template <typename Step> Cost costOf(Step step) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double processorStart = processorSeconds();
    step();
    QApplication::processEvents();
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            processorSeconds() - processorStart};
}

constexpr double kCheckedFrontCost = 2.5;
// How many tries with each front, in turn, a pair beyond the limit gets before it fails.
constexpr int kCheckedRetries = 4;
// The check run compares the cheapest of a few integrations of each row, so that a moment
// of load on the machine does not decide it. A Quick Graph brings its graph window to the
// front: its rows graph once.
constexpr int kCheckedTries = 3;
// The sizes of the check run: a few seconds each in the sanitizer build.
constexpr const char* kCheckedIntegrationEnd = "50000";
constexpr long kCheckedQuickGraphPoints = 40000;

// The graph of f that the graph window shows when it is put in front; the document keeps
// it to the exit.
GraphData* graphOfF = nullptr;

// Front 0: the worksheet; 1: the graph window of a graph of f.
void PutInFront(TZentorComLineWindow& document, long front) {
    if (front != 1) {
        document.CmShowMathWindow();
        return;
    }
    if (!graphOfF) {
        graphOfF = document.GetGraphList().add();
        graphOfF->SetName("Sine");
        graphOfF->Functions.add(new Function("f[x]", ""));
        Variable x("x", {0, 0}, {10, 0}, 100);
        graphOfF->SetXAxisVar(&x);
    }
    document.SetCurrentGraph(graphOfF);
    document.ShowGraphWindow(graphOfF, false);
    document.CmCloseGraphFunctionsSetup();
}

// Compares, in a check run, the processor time of the two rows of `pair`: argument 0 of a
// benchmark puts the worksheet in front, 1 the graph window. The row that runs second
// compares the cheapest try of each; beyond kCheckedFrontCost it measures the pair again,
// `tryWith(front)` giving the processor time of one try with that front, and fails when
// the worksheet in front still costs more than kCheckedFrontCost times as much. It ends
// with the front of its own row.
template <typename Try>
void CompareFrontsInCheckRun(benchmark::State& state, const std::string& pair, double seconds,
                             Try tryWith) {
    if (!qvbench::isCheckRun())
        return;
    static std::map<std::string, std::map<long, double>> measured;
    std::map<long, double>& rows = measured[pair];
    rows[static_cast<long>(state.range(0))] = seconds;
    if (rows.size() < 2)
        return;
    const long last = static_cast<long>(state.range(0));
    const auto ratio = [&rows] { return rows[0] / std::max(rows[1], 1e-6); };
    for (int retry = 0; retry < kCheckedRetries && ratio() > kCheckedFrontCost; ++retry)
        for (const long front : {1 - last, last})
            rows[front] = std::min(rows[front], tryWith(front));
    state.counters["worksheet_to_graph"] = ratio();
    if (ratio() > kCheckedFrontCost) {
        const std::string why = pair + " with the worksheet in front took " +
                                std::to_string(ratio()) +
                                " times the processor time of the graph window in front";
        state.SkipWithError(why.c_str());
    }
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
        const double seconds = costOf([&] { click(page, qv::ctl::Compute); }).seconds;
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
    PutInFront(document, state.range(0));
    document.OpenCalculusUtility(nullptr, 0);
    TDialog& page = *document.GetIntegrationPage(false);
    namespace integration = qv::ctl::integration;
    const auto integrate = [&] {
        typeInto(page, integration::Expression, "ABS[f[x]]");
        typeInto(page, integration::LowerLimit0, "0");
        typeInto(page, integration::UpperLimit0,
                 qvbench::isCheckRun() ? kCheckedIntegrationEnd : "1000000");
        const Cost cost = costOf([&] { click(page, integration::Integrate); });
        if (page.GetDlgItemText(integration::Answer).empty())
            state.SkipWithError("the integration gave no answer");
        return cost;
    };
    double cheapest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const Cost cost = integrate();
        state.SetIterationTime(cost.seconds);
        cheapest = std::min(cheapest, cost.processor);
    }
    CompareFrontsInCheckRun(state, "The integration", cheapest, [&](long front) {
        PutInFront(document, front);
        return integrate().processor;
    });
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
    PutInFront(document, state.range(0));
    document.OpenQuickGraphUtility(nullptr, 0);
    TDialog& page = *document.GetQuickGraphFunctionPage(false);
    const long points = qvbench::isCheckRun() ? kCheckedQuickGraphPoints : 1000000;
    const auto graph = [&] {
        // A graph of its own each time, without the question where to draw it.
        click(page, qv::ctl::quickgraph::NewGraph);
        typeInto(page, qv::ctl::quickgraph::Expression, "x*x");
        typeInto(page, qv::ctl::RangeVariable, "x");
        typeInto(page, qv::ctl::RangeStart, "0");
        typeInto(page, qv::ctl::RangeEnd, "1");
        typeInto(page, qv::ctl::RangePoints, std::to_string(points));
        const Cost cost = costOf([&] { click(page, qv::ctl::GraphFunction); });
        TGraphWindow* window = document.GetGraphWindow();
        if (!window || XrtDataGetNPoints(window->Get2DData(), 0) != points)
            state.SkipWithError("the graph does not hold every point");
        return cost;
    };
    double cheapest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const Cost cost = graph();
        state.SetIterationTime(cost.seconds);
        state.counters["us_per_point"] = 1e6 * cost.seconds / static_cast<double>(points);
        cheapest = std::min(cheapest, cost.processor);
    }
    CompareFrontsInCheckRun(state, "The Quick Graph", cheapest, [&](long front) {
        PutInFront(document, front);
        return graph().processor;
    });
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
    ->Iterations(qvbench::sized(1, kCheckedTries));
BENCHMARK(QuickGraphInFront)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
