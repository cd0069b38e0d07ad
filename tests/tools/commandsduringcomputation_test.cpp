// A tool page's computation lets the program's messages run at every point, so commands
// on the same document run in the middle of it. Those that would free or change what it
// steps or replays (its variable, its recorded equation, the functions it was built from)
// are refused or leave it alone, and the table comes out whole.
#include "engine/equation.h"
#include "engine/graphdata.h"
#include "platform/owl/listwindow.h"
#include "resources/quickids.h"
#include "tests/tools/toolsfixture.h"
#include "tools/calculus/integrationpage.h"
#include "tools/mathtools/quickcalcpage.h"
#include "tools/quickgraphs/quickgraph2dpage.h"

#include <functional>

namespace {

const std::string variableLocked =
    "Variable ' x ' has been temporarily locked by another running process!";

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
    // The user clicks into the worksheet and types a line there.
    void typeLine(const std::string& line) {
        editorWidget()->activateWindow();
        editorWidget()->setFocus();
        enterLine(line);
        // Refused: the error notice, and no answer written after the line.
        EXPECT_TRUE(app->IsErrorNoticeShown());
        EXPECT_TRUE(text().ends_with(line + "\r\n")) << text();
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
        // A new value or range would change the variable under the computation, which
        // would then put the old range back over the user's change.
        {"assigning the stepped variable in the worksheet",
         [this](TZentorComLineWindow&, Parser&) { typeLine("x = 7"); }, ""},
        {"giving the stepped variable a new range in the worksheet",
         [this](TZentorComLineWindow&, Parser&) { typeLine("x = 100, 101, 3"); }, ""},
        {"replaying a recorded assignment and range of the stepped variable",
         [](TZentorComLineWindow&, Parser& parser) {
             // x = 7 and x = 100, 101, 3 as the recording writes them.
             Equation* assignment = parser.equations.add();
             assignment->set_instruction(PushNumber, {7, 0});
             assignment->set_instruction(AssignVariable, {}, "x");
             Equation* range = parser.equations.add();
             range->set_instruction(PushNumber, {100, 0});
             range->set_instruction(SetLowLimit, {}, "x");
             range->set_instruction(PushNumber, {101, 0});
             range->set_instruction(SetHighLimit, {}, "x");
             range->set_instruction(PushNumber, {3, 0});
             range->set_instruction(SetNumPoints, {}, "x");
             for (int n = parser.equations.count() - 1; n <= parser.equations.count(); ++n) {
                 parser.solve_equation(n, false, true, false);
                 EXPECT_EQ(parser.GetLastError(), variableLocked) << n;
                 parser.ClearLastError();
             }
             parser.delete_equation(parser.equations.count());
             parser.delete_equation(parser.equations.count());
         },
         ""},
        // The graph window takes the worksheet's place: last.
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

// The integration replays an expression built from the document's f: the Function
// Manager's Delete is refused meanwhile, and the answer is that of f as it was.
TEST_F(CommandsDuringComputation, AFunctionBeingIntegratedIsNotDeleted) {
    document().OpenCalculusUtility(nullptr, 0);
    TIntegrationPage& integration = page<TIntegrationPage>(document().GetIntegrationPage(false));
    typeInto(integration, 25149, "ABS[f[x]]");
    typeInto(integration, 25133, "0");
    typeInto(integration, 25132, "1");
    script.answer(IDYES);
    bool ran = false;
    postToLoop([&] {
        document().DeleteFunction(parser().find_function("f"), true, true);
        ran = true;
    });
    click(integration, 25148);
    EXPECT_TRUE(ran);
    EXPECT_EQ(script.messages, (std::vector<std::string>{
                                   "Function \"f[t]\" is used by another running process and can "
                                   "not be deleted until it has completed."}));
    // The integral of |t+1| from 0 to 1 is 3/2.
    EXPECT_EQ(textOf(integration, 25142), "1.5");
    ASSERT_TRUE(parser().is_function("f"));
    EXPECT_FALSE(parser().is_func_locked("f"));
    EXPECT_TRUE(document().DeleteFunction(parser().find_function("f"), true, false));
}

// A graph built from inside the integration's pump is refused by the busy parser: the
// refusal leaves the parser as it found it (not recording), so the integration's replay
// reads its variable without appending to the instructions it walks, and gets its answer.
TEST_F(CommandsDuringComputation, AGraphBuildRefusedInsideAnIntegrationLeavesItsAnswer) {
    for (const char* axis : {"t", "x"}) {
        SCOPED_TRACE(axis);
        document().OpenCalculusUtility(nullptr, 0);
        TIntegrationPage& integration =
            page<TIntegrationPage>(document().GetIntegrationPage(false));
        typeInto(integration, 25149, "ABS[f[x]]");
        typeInto(integration, 25133, "0");
        typeInto(integration, 25132, "1");
        int built = 0;
        postToLoop([&] {
            GraphData* graph = document().GetGraphList().add();
            graph->SetName("Line");
            graph->Functions.add(new Function(std::string("f[") + axis + "]", ""));
            Variable variable(axis, {0, 0}, {1, 0}, 2);
            graph->SetXAxisVar(&variable);
            document().SetCurrentGraph(graph);
            document().GraphFunctions(graph, false);
            ++built;
        });
        click(integration, 25148);
        EXPECT_EQ(built, 1);
        // The integral of |t+1| from 0 to 1 is 3/2.
        EXPECT_EQ(textOf(integration, 25142), "1.5");
        EXPECT_FALSE(parser().mapping);
        EXPECT_FALSE(parser().is_var_locked("x"));
        EXPECT_FALSE(parser().is_func_locked("f"));
        document().CmCloseCalculusUtility();
    }
}

// A family of curves steps its second variable between the curves, across pumps: the run
// holds both variables from start to end, so a worksheet assignment of either is refused,
// the family keeps the range it was given, and the end gives back what it found (a
// variable the user declared stays, one the run declared goes).
TEST_F(CommandsDuringComputation, AQuickGraphFamilyHoldsBothVariablesForItsWholeRun) {
    for (const std::string before : {"", "a = 5"}) {
        SCOPED_TRACE(before);
        document().CmShowMathWindow();
        if (!before.empty())
            enterLine(before);
        document().OpenQuickGraphUtility(nullptr, 0);
        auto& quick = page<TQuickGraphFunctionPage>(document().GetQuickGraphFunctionPage(false));
        for (auto [id, text] : {std::pair{25195, "x*a"},
                                {25170, "x"},
                                {25167, "0"},
                                {25169, "1"},
                                {25168, "3"},
                                {qv::ctl::quickgraph::SecondVariable, "a"},
                                {qv::ctl::quickgraph::SecondStart, "1"},
                                {qv::ctl::quickgraph::SecondEnd, "3"},
                                {qv::ctl::quickgraph::SecondCount, "3"}})
            typeInto(quick, id, text);
        int ran = 0;
        postToLoop([&] {
            typeLine("a = 0, 100, 50");
            typeLine("x = 7");
            ++ran;
        });
        click(quick, 25173);
        EXPECT_EQ(ran, 1);
        GraphData* graph = document().GetCurrentGraph();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->DataSets.count(), 3);
        EXPECT_EQ(before.empty(), !parser().is_variable("a"));
        if (!before.empty()) {
            EXPECT_EQ(parser().get_var_value("a").re, 5);
            EXPECT_FALSE(parser().is_var_locked("a"));
        }
        EXPECT_EQ(parser().get_var_value("x").re, 5);
        EXPECT_FALSE(parser().is_var_locked("x"));
    }
}

} // namespace
