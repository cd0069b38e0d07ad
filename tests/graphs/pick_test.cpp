// Clicks on the chart: point labels toggled near points, notes placed with the note cursor
// and moved, stored labels checked against new values; the view options and simulation.
#include "tests/graphs/graphfixture.h"

#include "platform/owl/edit.h"

#include <climits>

namespace {

// The window position nearest to where point `point` of set `set` is drawn: a coarse
// search, then a fine one around its best place.
TPoint pixelOf(XrtHandle chart, int set, int point) {
    TPoint best;
    // Starting at INT_MAX lets the first pixel that picks the wanted point win; the strict
    // comparison below then keeps the earliest of equally near pixels.
    int distance = INT_MAX;
    auto search = [&](int x0, int x1, int y0, int y1, int step) {
        for (int x = x0; x < x1; x += step)
            for (int y = y0; y < y1; y += step) {
                XrtPickResult pick{};
                XrtPick(chart, 1, x, y, &pick, XrtFocusXY);
                if (pick.set == set && pick.point == point && pick.distance < distance) {
                    distance = pick.distance;
                    best = TPoint(x, y);
                }
            }
    };
    // The range matches the 640 by 480 that the fixture gives the window. This pass makes 54 * 40
    // = 2160 picks and the fine one at most 24 * 24 = 576, against 307200 for trying every pixel.
    search(0, 640, 0, 480, 12);
    // The bounds are passed by value, so the area stays fixed while `best` moves inside it.
    // `distance` carries over, so only a nearer pixel replaces the coarse result.
    search(best.x() - 12, best.x() + 12, best.y() - 12, best.y() + 12, 1);
    return best;
}

// Copies the lines of a text area, whose array ends with a null pointer; a null array gives an
// empty result.
std::vector<std::string> textLines(XrtHandle area) {
    const char* const* lines = nullptr;
    XrtTextAreaGetValues(area, xrt2d::TextStrings, &lines, 0);
    std::vector<std::string> result;
    for (int i = 0; lines && lines[i]; ++i)
        result.push_back(lines[i]);
    return result;
}

} // namespace

