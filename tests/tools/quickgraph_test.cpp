// The quick 2-D and 3-D graph pages: the graph a build makes or fills, the questions where
// the choice is open, families, the second branch of a root, refusals, the 3-D digit word,
// New Graph, and the document's variables after a build.
#include "engine/graphdata.h"
#include "graphs/graphwindow.h"
#include "graphs/setup/graphdatapage.h"
#include "graphs/setup/graphsetupsheet.h"
#include "platform/owl/listbox.h"
#include "qvcommon/inifile.h"
#include "resources/commonids.h"
#include "resources/graphsetupids.h"
#include "resources/quickids.h"
#include "tests/support/graphremade.h"
#include "tests/tools/toolsfixture.h"
#include "tools/quickgraphs/quickgraph2dpage.h"
#include "tools/quickgraphs/quickgraph3dpage.h"
#include "worksheet/variablemanager.h"

namespace {

class QuickGraph : public ToolsTest {
protected:
    TQuickGraphFunctionPage& open2D() {
        document().OpenQuickGraphUtility(nullptr, 0);
        return page<TQuickGraphFunctionPage>(document().GetQuickGraphFunctionPage(false));
    }
    TQuickGraph3DFunctionPage& open3D() {
        document().OpenQuickGraphUtility(nullptr, 1);
        return page<TQuickGraph3DFunctionPage>(document().GetQuickGraph3DFunctionPage(false));
    }
    // Types the inputs of the 2-D page (the secondary ones only when given) and builds.
    void build(TQuickGraphFunctionPage& page, const std::string& expression,
               const std::string& variable, const std::string& start, const std::string& end,
               const std::string& points, const std::vector<std::string>& family = {}) {
        typeInto(page, 25195, expression);
        typeInto(page, 25170, variable);
        typeInto(page, 25167, start);
        typeInto(page, 25169, end);
        typeInto(page, 25168, points);
        const int secondary[] = {qv::ctl::quickgraph::SecondVariable,
                                 qv::ctl::quickgraph::SecondStart, qv::ctl::quickgraph::SecondEnd,
                                 qv::ctl::quickgraph::SecondCount};
        for (int i = 0; i < 4; ++i)
            typeInto(page, secondary[i], family.empty() ? "" : family[i]);
        click(page, 25173);
    }
    // The 3-D page's ranges: both variables from 0 to 1 in 5 points.
    static void typeUnitSquare(TQuickGraph3DFunctionPage& page) {
        for (auto [id, text] : {std::pair{25167, "0"},
                                {25169, "1"},
                                {25168, "5"},
                                {25199, "0"},
                                {25198, "1"},
                                {25197, "5"}})
            typeInto(page, id, text);
    }
    std::vector<GraphData*> graphs() {
        std::vector<GraphData*> all;
        for (GraphData* graph = document().GetGraphList().gethead(); graph; graph = graph->next)
            all.push_back(graph);
        return all;
    }
    static std::vector<std::string> texts(DynArray<std::string, 10>& list) {
        std::vector<std::string> all;
        for (int i = 0; i <= list.maxfullindex(); ++i)
            all.push_back(list[i] ? *list[i] : "");
        return all;
    }
};

TEST_F(QuickGraph, ATypedExpressionBecomesAPointSetOfANewGraph) {
    startWithDocument();
    TQuickGraphFunctionPage& quick = open2D();
    EXPECT_EQ(quick.GetGraphType(), 14);
    EXPECT_EQ(textOf(quick, 25168), "25");
    build(quick, "x*x", "x", "-2", "2", "5");
    ASSERT_EQ(graphs().size(), 1u);
    GraphData& graph = *graphs()[0];
    EXPECT_EQ(graph.Name, "Quick 2D Graph: x*x");
    EXPECT_EQ(graph.Header, "Quick 2D Graph: x*x");
    EXPECT_EQ(graph.YAxisTitle, "x*x");
    EXPECT_EQ(graph.Footer, "x*x");
    EXPECT_EQ(graph.XAxisTitle, "x");
    EXPECT_EQ(graph.Type, 14);
    ASSERT_EQ(graph.DataSets.count(), 1);
    StrDataPnts& set = *graph.DataSets.gethead();
    EXPECT_EQ(set.name, "x*x");
    EXPECT_EQ(texts(set.xlist), (std::vector<std::string>{"-2", "-1", "0", "1", "2"}));
    EXPECT_EQ(texts(set.ylist), (std::vector<std::string>{"4", "1", "0", "1", "4"}));
    EXPECT_TRUE(document().IsGraphWindowOpen());
    EXPECT_FALSE(parser().is_variable("x"));

    // The same build again fills the same graph without a question.
    click(quick, 25173);
    EXPECT_EQ(graphs().size(), 1u);
    EXPECT_EQ(graph.DataSets.count(), 1);
}

TEST_F(QuickGraph, AChangedFunctionAsksWhereItGoes) {
    startWithDocument();
    TQuickGraphFunctionPage& quick = open2D();
    build(quick, "x*x", "x", "-2", "2", "5");
    const std::string question =
        "The graph function has changed, you can graph the new function on the current graph "
        "or you can create a new graph.\n\nWould you like to create a new graph?\n\nYES - "
        "Create a new graph\nNO - Add function to current graph\nCANCEL - Stop and do nothing";

    script.answer(IDCANCEL);
    build(quick, "x*x*x", "x", "-2", "2", "5");
    EXPECT_EQ(script.messages.back(), question);
    EXPECT_EQ(graphs().size(), 1u);
    EXPECT_EQ(graphs()[0]->DataSets.count(), 1);

    // Asked again; No adds the set to that graph, which is named by both.
    script.answer(IDNO);
    click(quick, 25173);
    EXPECT_EQ(script.messages.size(), 2u);
    ASSERT_EQ(graphs().size(), 1u);
    EXPECT_EQ(graphs()[0]->DataSets.count(), 2);
    EXPECT_EQ(graphs()[0]->Name, "Quick 2D Graph: x*x , x*x*x");
    EXPECT_EQ(graphs()[0]->YAxisTitle, "x*x , x*x*x");

    // Yes makes a graph of its own.
    script.answer(IDYES);
    build(quick, "x+1", "x", "-2", "2", "5");
    ASSERT_EQ(graphs().size(), 2u);
    EXPECT_EQ(graphs()[1]->Name, "Quick 2D Graph: x+1");
    EXPECT_EQ(document().GetCurrentGraph(), graphs()[1]);
}

TEST_F(QuickGraph, ADocumentFunctionGoesInAsAFunction) {
    startWithDocument();
    enterLine("f[x] = x*x");
    parser().variables.add(new Variable("x", {0, 0}, {1, 0}, 10));
    parser().find_var("x")->value = {0.5, 0};
    TQuickGraphFunctionPage& quick = open2D();
    EXPECT_EQ(textOf(quick, 25195), "f[x] = x*x");
    EXPECT_EQ(textOf(quick, 25170), "x");
    build(quick, "f[x] = x*x", "x", "0", "3", "7");
    ASSERT_EQ(graphs().size(), 1u);
    GraphData& graph = *graphs()[0];
    EXPECT_EQ(graph.Functions.filled, 1);
    EXPECT_EQ(graph.DataSets.count(), 0);
    EXPECT_TRUE(quick.GetXTable().empty());
    ASSERT_NE(graph.XAxisVariable, nullptr);
    EXPECT_EQ(graph.XAxisVariable->points, 7);
    // The document's variable has its range, points and value again.
    Variable* x = parser().find_var("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->points, 10);
    EXPECT_EQ(x->high.re, 1);
    EXPECT_EQ(x->value.re, 0.5);
    EXPECT_FALSE(x->locked);
}

// With Graph Setup open, a graph of a document's function is checked by its pages before it
// is built: the page's own hold on the variable it steps is no other computation's.
TEST_F(QuickGraph, WithGraphSetupOpenADocumentFunctionIsGraphed) {
    startWithDocument();
    enterLine("f[x] = x*x");
    document().GraphFunctionsSetup(nullptr, 0);
    ASSERT_NE(document().GetGraphsPage(true), nullptr);
    TQuickGraphFunctionPage& quick = open2D();
    build(quick, "f[x] = x*x", "x", "0", "3", "7");
    for (const std::string& message : script.messages)
        EXPECT_EQ(message.find("temporarily locked"), std::string::npos) << message;
    ASSERT_EQ(graphs().size(), 1u);
    EXPECT_EQ(graphs()[0]->Functions.filled, 1);
    ASSERT_NE(graphs()[0]->XAxisVariable, nullptr);
    EXPECT_EQ(graphs()[0]->XAxisVariable->points, 7);
    EXPECT_TRUE(document().IsGraphWindowOpen());
    EXPECT_FALSE(parser().is_var_locked("x"));
}

TEST_F(QuickGraph, AFamilyOfCurvesGivesOneSetPerValue) {
    startWithDocument();
    enterLine("f[x,a] = x*a");
    TQuickGraphFunctionPage& quick = open2D();
    build(quick, "f[x,a] = x*a", "x", "0", "2", "3", {"a", "1", "3", "3"});
    ASSERT_EQ(graphs().size(), 1u);
    GraphData& graph = *graphs()[0];
    EXPECT_EQ(graph.Name, "Quick 2D Graph: f[x,a]");
    std::vector<std::string> labels;
    std::vector<std::string> last;
    for (StrDataPnts* set = graph.DataSets.gethead(); set; set = set->next) {
        labels.push_back(set->label.value_or(""));
        last.push_back(*set->GetYDataPoint(2));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"f[x,a] = x*a (a=1)", "f[x,a] = x*a (a=2)",
                                                "f[x,a] = x*a (a=3)"}));
    EXPECT_EQ(last, (std::vector<std::string>{"2", "4", "6"}));
    EXPECT_TRUE(quick.IsSimulationReady());
    EXPECT_FALSE(parser().is_variable("x"));
    EXPECT_FALSE(parser().is_variable("a"));

