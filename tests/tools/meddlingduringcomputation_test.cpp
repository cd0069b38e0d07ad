// Every tool that lets messages run while it computes, against every command that frees or
// changes what it uses: from inside its first pump the user deletes the graphs (Graph
// Setup's Delete), the variables it steps, the functions it evaluates, builds a graph, saves
// the document, or closes its sheet. Run in the sanitizer build: nothing is used after it
// was freed, what is held is refused with its box, a document saved meanwhile holds the
// user's declarations, and the computation ends with nothing left locked or recording.
#include "engine/computationlock.h"
#include "engine/graphdata.h"
#include "engine/variable.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/commondialogs.h"
#include "platform/owl/messagebox.h"
#include "platform/owl/modalhook.h"
#include "resources/commandids.h"
#include "resources/quickids.h"
#include "tests/tools/toolsfixture.h"
#include "tools/mathtools/curvefittingpage.h"
#include "tools/quickgraphs/quickgraph2dpage.h"

#include <algorithm>
#include <functional>

namespace {

// Answers every box and question with Yes (OK for a notice), a file dialog with `saveAs`,
// and keeps the boxes' texts, for the life of the object: which boxes a meddling raises
// depends on the tool.
class AnswerEverything {
public:
    explicit AnswerEverything(std::string saveAs = {}) : saveAs(std::move(saveAs)) {
        previous = SetModalHook([this](TModalRequest& request) {
            if (auto* box = dynamic_cast<TMessageBoxRequest*>(&request))
                messages.push_back(box->Text);
            if (auto* dialog = dynamic_cast<TFileDialogRequest*>(&request)) {
                dialog->Data.FileName = this->saveAs;
                return static_cast<int>(this->saveAs.empty() ? IDCANCEL : IDOK);
            }
            return static_cast<int>(IDYES);
        });
    }
    ~AnswerEverything() { SetModalHook(std::move(previous)); }
    AnswerEverything(const AnswerEverything&) = delete;
    AnswerEverything& operator=(const AnswerEverything&) = delete;