class PickTest : public GraphTest {
protected:
    PickTest() {
        enterLine("f[x] = x^2");
        GraphData& graph = addGraph("Picked");
        addFunction(graph, "f[x]");
        // Five values from -2 to 2 are -2, -1, 0, 1 and 2, so with x^2 point 2 is (0, 0) and point
        // 3 is (1, 1). The tests rely on these indexes.
        setX(graph, "x", -2, 2, 5);
        graph.DataLayout = 1;
        show(graph);
        window().GetHandle()->resize(640, 480);
        // Lets the pending resize reach the chart before a test looks for pixels in it.
        QApplication::processEvents();
    }
    void click(TPoint at) const {
        QTest::mouseClick(window().GetHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Dereferences without a check, so the window must be showing a graph that has its data, as it
    // does after the constructor.
    GraphData& graph() const { return *window().GetGraphData(); }
    XrtHandle chart() const { return window().GetChart2D()->GetChart(); }
};

TEST_F(PickTest, AClickNearAPointTogglesItsLabel) {
    const TPoint point = pixelOf(chart(), 0, 3);
    click(point);
    ASSERT_EQ(window().GetTextAreaCount(), 1);
    EXPECT_EQ(textLines(window().GetTextArea(0)), std::vector<std::string>{" (1 , 1) "});
    ASSERT_EQ(graph().Notes.count(), 1);
    // The label is itself an entry of Notes, found again by its set and point.
    EXPECT_EQ(graph().GetLabel(0, 3), graph().Notes.gethead());
    EXPECT_TRUE(document().GetGraphsChanged());

    // With point labels off a click only takes a label away.
    window().CmPointLabels();
    click(point);
    EXPECT_EQ(window().GetTextAreaCount(), 0);
    EXPECT_EQ(graph().Notes.count(), 0);
    // A plain toggle would bring the label back on this second click.
    click(point);
    EXPECT_EQ(window().GetTextAreaCount(), 0);
}

TEST_F(PickTest, ALabelWhosePointMovedGoesWhenTheGraphIsBuiltAgain) {
    graph().SetNote(" (0 , 0) ", 0, 2, -1, false); // still right
    graph().SetNote(" (1 , 5) ", 0, 3, -1, false); // the point is (1, 1) now
    show(graph());
    EXPECT_EQ(graph().Notes.count(), 1);
    EXPECT_EQ(window().GetTextAreaCount(), 1);
    // For a label YPoint holds the point's index, so the one left is that of (0, 0).
    EXPECT_EQ(graph().Notes.gethead()->YPoint, 2);
}

TEST_F(PickTest, NotesArePlacedWithTheNoteCursorAndMovedByAnswer) {
    window().CmInsertNote();
    EXPECT_TRUE(app->InNoteMode());
    // Window y grows downward, so this lies 60 pixels above the drawn point (0, 0).
    const TPoint at = pixelOf(chart(), 0, 2) + TPoint(0, -60);
    click(at);
    ASSERT_NE(window().GetEditLabel(), nullptr);
    window().GetEditLabel()->SetWindowText("first\r\nsecond");
    click(at + TPoint(40, 40)); // ends the edit
    ASSERT_EQ(window().GetTextAreaCount(), 1);
    EXPECT_EQ(textLines(window().GetTextArea(0)), (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(graph().GetNumNotes(), 1);

    // No moves it: the next click with the note cursor places the same text there.
    script.answer(IDNO);
    // The click hits the placed note and raises the question that the queued No answers. The text
    // area goes at once, but the text is kept for the next click.
    click(at + TPoint(5, 5));
    EXPECT_EQ(window().GetTextAreaCount(), 0);
    EXPECT_TRUE(app->InNoteMode());
    click(at + TPoint(100, 0));
    ASSERT_EQ(graph().GetNumNotes(), 1);
    // For a free note XPoint is a window position in pixels, not a data value.
    EXPECT_EQ(graph().Notes.gethead()->XPoint, at.x() + 100);
    EXPECT_EQ(*graph().Notes.gethead()->text, "first\r\nsecond");

    // A note of twenty lines shows fifteen; a pipe refuses the note.
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += "line" + std::to_string(i) + "\r\n";
    int index = window().Add2DNote(lines.c_str(), 10, 10, false);
    EXPECT_EQ(textLines(window().GetTextArea(index)).size(), 15u);
    script.answer(IDOK);
    EXPECT_EQ(window().Add2DNote("a | b", 10, 10, true), -1);
    EXPECT_EQ(script.messages.back().rfind("The pipe character", 0), 0u);
}

TEST_F(PickTest, TheViewOptionsChangeTheChartAndTheDefinition) {
    int bottom = 0;
    XrtGetValues(chart(), xrt2d::MarginBottom, &bottom, 0);
    window().CmIncreaseMargin();
    window().CmIncreaseMargin();
    int after = 0;
    XrtGetValues(chart(), xrt2d::MarginBottom, &after, 0);
    // The two steps together add 50, in the chart and also in the graph's own definition.
    EXPECT_EQ(after, bottom + 50);
    EXPECT_EQ(graph().MarginBottom2D, bottom + 50);

    graph().Type = xrt2d::Bar;
    script.answer(IDOK);
    // With the bar type set, the x axis stays linear, while the y axis below does turn
    // logarithmic.
    window().CmSetXAxisLogarithmic();
    EXPECT_EQ(graph().XAxisLogarithmic, 0);
    window().CmSetYAxisLogarithmic();
    EXPECT_EQ(graph().YAxisLogarithmic, 1);
    int logarithmic = 0;
    XrtGetValues(chart(), xrt2d::YAxisLogarithmic, &logarithmic, 0);
    EXPECT_EQ(logarithmic, 1);

    window().CmShowGridLines();
    // Starts at the opposite of the expected value, so a read that fills nothing in fails the
    // test.
    int grid = 1;
    XrtGetValues(chart(), xrt2d::XGridShown, &grid, 0);
    EXPECT_EQ(grid, 0);
    EXPECT_EQ(graph().ShowGridLines, 0);
}

TEST_F(PickTest, ASimulationPlaysTheSetsInThePlaceOfTheFirst) {
    // One set is not enough to play; the second function, added below, makes the simulation ready.
    EXPECT_FALSE(window().IsSimulationReady());
    EXPECT_FALSE(window().RunSimulation());
    document().AddEditFunction("g[x]", "2*x");
    addFunction(graph(), "g[x]");
    window().UpdateGraph(&graph(), true);
    ASSERT_TRUE(window().IsSimulationReady());
    for (int i = 0; i < 3; ++i)
        window().FasterSimulation();
    EXPECT_EQ(window().GetSimulationDelay(), 0);
    app->SetStopFlag(true); // one frame, then stop
    EXPECT_TRUE(window().RunSimulation());
    // The graph has two sets, but the chart's data holds one, since each frame takes the first
    // set's place.
    EXPECT_EQ(XrtDataGetNSets(window().Get2DData()), 1);
    for (int i = 0; i < 13; ++i)
        window().SlowerSimulation();
    // 600 is not a multiple of 13, so equal whole steps up from 0 must have met an upper limit.
    EXPECT_EQ(window().GetSimulationDelay(), 600);
}