    // Built again, the three sets are replaced.
    click(quick, 25173);
    EXPECT_EQ(graph.DataSets.count(), 3);
}

TEST_F(QuickGraph, TheSecondBranchOfARootFollowsAfterAHole) {
    startWithDocument();
    TQuickGraphFunctionPage& quick = open2D();
    script.answer(IDYES);
    build(quick, "SQRT[x]", "x", "1", "5", "5");
    EXPECT_EQ(script.messages.back(), "Two solutions were found for one or more expressions, "
                                      "would you like to graph both solutions?");
    const std::vector<long double> x = quick.GetXTable();
    EXPECT_EQ(x, (std::vector<long double>{1, 2, 3, 4, 5, 5, 4, 3, 2, 1}));
    const std::vector<long double>& y = quick.GetYTable();
    ASSERT_EQ(y.size(), 10u);
    EXPECT_NEAR(double(y[4]), std::sqrt(5.0), 1e-12);
    EXPECT_EQ(y[5], 1e308L);
    EXPECT_NEAR(double(y[6]), -2, 1e-12);
    EXPECT_NEAR(double(y[9]), -1, 1e-12);
}

TEST_F(QuickGraph, RefusedInputsBuildNothing) {
    startWithDocument();
    enterLine("f[x,a] = x*a");
    TQuickGraphFunctionPage& quick = open2D();
    struct Case {
        std::vector<std::string> family;
        std::string points, message;
    } cases[] = {
        {{"a", "1", "3", "11"},
         "5",
         "The number of points for the secondary variable can NOT be greater than 10."},
        {{"a", "1", "3", "0"},
         "5",
         "The number of points for the secondary variable must be greater than zero."},
        {{"x", "1", "3", "3"},
         "5",
         "The primary and secondary variables are equal, you must use unique variables."},
        {{}, "0", "The number of computation steps must be greater than zero."},
        // A negative count is no count of points either.
        {{}, "-5", "The number of computation steps must be greater than zero."},
        {{"a", "1", "3", "-2"},
         "5",
         "The number of points for the secondary variable must be greater than zero."},
    };
    for (const Case& c : cases) {
        script.answer(IDOK);
        build(quick, "f[x,a] = x*a", "x", "0", "2", c.points, c.family);
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back(), c.message);
        EXPECT_TRUE(graphs().empty());
        EXPECT_FALSE(parser().is_variable("x"));
        EXPECT_FALSE(parser().is_variable("a"));
        EXPECT_TRUE(quick.IsReady());
    }
}