    bool Said(const std::string& part) const {
        for (const std::string& message : messages)
            if (message.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> messages;

private:
    std::string saveAs;
    TModalHook previous;
};

// The lines of a document file's section, without its heading.
std::string sectionOf(const std::string& file, const std::string& name) {
    const std::string heading = "[" + name + "]";
    std::size_t at = file.find(heading);
    if (at == std::string::npos)
        return {};
    at += heading.size();
    const std::size_t end = file.find("\n[", at);
    return file.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct Tool {
    const char* name;
    std::function<void()> prepare; // opens the page and types its inputs
    std::function<void()> compute; // the click that computes, returning at its end
    // What it holds while it lets messages run: x stepped, f evaluated by itself.
    bool holdsX;
    bool holdsF;
};

struct Meddling {
    const char* name;
    std::function<void()> run;
    // Whether it waits, pump after pump, until the tool steps its variable: a save must
    // find the variable as the run has it, not as it was before the run took it.
    bool waitsForTheStep = false;
};

class MeddlingDuringComputation : public ToolsTest {
protected:
    MeddlingDuringComputation() { startWithDocument(); }

    // The document as each case finds it: x and a declared, f and h defined, one graph
    // of f over x, no sheet open, the worksheet shown.
    void freshDocument() {
        for (auto close : {&TZentorComLineWindow::CmCloseCalculusUtility,
                           &TZentorComLineWindow::CmCloseMathToolsUtility,
                           &TZentorComLineWindow::CmCloseQuickGraphUtility})
            (document().*close)();
        document().CmCloseGraphFunctionsSetup();
        document().CmShowMathWindow();
        for (const char* line : {"x = 5", "a = 2", "f[t] = t+1", "h[x,y] = x*y+f[x]"})
            enterLine(line);
        if (!lineGraph()) {
            GraphData* graph = document().GetGraphList().add();
            graph->SetName("Line");
            graph->Functions.add(new Function("f[x]", ""));
            Variable x("x", {0, 0}, {1, 0}, 3);
            graph->SetXAxisVar(&x);
            document().SetCurrentGraph(graph);
        }
    }
    // The graph of f over x that every case starts with; other tools add graphs of their own.
    GraphData* lineGraph() {
        for (GraphData* graph = document().GetGraphList().gethead(); graph; graph = graph->next)
            if (graph->Name == "Line")
                return graph;
        return nullptr;
    }
    // Types each (control id, text) into the page.
    static void typeAll(TDialog& page, std::initializer_list<std::pair<int, const char*>> inputs) {
        for (auto [id, text] : inputs)
            typeInto(page, id, text);
    }
    TToolPage& integration() { return *document().GetIntegrationPage(true); }
    TToolPage& differentiation() { return *document().GetDifferentiationPage(true); }
    TToolPage& roots() { return *document().GetRootFinderPage(true); }
    TToolPage& quickCalc() { return *document().GetQuickCalcPage(true); }
    TToolPage& quickGraph() { return *document().GetQuickGraphFunctionPage(true); }
    TToolPage& quickGraph3D() { return *document().GetQuickGraph3DFunctionPage(true); }

    std::vector<Tool> tools() {
        auto& d = document();
        return {
            {"integration",
             [&] {
                 d.OpenCalculusUtility(nullptr, 0);
                 typeAll(integration(), {{25149, "ABS[f[x]]"}, {25133, "0"}, {25132, "1"}});
             },
             [&] { click(integration(), 25148); }, true, true},
            {"differentiation",
             [&] {
                 d.OpenCalculusUtility(nullptr, 1);
                 typeAll(differentiation(),
                         {{25162, "f[x]*x"}, {25167, "0"}, {25169, "2"}, {25168, "3"}});
             },
             [&] { click(differentiation(), 25161); }, true, true},
            {"roots",
             [&] {
                 d.OpenMathToolsUtility(nullptr, 1);
                 typeAll(roots(), {{25182, "f[x]-1.5"},
                                   {25170, "x"},
                                   {25167, "0"},
                                   {25169, "2"},
                                   {25168, "200"}});
             },
             [&] { click(roots(), 25181); }, true, true},
            {"Quick Calc",
             [&] {
                 d.OpenMathToolsUtility(nullptr, 0);
                 typeAll(quickCalc(),
                         {{25211, "f[x]*x"}, {25167, "0"}, {25169, "2"}, {25168, "3"}});
             },
             [&] { click(quickCalc(), 25181); }, true, true},
            {"Quick Calc's Graph",
             [&] {
                 d.OpenMathToolsUtility(nullptr, 0);
                 typeAll(quickCalc(),
                         {{25211, "f[x]*x"}, {25167, "0"}, {25169, "2"}, {25168, "3"}});
                 AnswerEverything quiet; // its table first, undisturbed
                 click(quickCalc(), 25181);
             },
             [&] { click(quickCalc(), 25173); }, false, false},
            {"Quick Graph 2-D",
             [&] {
                 d.OpenQuickGraphUtility(nullptr, 0);
                 typeAll(
                     quickGraph(),
                     {{25195, "f[x]*x"}, {25170, "x"}, {25167, "0"}, {25169, "1"}, {25168, "3"}});
                 typeAll(quickGraph(), {{qv::ctl::quickgraph::SecondVariable, ""},
                                        {qv::ctl::quickgraph::SecondStart, ""},
                                        {qv::ctl::quickgraph::SecondEnd, ""},
                                        {qv::ctl::quickgraph::SecondCount, ""}});
             },
             [&] { click(quickGraph(), 25173); }, true, true},
            {"Quick Graph 2-D family",
             [&] {
                 d.OpenQuickGraphUtility(nullptr, 0);
                 typeAll(quickGraph(), {{25195, "f[x]*a"},
                                        {25170, "x"},
                                        {25167, "0"},
                                        {25169, "1"},
                                        {25168, "3"},
                                        {qv::ctl::quickgraph::SecondVariable, "a"},
                                        {qv::ctl::quickgraph::SecondStart, "1"},
                                        {qv::ctl::quickgraph::SecondEnd, "3"},
                                        {qv::ctl::quickgraph::SecondCount, "3"}});
             },
             [&] { click(quickGraph(), 25173); }, true, true},
            {"Quick Graph 3-D",
             [&] {
                 d.OpenQuickGraphUtility("h", 1);
                 typeAll(quickGraph3D(), {{25167, "0"},
                                          {25169, "1"},
                                          {25168, "3"},
                                          {25199, "0"},
                                          {25198, "1"},
                                          {25197, "3"}});
             },
             [&] { click(quickGraph3D(), 25173); }, true, false},
            {"graph build", [] {},
             [&] {
                 if (GraphData* graph = lineGraph()) {
                     d.SetCurrentGraph(graph);
                     d.GraphFunctions(graph, false);
                 }
             },
             true, true},
            {"Curve Fitting's Graph Ans",
             [&] {
                 d.OpenMathToolsUtility(nullptr, 2);
                 auto* page = dynamic_cast<TDeridUzitingPage*>(d.GetDeridUzitingPage(true));
                 ASSERT_NE(page, nullptr);
                 StrDataPnts set("measured");
                 const char* points[][2] = {{"1", "1"}, {"2", "3"}, {"3", "2"}, {"4", "4"}};
                 for (int i = 0; i < 4; ++i) {
                     set.PutXDataPoint(points[i][0], i);
                     set.PutYDataPoint(points[i][1], i);
                 }
                 page->SetDataPoints(&set);
                 AnswerEverything quiet; // the fit first, undisturbed
                 page->BNClickedCompute();
             },
             [&] {
                 if (auto* page = dynamic_cast<TDeridUzitingPage*>(d.GetDeridUzitingPage(true)))
                     page->BNClickedGraphAnswer();
             },
             false, false},
            {"simulation", [] {},
             [&] {
                 if (GraphData* graph = lineGraph()) {
                     d.SetCurrentGraph(graph);
                     d.GraphFunctions(graph, true);
                 }
             },
             true, true},
        };
    }

    std::vector<Meddling> meddlings() {
        auto& d = document();
        return {
            {"deleting the graphs",
             [&] {
                 d.GraphFunctionsSetup(nullptr, 0);
                 for (int left = d.GetGraphList().count(); left > 0; --left)
                     if (TGraphsPage* graphs = d.GetGraphsPage(true))
                         graphs->BNClickedDelete();
             }},
            {"deleting the stepped variables",
             [&] {
                 for (const char* name : {"x", "a", "y"})
                     if (int k = parser().find_variable(name); k >= 0)
                         d.DeleteVariable(k, true, false);
             }},
            {"deleting the evaluated functions",
             [&] {
                 for (const char* name : {"h", "f"})
                     if (int k = parser().find_function(name); k >= 0)
                         d.DeleteFunction(k, true, true);
             }},
            {"building the graph",
             [&] {
                 d.GraphFunctionsSetup(nullptr, 0);
                 if (GraphData* graph = lineGraph())
                     d.GraphFunctions(graph, false);
                 if (TGraphsPage* graphs = d.GetGraphsPage(true))
                     buildErrors = graphs->GetErrors();
             }},
            {"saving the document", [&] { command(qv::cmd::FileSave); }, true},
            {"closing the sheets",
             [&] {
                 d.CmCloseCalculusUtility();
                 d.CmCloseMathToolsUtility();
                 d.CmCloseQuickGraphUtility();
             }},
        };
    }
    // The Graphs page's errors right after the meddling's build.
    std::vector<std::string> buildErrors;
    // Where the document is saved: a name given in the file dialog of its first save.
    const std::string savedFile = "Meddled.qvd";
};

TEST_F(MeddlingDuringComputation, NothingAToolUsesIsFreedUnderIt) {
    for (const Tool& tool : tools()) {
        for (const Meddling& meddling : meddlings()) {
            SCOPED_TRACE(std::string(tool.name) + ", " + meddling.name);
            freshDocument();
            tool.prepare();
            AnswerEverything boxes(scratch.path(savedFile));
            const std::string what = meddling.name;
            const bool saving = what == "saving the document";
            // The declarations as the document holds them before the run.
            std::string declared;
            if (saving) {
                command(qv::cmd::FileSave);
                declared = scratch.read(savedFile);
                ASSERT_FALSE(sectionOf(declared, "DECLARED VARIABLES").empty());
            }
            int ran = 0;
            int turns = 0;
            std::function<void()> meddle = [&] {
                // The bound only keeps a tool that never takes x from being waited for
                // without end.
                if (meddling.waitsForTheStep && tool.holdsX && !parser().is_var_locked("x") &&
                    ++turns < 100000) {
                    QMetaObject::invokeMethod(qApp, meddle, Qt::QueuedConnection);
                    return;
                }
                meddling.run();
                ++ran;
            };
            QMetaObject::invokeMethod(qApp, meddle, Qt::QueuedConnection);
            tool.compute();
            EXPECT_EQ(ran, 1) << "the meddling ran inside the computation";
            if (saving) {
                // Saved with x stepped over the run's range: the file holds the user's x = 5
                // and functions, as a save before the run wrote them.
                const std::string saved = scratch.read(savedFile);
                for (const char* section : {"DECLARED VARIABLES", "DECLARED FUNCTIONS"})
                    EXPECT_EQ(sectionOf(saved, section), sectionOf(declared, section)) << section;
            }
            // What the computation held was refused, with its box, and is still there.
            if (tool.holdsX && what == "deleting the stepped variables") {
                EXPECT_TRUE(boxes.Said("Variable \"x\" has been temporarily locked"));
                EXPECT_TRUE(parser().is_variable("x"));
            }
            const std::string toolName = tool.name;
            const bool graphBuild = toolName == "graph build" || toolName == "simulation";
            if (what == "closing the sheets" && !graphBuild) {
                EXPECT_TRUE(document().IsCalculusOpen() || document().IsMathToolsOpen() ||
                            document().IsQuickGraphOpen())
                    << "a computing page keeps its sheet";
            }
            if (tool.holdsF && what == "deleting the evaluated functions") {
                EXPECT_TRUE(boxes.Said("Function \"f[t]\" is used by another running process"));
                EXPECT_TRUE(parser().is_function("f"));
            }
            // A build inside a computation that steps its axis variable is refused instead
            // of writing its own range over the variable; the user's x comes back whole.
            // (Quick Graph 2-D first lets messages run inside its own build, which no
            // second build interrupts.)
            if (tool.holdsX && what == "building the graph") {
                if (!graphBuild && toolName.rfind("Quick Graph 2-D", 0) != 0) {
                    bool refused = false;
                    for (const std::string& error : buildErrors)
                        refused =
                            refused || error.find("Variable ' x ' has been temporarily locked") !=
                                           std::string::npos;
                    EXPECT_TRUE(refused);
                }
                const Variable* x = parser().find_var("x");
                ASSERT_NE(x, nullptr);
                EXPECT_EQ(x->value.re, 5);
                EXPECT_EQ(x->points, 1);
            }
            buildErrors.clear();
            EXPECT_FALSE(parser().mapping);
            for (const char* name : {"x", "a", "y"})
                EXPECT_FALSE(parser().is_var_locked(name)) << name;
            for (const char* name : {"f", "h"})
                EXPECT_FALSE(parser().is_func_locked(name)) << name;
        }
    }
}

// A graph of x built while a Quick Graph computes its table over x is refused; the Quick
// Graph goes on as if nothing happened: no error in its list, no hole in its table. A build
// that reaches the graph window lists its refusal on the Graphs page; Graph Setup's Build
// Graph is refused before it builds, by the Variables page's check, with the box that names
// the variable, and lists nothing.
TEST_F(MeddlingDuringComputation, ABuildRefusedDuringAQuickGraphLeavesItWhole) {
    freshDocument();
    document().OpenQuickGraphUtility(nullptr, 0);
    auto& page = dynamic_cast<TQuickGraphFunctionPage&>(quickGraph());
    // Typed again before each run, so that each computes its table.
    auto typeInputs = [&] {
        typeAll(page, {{25195, "f[x]*x"}, {25170, "x"}, {25167, "0"}, {25169, "1"}, {25168, "40"}});
    };
    typeInputs();
    auto errorsOf = [&] {
        std::vector<std::string> errors;
        for (int i = 0; i < page.GetErrorList().GetCount(); ++i)
            errors.push_back(page.GetErrorList().GetString(i));
        return errors;
    };
    {
        AnswerEverything quiet;
        click(page, 25173);
    }
    const std::vector<long double> xs = page.GetXTable(), ys = page.GetYTable();
    ASSERT_EQ(ys.size(), 40u);
    ASSERT_TRUE(errorsOf().empty());

    const char* const listed = "Variable ' x ' has been temporarily locked";
    const char* const boxed = "Variable \"x\" is temporarily locked by another process";
    const struct {
        const char* way;
        std::function<void(TGraphsPage&)> build;
        bool listedOnGraphsPage;
    } ways[] = {
        {"the graph window's build",
         [this](TGraphsPage&) { document().GraphFunctions(lineGraph(), false); }, true},
        {"Graph Setup's Build Graph", [](TGraphsPage& graphs) { graphs.BuildGraph(); }, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        typeInputs();
        AnswerEverything boxes;
        bool built = false;
        int turns = 0;
        // The build comes once the page is halfway through its function values.
        std::function<void()> build = [&] {
            if (page.GetYTable().size() < 20 && ++turns < 100000) {
                QMetaObject::invokeMethod(qApp, build, Qt::QueuedConnection);
                return;
            }
            document().SetCurrentGraph(lineGraph());
            document().GraphFunctionsSetup(nullptr, 0);
            if (TGraphsPage* graphs = document().GetGraphsPage(true)) {
                way.build(*graphs);
                buildErrors = graphs->GetErrors();
                built = true;
            }
        };
        QMetaObject::invokeMethod(qApp, build, Qt::QueuedConnection);
        click(page, 25173);
        ASSERT_TRUE(built);
        const bool onPage = std::any_of(buildErrors.begin(), buildErrors.end(), [&](auto& error) {
            return error.find(listed) != std::string::npos;
        });
        EXPECT_EQ(onPage, way.listedOnGraphsPage) << ::testing::PrintToString(buildErrors);
        EXPECT_EQ(boxes.Said(boxed), !way.listedOnGraphsPage)
            << ::testing::PrintToString(boxes.messages);
        EXPECT_EQ(errorsOf(), std::vector<std::string>{});
        EXPECT_EQ(page.GetXTable(), xs);
        EXPECT_EQ(page.GetYTable(), ys);
        EXPECT_FALSE(parser().IsAnError());
        buildErrors.clear();
    }
}

// Quick Calc's Graph over a variable that another running computation holds: refused with
// its box after the question's Yes to a new graph, and no graph is left behind for it.
TEST_F(MeddlingDuringComputation, QuickCalcGraphOverAHeldVariableAddsNoGraph) {
    freshDocument();
    enterLine("g[x] = x*x");
    document().OpenMathToolsUtility(nullptr, 0);
    typeAll(quickCalc(),
            {{25211, "g[x] = x*x"}, {25170, "x"}, {25167, "0"}, {25169, "2"}, {25168, "3"}});
    {
        AnswerEverything quiet;
        click(quickCalc(), 25181);
    }
    const int graphs = document().GetGraphList().count();
    AnswerEverything boxes;
    {
        qv::engine::ComputationLock held(parser());
        held.Variable("x");
        click(quickCalc(), 25173);
    }
    EXPECT_TRUE(boxes.Said("Variable \"x\" is temporarily locked by another process"))
        << ::testing::PrintToString(boxes.messages);
    EXPECT_EQ(document().GetGraphList().count(), graphs);
    EXPECT_FALSE(parser().is_var_locked("x"));
}

} // namespace
