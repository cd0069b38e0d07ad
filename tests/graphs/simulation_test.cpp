// A simulation lets messages run between its frames: commands that rebuild or clear the
// graph it plays may run meanwhile, and the simulation ends without touching what they
// freed, leaving the new chart as they made it.
#include "tests/graphs/graphfixture.h"

#include <functional>

namespace {

// Runs `work` from the event loop at its next turn.
void postToLoop(std::function<void()> work) {
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

class SimulationTest : public GraphTest {
protected:
    SimulationTest() {
        enterLine("f[x] = x");
        enterLine("g[x] = 2*x");
        GraphData& family = addGraph("Family");
        addFunction(family, "f[x]");
        addFunction(family, "g[x]");
        setX(family, "x", 0, 2, 3);
        family.DataLayout = 1;
        show(family);
        window().UpdateGraph(&family, true);
        while (window().GetSimulationDelay() > 0)
            window().FasterSimulation();
    }
    GraphData& family() const { return *window().GetGraphData(); }
};

// A command run inside the simulation's loop, on the document and the graph it plays.
struct CommandDuringSimulation {
    const char* name;
    std::function<void(TZentorComLineWindow&, GraphData&)> run;
    bool chartRemains;
};

TEST_F(SimulationTest, ACommandThatDropsTheChartBetweenFramesEndsTheSimulation) {
    const std::vector<CommandDuringSimulation> commands = {
        {"a rebuild",
         [](TZentorComLineWindow& doc, GraphData& graph) {
             doc.GetGraphWindow()->UpdateGraph(&graph, false);
         },
         true},
        {"a rebuild with new frames",
         [](TZentorComLineWindow& doc, GraphData& graph) {
             doc.GetGraphWindow()->UpdateGraph(&graph, true);
         },
         true},
        {"the math window and the graph again",
         [](TZentorComLineWindow& doc, GraphData&) {
             doc.ToggleGraphWindow();
             doc.ToggleGraphWindow();
         },
         true},
        {"clearing the graph",
         [](TZentorComLineWindow& doc, GraphData&) { doc.GetGraphWindow()->ClearGraph(); }, false},
    };
    for (const CommandDuringSimulation& command : commands) {
        SCOPED_TRACE(command.name);
        window().UpdateGraph(&family(), true);
        ASSERT_TRUE(window().IsSimulationReady());
        app->SetStopFlag(false);
        bool ran = false;
        postToLoop([&] {
            command.run(document(), family());
            ran = true;
            // Ends a simulation that went on playing after the command: it would read
            // frames the command freed.
            postToLoop([this] { app->SetStopFlag(true); });
        });
        EXPECT_TRUE(window().RunSimulation());
        EXPECT_TRUE(ran);
        EXPECT_FALSE(app->GetStopFlag()) << "the simulation went on after its chart went";
        EXPECT_FALSE(window().IsSimulating());
        QApplication::processEvents();
        app->SetStopFlag(false);
        if (!command.chartRemains) {
            EXPECT_FALSE(window().IsActiveGraph());
            continue;
        }
        // The new chart holds both curves as the build made them, the last function first:
        // 2x, then x.
        ASSERT_TRUE(window().IsActiveGraph());
        ASSERT_EQ(XrtDataGetNSets(window().Get2DData()), 2);
        EXPECT_EQ(points(0), (Points{{0, 0}, {1, 2}, {2, 4}}));
        EXPECT_EQ(points(1), (Points{{0, 0}, {1, 1}, {2, 2}}));
    }
}

} // namespace
