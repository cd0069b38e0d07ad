// A build lets messages run through its progress dialog: deleting a graph in Graph Setup
// meanwhile would free the definition and clear the chart it works on. It is refused, and
// the build comes out whole.
#include "tests/graphs/setupfixture.h"

#include <functional>

namespace {

TEST_F(GraphSetup, DeletingAGraphWhileOneIsBuiltIsRefused) {
    GraphData& graph = addGraph("Parabola");
    addFunction(graph, "f[x]");
    setX(graph, "x", -2, 2, 5);
    graph.DataLayout = 1;
    show(graph);
    openSheet();
    graphs().SetSelGraph(&graph);
    QApplication::processEvents();

    script.messages.clear();
    script.answer(IDYES).answer(IDOK);
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            graphs().BNClickedDelete();
            ran = true;
        },
        Qt::QueuedConnection);
    EXPECT_TRUE(window().UpdateGraph(&graph, false));
    EXPECT_TRUE(ran);
    EXPECT_EQ(script.messages,
              (std::vector<std::string>{"Are you sure that you want to delete \"Parabola\"?",
                                        "A graph is being built: \"Parabola\" can be deleted once "
                                        "the build has finished or has been stopped."}));
    ASSERT_EQ(document().GetGraphList().count(), 1);
    EXPECT_EQ(window().GetGraphData(), &graph);
    // x^2 at -2 .. 2, worked out by hand.
    EXPECT_EQ(points(0), (Points{{-2, 4}, {-1, 1}, {0, 0}, {1, 1}, {2, 4}}));

    // Once the build is over the graph goes.
    script.answer(IDYES);
    graphs().BNClickedDelete();
    EXPECT_EQ(document().GetGraphList().count(), 0);
}

} // namespace
