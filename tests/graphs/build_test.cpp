// Graphs built from definitions: functions recorded once and replayed over the axis
// variable, holes for complex and failing values, both branches of a root, point sets,
// 3-D grids, and the parser given back as it was.
#include "tests/graphs/graphfixture.h"

#include <cmath>

TEST_F(GraphTest, AFunctionIsReplayedOverItsAxisVariableAndTheParserGetsItsStateBack) {
    enterLine("x = 7");
    enterLine("f[x] = x^2 - 1");
    GraphData& graph = addGraph("Parabola");
    addFunction(graph, "f[x]");
    setX(graph, "x", -2, 2, 5);
    graph.DataLayout = 1;

    TGraphWindow& shown = show(graph);
    ASSERT_TRUE(shown.IsActiveGraph());
    EXPECT_TRUE(document().IsGraphWindowOpen());
    EXPECT_FALSE(document().IsMathEditorOpen());
    EXPECT_EQ(points(0), (Points{{-2, 3}, {-1, 0}, {0, -1}, {1, 0}, {2, 3}}));
    EXPECT_EQ(std::string(XrtGetNthSetLabel(shown.GetChart2D()->GetChart(), 0)), "f[x]");
    EXPECT_TRUE(errors.Lines.empty());
    EXPECT_FALSE(graph.FuncsChanged || graph.DataSetsChanged || graph.AttribsChanged);

    // The worksheet's x keeps its value, and no equation of the graph stays behind.
    EXPECT_EQ(parser().get_var_value("x"), (Complex{7, 0}));
    EXPECT_EQ(parser().equations.count(), 0);
    EXPECT_EQ(parser().find_variable("t"), -1);
    EXPECT_EQ(caption(0), "1 - GRAPH WINDOW : Parabola");
}

TEST_F(GraphTest, ComplexValuesAndFailingPointsBecomeHolesWithTheirErrorsListed) {
    enterLine("g[x] = 1/x + i*x/10^9");
    enterLine("h[x] = x + i/10^11");
    GraphData& graph = addGraph("Holes");
    addFunction(graph, "g[x]");
    addFunction(graph, "h[x]");
    setX(graph, "x", -1, 1, 3);
    graph.GraphTwoSolutions = false;
    show(graph);

    // Set 0 is the last function; an imaginary part of 1e-11 is no hole, 1e-9 is.
    EXPECT_EQ(points(0), (Points{{-1, -1}, {0, 0}, {1, 1}}));
    const double hole = TGraphWindow::Hole;
    EXPECT_EQ(points(1), (Points{{-1, hole}, {0, hole}, {1, hole}}));
    ASSERT_EQ(errors.Lines.size(), 1u) << testing::PrintToString(errors.Lines);
    EXPECT_EQ(errors.Lines[0].rfind("An error occurred at x = 0 : ", 0), 0u) << errors.Lines[0];
    EXPECT_TRUE(window().GetErrorFlag());
    EXPECT_TRUE(script.messages.empty());
}

// Stepped from -1 to 1 in 24 steps of 1/12, which no double holds, the axis reaches 0
// exactly: the point there is a hole with its error listed, not a spike to 1/8.3e-17. Its
// neighbours are at -1/12 and 1/12 (nearest doubles, as Python's fractions.Fraction gives
// them) with the values -12 and 12.
TEST_F(GraphTest, AnAxisThroughZeroLeavesAHoleAtZero) {
    enterLine("g[x] = 1/x");
    GraphData& graph = addGraph("Through zero");
    addFunction(graph, "g[x]");
    setX(graph, "x", -1, 1, 25);
    graph.GraphTwoSolutions = false;
    show(graph);
    const Points drawn = points(0);
    ASSERT_EQ(drawn.size(), 25u);
    EXPECT_EQ(drawn[11], (std::pair{-0.08333333333333333, -12.0}));
    EXPECT_EQ(drawn[12], (std::pair{0.0, TGraphWindow::Hole}));
    EXPECT_EQ(drawn[13], (std::pair{0.08333333333333333, 12.0}));
    ASSERT_EQ(errors.Lines.size(), 1u) << testing::PrintToString(errors.Lines);
    EXPECT_EQ(errors.Lines[0].rfind("An error occurred at x = 0 : ", 0), 0u) << errors.Lines[0];
}