TEST_F(QuickGraph, TheThreeDPageRefusesANegativeCountOfPoints) {
    startWithDocument();
    enterLine("g[x,z] = x*z");
    TQuickGraph3DFunctionPage& quick = open3D();
    struct Case {
        int countEdit;
        std::string message;
    } cases[] = {
        {25168, "The number of computation steps must be greater than zero."},
        {25197, "The number of points for the secondary variable must be greater than zero."},
    };
    for (const Case& c : cases) {
        typeUnitSquare(quick);
        typeInto(quick, c.countEdit, "-3");
        script.answer(IDOK);
        click(quick, 25173);
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back(), c.message);
        EXPECT_TRUE(graphs().empty());
        EXPECT_FALSE(parser().is_variable("x"));
        EXPECT_TRUE(quick.IsReady());
    }
}

// Over -1..1 in 25 points the thirteenth point is exactly 0: the graph has a hole there with
// the division error listed, and its neighbours are -12 and 12 (1/x at -1/12 and 1/12, as
// Python's fractions.Fraction gives them), not a spike that a sum of rounded steps leaves.
TEST_F(QuickGraph, AFailingPointIsAHoleListedAsAnError) {
    startWithDocument();
    TQuickGraphFunctionPage& quick = open2D();
    script.answer(IDOK);
    build(quick, "1/x", "x", "-1", "1", "25");
    ASSERT_EQ(quick.GetXTable().size(), 25u);
    ASSERT_EQ(quick.GetYTable().size(), 25u);
    EXPECT_EQ(quick.GetXTable()[12], 0);
    EXPECT_EQ(quick.GetYTable()[12], 1e308L);
    EXPECT_EQ(quick.GetYTable()[11], -12);
    EXPECT_EQ(quick.GetYTable()[13], 12);
    ASSERT_EQ(quick.GetErrorList().GetCount(), 1);
    EXPECT_NE(quick.GetErrorList().GetString(0).find("Division By Zero"), std::string::npos)
        << quick.GetErrorList().GetString(0);
    EXPECT_EQ(script.messages.back(), "Errors occurred while calculating the data for the graph "
                                      "\"Quick 2D Graph: 1/x\", see the \"Graph Errors\" list "
                                      "for details.");

    // The chart draws the table: a hole at x = 0 between -12 and 12.
    ASSERT_TRUE(document().IsGraphWindowOpen());
    const XrtHandle data = document().GetGraphWindow()->Get2DData();
    ASSERT_EQ(XrtDataGetNPoints(data, 0), 25);
    double x = 1, y = 0, before = 0, after = 0;
    XrtDataGetXElementIndirect(data, 0, 12, &x);
    XrtDataGetYElementIndirect(data, 0, 12, &y);
    XrtDataGetYElementIndirect(data, 0, 11, &before);
    XrtDataGetYElementIndirect(data, 0, 13, &after);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, TGraphWindow::Hole);
    EXPECT_EQ(before, -12);
    EXPECT_EQ(after, 12);
}

