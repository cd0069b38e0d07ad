// Graphs built and drawn through a worksheet document's graph window, offscreen: a 2-D
// graph of a user function over 1,000 points, a family of 10 such curves, and a 3-D
// surface of a two-variable function on a 100 x 100 grid. One iteration goes from the
// graph's definition to a drawn image of the chart. Targets: 2-D under 20 ms, 3-D under
// 150 ms.
#include "desktopmessages.h"
#include "grphdata.h"
#include "grphwndw.h"
#include "inifile.h"
#include "modalhook.h"
#include "och2dowl.h"
#include "och3dowl.h"
#include "parser.h"
#include "regedit.h"
#include "settingsfile.h"
#include "sound.h"
#include "version.h"
#include "worksheetdocuments.h"
#include "zentrapp.h"
#include "zntrclnt.h"
#include "zntrcmlw.h"
#include "zntrmath.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The program started once for all benchmarks, as a returning user, with one new document;
// HOME and the user's folders lie in a temporary folder removed at exit.
class Program {
public:
    Program() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root = pattern;
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        std::filesystem::create_directories(root / "home");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TApplication::EnsureQtApplication();
        InstallWorksheetDocuments();
        qv::setMessageSink(&sink);
        // Nothing may wait for a person: every box and dialog is answered at once.
        SetModalHook([](TModalRequest&) { return IDOK; });
        qv::win::SetWaveObserver([](const std::string&) {});

        const std::string stage = std::string(QV_STAGE_DIR) + "/";
        const std::string settings = LocateSettingsFile(GetAppDataDir(), stage);
        CRegistryEdit registry;
        registry.root = HKEY_CURRENT_USER;
        registry.WriteRegistryText("Software\\Quarvel\\Quarvel", "Version", qv::ProgramVersion);
        IniFile(settings).WriteInt("OPTIONS", "AutoCheckVersion", 0);
        app = std::make_unique<TZentorApp>(settings, std::vector<std::string>{}, stage);
        app->InitInstance();
        QApplication::processEvents();
    }
    void removeFolder() const {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    TZentorComLineWindow& document() const {
        return dynamic_cast<TZentorComLineWindow&>(*app->GetClient()->GetCurrentComLineWindow());
    }
    Parser& parser() const { return document().GetMathEditorWindow()->GetParser(); }

private:
    std::filesystem::path root;
    qv::win::DesktopMessageSink sink;
    std::unique_ptr<TZentorApp> app;
};

// Kept to the end of the process: taken down while Qt's own statics go away at exit, the
// program would crash; only its temporary folder is removed then.
Program& program() {
    static Program* started = [] {
        auto* made = new Program;
        std::atexit([] { program().removeFolder(); });
        return made;
    }();
    return *started;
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
// counters give the share of each, in milliseconds per iteration.
void buildAndDraw(benchmark::State& state, GraphData& graph) {
    using Clock = std::chrono::steady_clock;
    TZentorComLineWindow& document = program().document();
    Clock::duration building{}, drawing{};
    for (auto _ : state) {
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
    buildAndDraw(state, defineGraph("Curve", 1, 1000, 0));
}

void Family2D10Curves1000Points(benchmark::State& state) {
    buildAndDraw(state, defineGraph("Family", 10, 1000, 0));
}

void Surface3D100By100(benchmark::State& state) {
    buildAndDraw(state, defineGraph("Surface", 1, 100, 100));
}

} // namespace

BENCHMARK(UserFunction2D1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(Family2D10Curves1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(Surface3D100By100)->Unit(benchmark::kMillisecond);