TEST_F(GraphTest, BothBranchesOfARootAreDrawnWhenTheUserAsksForThem) {
    enterLine("c[x] = SQRT[4 - x^2]");
    enterLine("r[x] = SQRT[x]");
    struct Case {
        const char* function;
        double low, high;
        bool joined; // the lower branch starts where the upper one ends
    };
    for (Case c : {Case{"c[x]", -2, 2, true}, Case{"r[x]", 0, 4, false}}) {
        GraphData& graph = addGraph(c.function);
        addFunction(graph, c.function);
        setX(graph, "x", c.low, c.high, 25);
        script.answer(IDYES);
        show(graph);
        Points drawn = points(0);
        ASSERT_EQ(drawn.size(), 49u) << c.function;
        EXPECT_EQ(drawn[24].first, c.high);
        EXPECT_EQ(drawn[48].first, c.low);
        EXPECT_NEAR(drawn[36].second, -drawn[12].second, 1e-12) << c.function;
        EXPECT_EQ(drawn[25].second == TGraphWindow::Hole, !c.joined) << c.function;
        EXPECT_FALSE(graph.AskGraphTwoSolutions);
    }
    EXPECT_EQ(script.messages.size(), 2u);
}

TEST_F(GraphTest, PointSetsTakeTheirValueTextsAndTheHoleText) {
    GraphData& graph = addGraph("Points");
    addPoints(graph, "data", {"1", "2", "3", "2*2"}, {"4", "1.0e308", "1+i", "PI"});
    show(graph);
    const double hole = TGraphWindow::Hole;
    Points drawn = points(0);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], (std::pair{1.0, 4.0}));
    EXPECT_EQ(drawn[1].second, hole);
    EXPECT_EQ(drawn[2].second, hole);
    EXPECT_EQ(drawn[3].first, 4.0);
    EXPECT_NEAR(drawn[3].second, M_PI, 1e-12);
    // The holes are no data: the y axis ends 5 % of the drawn range above 4.
    double yMax = 0;
    XrtGetValues(window().GetChart2D()->GetChart(), xrt2d::YAxisMax, &yMax, 0);
    EXPECT_DOUBLE_EQ(yMax, 4 + 0.05 * (4 - M_PI));
}

TEST_F(GraphTest, AFunctionOfTwoAxisVariablesFillsAGridAndPointSetsAnIrregularOne) {
    GraphData& surface = addSurface();
    ASSERT_EQ(surface.GetGraphType(), 2);
    show(surface);
    XrtHandle grid = window().Get3DData();
    Xrt3dGridInfo info{};
    ASSERT_EQ(Xrt3dGetGridInfo(grid, &info), 1);
    EXPECT_EQ(info.kind, Xrt3dRegularGrid);
    EXPECT_EQ(info.rows, 3);
    EXPECT_EQ(info.columns, 2);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) {
            double value = 0;
            Xrt3dGetGridValue(grid, row, column, &value);
            EXPECT_EQ(value, row * column + 1) << row << "," << column;
        }

    GraphData& scattered = addGraph("Scattered");
    addPoints(scattered, "near", {"0", "1", "5"}, {"1", "2", "3"}).PutZDataPoint("10");
    addPoints(scattered, "far", {"0", "1", "5"}, {"4", "5", "bad+"}).PutZDataPoint("20");
    show(scattered);
    grid = window().Get3DData();
    ASSERT_EQ(Xrt3dGetGridInfo(grid, &info), 1);
    EXPECT_EQ(info.kind, Xrt3dIrregularGrid);
    double x = 0, z = 0, value = 0;
    Xrt3dGetGridXValue(grid, 2, &x);
    Xrt3dGetGridYValue(grid, 1, &z);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(z, 20);
    Xrt3dGetGridValue(grid, 1, 1, &value);
    EXPECT_EQ(value, 5);
    Xrt3dGetGridValue(grid, 2, 1, &value);
    EXPECT_EQ(value, TGraphWindow::Hole);
    EXPECT_EQ(errors.Lines.size(), 1u); // the text that does not evaluate
}

TEST_F(GraphTest, AFunctionThatIsNoneIsListedAndLeavesNoChart) {
    enterLine("x = 3");
    GraphData& graph = addGraph("Missing");
    addFunction(graph, "nothing[x]");
    setX(graph, "x", 0, 1, 5);
    show(graph);
    EXPECT_FALSE(window().IsActiveGraph());
    EXPECT_TRUE(window().IsStopped());
    EXPECT_EQ(errors.Lines,
              std::vector<std::string>{
                  "\"nothing[x]\" could not be found. The graph could not be created!"});
    EXPECT_EQ(parser().equations.count(), 0);
    EXPECT_EQ(parser().get_var_value("x"), (Complex{3, 0}));
    EXPECT_TRUE(played("Error.wav"));
}