TEST_F(QuickGraph, ProposedPointsFollowTheSpan) {
    struct Case {
        long double start, end;
        int points;
    } cases[] = {{-10, 10, 101},      {0, 30, 121},   {0, 75, 151}, {0, 360, 361},
                 {-1000, 1000, 1001}, {0, 5000, 501}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TQuickGraphFunctionPage::ProposedPoints(c.start, c.end), c.points) << c.end;
}

TEST_F(QuickGraph, TheThreeDPageShowsTheDigitWordAndNumbersNewGraphs) {
    startWithDocument();
    enterLine("g[x,z] = x*z");
    editor().GetToolParameters().QuickGraph3DGraphType = 2;
    TQuickGraph3DFunctionPage& quick = open3D();
    EXPECT_EQ(quick.Get3DGraphType(), 1111u);
    for (int id :
         {qv::ctl::graphtype::Mesh, qv::ctl::graphtype::Shaded, qv::ctl::graphtype::Contours,
          qv::ctl::graphtype::Zones, qv::ctl::graphtype::Surface})
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(quick.GetDlgItem(id))->isChecked()) << id;
    for (int id : {qv::ctl::graphtype::HiddenLines, qv::ctl::graphtype::Projection,
                   qv::ctl::graphtype::Bars3D})
        EXPECT_FALSE(qobject_cast<QAbstractButton*>(quick.GetDlgItem(id))->isChecked()) << id;
    EXPECT_EQ(textOf(quick, 25170), "x");
    EXPECT_EQ(textOf(quick, 25200), "z");
    typeInto(quick, 25167, "0");
    typeInto(quick, 25169, "1");
    typeInto(quick, 25199, "0");
    typeInto(quick, 25198, "1");
    click(quick, 25173);
    ASSERT_EQ(graphs().size(), 1u);
    EXPECT_EQ(graphs()[0]->Name, "Quick 3D Graph: g[x,z] = x*z");
    EXPECT_EQ(graphs()[0]->Type3D, 1111u);
    EXPECT_EQ(graphs()[0]->GetGraphType(), 2);

    for (const char* suffix : {":1", ":2"}) {
        script.answer(IDOK);
        click(quick, 25202);
        click(quick, 25173);
        EXPECT_EQ(graphs().back()->Name, std::string("Quick 3D Graph: g[x,z] = x*z") + suffix);
    }
    EXPECT_EQ(graphs().size(), 3u);
    EXPECT_FALSE(parser().is_variable("x"));
    EXPECT_FALSE(parser().is_variable("z"));

    // Ticking Projection turns digit 6 on.
    click(quick, 24745);
    EXPECT_EQ(quick.Get3DGraphType(), 101111u);
}

