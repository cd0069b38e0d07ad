// A tool page's computation lets the program's messages run at every point, so commands
// on the same document run in the middle of it. Those that would free what it steps or
// replays (its variable, its recorded equation) leave it alone, and the table comes out
// whole.
#include "engine/graphdata.h"
#include "platform/owl/listwindow.h"
#include "tests/tools/toolsfixture.h"
#include "tools/mathtools/quickcalcpage.h"

#include <functional>

namespace {

// Runs `work` from the event loop at its next turn.
void postToLoop(std::function<void()> work) {
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

// A graph of f over t from 0 to 1, built in the document's graph window.
void buildGraph(TZentorComLineWindow& document) {
    GraphData* graph = document.GetGraphList().add();
    graph->SetName("Line");
    graph->Functions.add(new Function("f[t]", ""));
    Variable t("t", {0, 0}, {1, 0}, 2);
    graph->SetXAxisVar(&t);
    document.SetCurrentGraph(graph);
    document.GraphFunctions(graph, false);
}

class CommandsDuringComputation : public ToolsTest {
protected:
    CommandsDuringComputation() {
        startWithDocument();
        enterLine("x=5");
        enterLine("f[t] = t+1");
    }
    TQuickCalcPage& quickCalc() {
        document().OpenMathToolsUtility(nullptr, 0);
        return page<TQuickCalcPage>(document().GetQuickCalcPage(false));
    }
    static std::vector<std::string> column(TQuickCalcPage& page, int subItem) {
        std::vector<std::string> texts;
        for (int row = 0; row < page.GetTable().GetItemCount(); ++row)
            texts.push_back(page.GetTable().GetItemText(row, subItem));
        return texts;
    }
};

// A command run inside the computation, on the document and its parser.
struct CommandDuringComputation {
    const char* name;
    std::function<void(TZentorComLineWindow&, Parser&)> run;
    // The box the command shows, or empty.
    std::string message;
};

TEST_F(CommandsDuringComputation, TheTableOfAQuickCalcComesOutWhole) {
    const std::vector<CommandDuringComputation> commands = {
        {"deleting the stepped variable",
         [](TZentorComLineWindow& document, Parser& parser) {
             document.DeleteVariable(parser.find_variable("x"), true, false);
         },
         "Variable \"x\" has been temporarily locked by another process and can not be "
         "deleted."},
        {"deleting every variable",
         [](TZentorComLineWindow&, Parser& parser) { parser.delete_all_vars(); }, ""},
        {"building a graph", [](TZentorComLineWindow& document, Parser&) { buildGraph(document); },
         ""},
    };
    for (const CommandDuringComputation& command : commands) {
        SCOPED_TRACE(command.name);
        TQuickCalcPage& quick = quickCalc();
        script.messages.clear();
        if (!command.message.empty())
            script.answer(IDOK);
        typeInto(quick, 25211, "x*x");
        typeInto(quick, 25167, "0");
        typeInto(quick, 25169, "2");
        typeInto(quick, 25168, "3");
        bool ran = false;
        postToLoop([&] {
            command.run(document(), parser());
            ran = true;
        });
        click(quick, 25181);
        EXPECT_TRUE(ran);
        EXPECT_EQ(script.messages, command.message.empty()
                                       ? std::vector<std::string>{}
                                       : std::vector<std::string>{command.message});
        // x*x at 0, 1 and 2, worked out by hand.
        EXPECT_EQ(column(quick, 0), (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_EQ(column(quick, 1), (std::vector<std::string>{"0", "1", "4"}));
        // The variable is given back as it was, and stays deletable.
        ASSERT_TRUE(parser().is_variable("x"));
        EXPECT_FALSE(parser().is_var_locked("x"));
        EXPECT_EQ(parser().get_var_value("x").re, 5);
    }
}

} // namespace
