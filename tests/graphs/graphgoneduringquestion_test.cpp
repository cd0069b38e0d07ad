// Asking whether to define again a function a graph draws lets other commands run, which
// may delete the graph: the document finds its graph again by number after each question
// and stops when it is gone, also when a new graph stands at the old one's address.
#include "tests/graphs/setupfixture.h"
#include "tests/support/graphremade.h"

namespace {

TEST_F(GraphSetup, TheFunctionsOfAGraphRemadeDuringTheQuestionStayAsTheyAre) {
    GraphData& graph = addGraph("Old");
    addFunction(graph, "p[x]");
    addFunction(graph, "q[x]");
    script.messages.clear();
    script.then([&](TModalRequest&) {
        GraphData& fresh = RemakeGraphInPlace(graph, "Old");
        addFunction(fresh, "q[x]");
        return IDNO;
    });
    EXPECT_FALSE(document().LoadTempGraph());
    // One question, about p; the new graph keeps its function and its copy is not made.
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].rfind("The function \"p[x] = \" is no longer defined", 0), 0u)
        << script.messages[0];
    ASSERT_EQ(document().GetCurrentGraph(), &graph);
    ASSERT_EQ(graph.Functions.filled, 1);
    EXPECT_EQ(graph.Functions.items[0]->full_name, "q[x]");
    EXPECT_EQ(temp().Functions.filled, 0);

    // Asked again with no one meddling, No takes the function out and the copy is made.
    script.answer(IDNO);
    EXPECT_TRUE(document().LoadTempGraph());
    EXPECT_EQ(graph.Functions.filled, 0);
    EXPECT_EQ(temp().Name, "Old");
}

// The Functions page knows the graph whose rows it shows by its number: a graph deleted
// and a new one made at the same address shows the new graph's functions, not the old
// one's, so that Apply cannot write them into it.
TEST_F(GraphSetup, TheFunctionsPageShowsTheRowsOfAGraphRemadeAtTheSameAddress) {
    GraphData& graph = addGraph("Old");
    addFunction(graph, "f[x]");
    openSheet();
    ASSERT_TRUE(select(qv::graphsetup::FunctionsPage));
    TGraphFunctionsPage& page = functions();
    EXPECT_EQ(page.GetFunctionsToGraph(), (std::vector<std::string>{"f[x] = x^2"}));

    const struct {
        const char* name;
        std::vector<const char*> functions;
        std::vector<std::string> rows;
    } cases[] = {
        {"New", {"g[y]"}, {"g[y] = 2*y"}},
        {"Empty", {}, {}},
        {"Both", {"h[x,y]", "f[x]"}, {"h[x,y] = x+y", "f[x] = x^2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphData& fresh = RemakeGraphInPlace(graph, c.name);
        for (const char* function : c.functions)
            addFunction(fresh, function);
        ASSERT_EQ(document().GetCurrentGraph(), &fresh);
        page.UpdatePage();
        EXPECT_EQ(page.GetFunctionsToGraph(), c.rows);
    }
}

} // namespace