// A variable edited or deleted in the page's own Variables Manager after a build makes the
// next Graph F(x) compute the table again instead of drawing the old one.
TEST_F(QuickGraph, AVariableEditedInThePagesManagerRedrawsTheGraph) {
    startWithDocument();
    enterLine("a = 2");
    TQuickGraphFunctionPage& quick = open2D();
    click(quick, 25158);
    TVariableManagerDialog* manager = nullptr;
    for (TWindow* child : quick.GetChildren())
        if (auto* dialog = dynamic_cast<TVariableManagerDialog*>(child))
            manager = dialog;
    ASSERT_NE(manager, nullptr);
    build(quick, "x*a", "x", "0", "2", "3");
    EXPECT_FALSE(quick.IsCheckNeeded());
    EXPECT_EQ(quick.GetYTable(), (std::vector<long double>{0, 2, 4}));

    manager->GetNameBox()->SetText("a");
    manager->GetValueBox()->SetText("3");
    script.answer(IDOK); // "edited", while the variables list is closed
    manager->BNClickedAddVariable();
    EXPECT_TRUE(parser().is_variable("a"));
    EXPECT_TRUE(quick.IsCheckNeeded());
    click(quick, 25173);
    EXPECT_EQ(quick.GetYTable(), (std::vector<long double>{0, 3, 6}));

    // A deletion the user declines counts too.
    EXPECT_FALSE(quick.IsCheckNeeded());
    script.answer(IDNO);
    manager->BNClickedDeleteVariable();
    EXPECT_TRUE(parser().is_variable("a"));
    EXPECT_TRUE(quick.IsCheckNeeded());
}