// An axis may come from a worksheet's variable with any count: more points than a chart
// holds, on one axis or in a 3-D grid of both, are listed as the error of the build, which
// starts no work on them.
TEST_F(GraphTest, AnAxisOrGridOfMorePointsThanAGraphHoldsIsListedAndLeavesNoChart) {
    enterLine("x = 3");
    enterLine("f[x] = x");
    const struct {
        long xPoints, zPoints; // no z axis: a 2-D graph
        const char* error;
    } cases[] = {
        {GraphData::MostAxisPoints + 1, 0,
         "The number of points to be graphed on the X axis can not be greater than 50000000!"},
        {4, 4'000'000'000L,
         "The number of points to be graphed on the Z axis can not be greater than 50000000!"},
        {10'000, 10'000,
         "The number of points to be graphed on the X axis times the number on the Z axis can "
         "not be greater than 50000000!"},
    };
    for (const auto& c : cases) {
        errors.Lines.clear();
        const bool threeD = c.zPoints > 0;
        GraphData& graph = addGraph(threeD ? "Wide 3-D" : "Wide");
        addFunction(graph, threeD ? "f[x]+0*z" : "f[x]");
        setX(graph, "x", 0, 1, c.xPoints);
        if (threeD)
            setZ(graph, "z", 0, 1, c.zPoints);
        show(graph);
        EXPECT_FALSE(window().IsActiveGraph());
        EXPECT_EQ(errors.Lines, std::vector<std::string>{c.error}) << c.xPoints;
        EXPECT_EQ(parser().equations.count(), 0);
        EXPECT_EQ(parser().get_var_value("x"), (Complex{3, 0}));
    }
}

TEST_F(GraphTest, StylesLegendAndBoundsFollowTheDefinition) {
    enterLine("f[x] = x");
    enterLine("g[x] = x - 4");
    GraphData& graph = addGraph("Styled");
    addFunction(graph, "f[x]");
    addFunction(graph, "g[x]");
    graph.Functions.items[0]->color = RGB(0, 128, 0);
    graph.Functions.items[0]->color_set = true;
    graph.Functions.items[1]->label = "shifted";
    setX(graph, "x", 0, 10, 11);
    graph.Type = xrt2d::Scatter;
    TGraphWindow& shown = show(graph);
    const XrtHandle chart = shown.GetChart2D()->GetChart();

    XrtDataStyle* const* styles = shown.GetDataStyles();
    // Set 0 shows g, the second function: the default colour of its place (blue).
    EXPECT_EQ(styles[0]->color, static_cast<int>(RGB(0, 0, 255)));
    EXPECT_EQ(styles[1]->color, static_cast<int>(RGB(0, 128, 0)));
    EXPECT_EQ(styles[0]->lpat, xrt2d::LineNone);
    EXPECT_EQ(styles[0]->point, 2);
    EXPECT_EQ(std::string(XrtGetNthSetLabel(chart, 0)), "shifted");
    EXPECT_EQ(std::string(XrtGetNthSetLabel(chart, 1)), "f[x]");
    int type = 0;
    XrtGetValues(chart, xrt2d::Type, &type, 0);
    EXPECT_EQ(type, xrt2d::Plot);

    // x from 0 to 10 and y from -4 to 10: 5 % beyond each bound but the one at 0.
    double xMax = 0, yMax = 0, yMin = 0;
    XrtGetValues(chart, xrt2d::XAxisMax, &xMax, xrt2d::YAxisMax, &yMax, xrt2d::YAxisMin, &yMin, 0);
    EXPECT_DOUBLE_EQ(xMax, 10.5);
    EXPECT_DOUBLE_EQ(yMax, 10.7);
    EXPECT_DOUBLE_EQ(yMin, -4.7);
}

TEST(DefaultColors, TheCycleRunsThroughItsFifteenColoursOnce) {
    struct Case {
        int n;
        TColor color;
    };
    for (Case c : {Case{0, {255, 0, 0}}, Case{1, {0, 0, 255}}, Case{6, {0, 0, 255}},
                   Case{14, {0, 255, 0}}, Case{15, {0, 0, 255}}, Case{28, {0, 255, 0}},
                   Case{29, {0, 0, 255}}, Case{-1, {255, 255, 255}}})
        EXPECT_EQ(TGraphWindow::GetDefaultColor(c.n).GetValue(), c.color.GetValue()) << c.n;
}