// Graph Data opens Graph Setup on its Points page for the quick graph, which is 2-D: the
// page's "3D Data" box and z column are hidden even where the user had them shown.
TEST_F(QuickGraph, GraphDataOpensThePointsPageWithoutItsThreeDControls) {
    startWithDocument();
    IniFile(settingsPath()).WriteInt("OPTIONS", "Show3DDataGraphDataPage", 1);
    TQuickGraphFunctionPage& quick = open2D();
    build(quick, "x*x", "x", "-2", "2", "5");
    click(quick, 25196);
    QApplication::processEvents();
    TGraphSetupSheet* setup = document().GetGraphSetupPropertySheet();
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(document().GetGraphDataPage(false), nullptr);
    TDialog& points = *document().GetGraphDataPage(false);
    for (int id : {qv::ctl::setuppoints::ThreeDData, qv::ctl::setuppoints::ZValues,
                   qv::ctl::setuppoints::ZValuesLabel})
        EXPECT_FALSE(visible(points, id)) << id;
    EXPECT_FALSE(enabled(points, 24879));
}

// Graph Data asks before it brings the page's graph forward; a graph deleted meanwhile,
// even with a new one made at its address, is not brought forward in its stead.
TEST_F(QuickGraph, GraphDataDoesNotTakeAGraphRemadeDuringItsQuestionForItsOwn) {
    startWithDocument();
    TQuickGraphFunctionPage& quick = open2D();
    build(quick, "x*x", "x", "-2", "2", "5");
    ASSERT_EQ(graphs().size(), 1u);
    GraphData& own = *graphs()[0];
    GraphData* other = document().GetGraphList().add();
    other->SetName("Other");
    document().SetCurrentGraph(other);
    script.messages.clear();
    script.then([&](TModalRequest&) {
        RemakeGraphInPlace(own, "Stranger");
        return IDOK;
    });
    click(quick, 25196);
    QApplication::processEvents();
    ASSERT_EQ(script.messages.size(), 1u);
    ASSERT_NE(document().GetCurrentGraph(), nullptr);
    EXPECT_EQ(document().GetCurrentGraph()->Name, "Other");
}

} // namespace

namespace {

// The tool bar's document list names the document, not the graph each build shows, also
// while the graph window stays open from one graph to the next (a 2-D graph, then a 3-D
// one, then back); the frame's caption names the graph shown.
TEST_F(QuickGraph, TheToolBarListNamesTheDocumentAndTheCaptionTheGraphShown) {
    startWithDocument();
    TComboBox* list = frame().GetToolBar()->GetDocumentList();
    auto entry = [list] { return list->GetString(list->GetSelIndex()); };
    TQuickGraphFunctionPage& flat = open2D();
    build(flat, "x*x", "x", "-2", "2", "5");
    EXPECT_EQ(entry(), "1 - GRAPH WINDOW");
    EXPECT_EQ(caption(0), "1 - GRAPH WINDOW : Quick 2D Graph: x*x");
    EXPECT_EQ(list->GetCount(), 1);

    document().CmCloseQuickGraphUtility();
    document().CmShowMathWindow();
    enterLine("h[x,y] = x*y");
    document().OpenQuickGraphUtility("h", 1);
    auto& solid = page<TQuickGraph3DFunctionPage>(document().GetQuickGraph3DFunctionPage(false));
    typeUnitSquare(solid);
    click(solid, 25173);
    EXPECT_EQ(entry(), "1 - GRAPH WINDOW");
    EXPECT_EQ(caption(0), "1 - GRAPH WINDOW : Quick 3D Graph: h[x,y] = x*y");

    document().CmShowMathWindow();
    EXPECT_EQ(entry(), "1 - MATH EDITOR");
    EXPECT_EQ(list->GetCount(), 1);
}

} // namespace
