// Recording a statement as an instruction list while the parser maps it.
#include "tests/engine/enginetest.h"

#include "numerics/recovery.h"

#include <vector>

namespace {

// Each test reads the equation that the parser filled while it evaluated a line, so the parser's
// current equation, error and mapping flag have to be set up before every recording.
class Recording : public EngineTest {
protected:
    // Records `line` as callers do: a new equation, the error cleared, mapping on, a silent
    // evaluation.
    Equation& record(const std::string& line) {
        parser->equation = parser->equations.add();
        parser->ClearLastError();
        // The evaluation switches mapping off when it ends, even after an error, so it must be
        // switched on for each line.
        parser->mapping = true;
        parser->eval_exp(line, true, true, false);
        return *parser->equations.gettail();
    }
};

TEST_F(Recording, InstructionsInPostfixOrder) {
    run("x = 3");
    struct Case {
        const char* line;
        std::vector<int> ops;
        std::vector<Complex> operands;
        std::vector<std::string> names;
    };
    // An equation is three lists read side by side. In 2*x+1, code 12 takes the next operand, 2,
    // and 6 the next name, x; 24 multiplies, 12 takes 1, 21 adds and 201 ends the statement.
    const Case cases[] = {
        {"2*x+1", {12, 6, 24, 12, 21, 201}, {{2, 0}, {1, 0}}, {"x"}},
        {"1<x<3", {12, 14, 6, 15, 12, 15, 13, 201}, {{1, 0}, {3, 0}}, {"x"}},
        {"MEAN[{1,x,3}]", {194, 12, 196, 6, 196, 12, 196, 69, 195, 201}, {{1, 0}, {3, 0}}, {"x"}},
        {"PI*x", {10, 6, 24, 201}, {}, {"PI", "x"}},
        {"-SQRT[x]+x!", {6, 28, 23, 6, 27, 21, 201}, {}, {"x", "x"}},
        {"2^x-4/2%3",
         {12, 6, 33, 12, 12, 25, 12, 26, 22, 201},
         {{2, 0}, {4, 0}, {2, 0}, {3, 0}},
         {"x"}},
        {"3i", {12, 201}, {{0, 3}}, {}},
        {"i x", {6, 47, 12, 24, 201}, {{0, 1}}, {"x"}},
        {"2(x)", {12, 6, 24, 201}, {{2, 0}}, {"x"}},
        {"y = x*2", {6, 12, 24, 0, 1, 201}, {{2, 0}}, {"x", "y", "y"}},
        {"r = 0, 10, 11",
         {12, 0, 2, 12, 3, 12, 4, 201},
         {{0, 0}, {10, 0}, {11, 0}},
         {"r", "r", "r", "r"}},
    };
    for (const Case& c : cases) {
        Equation& equation = record(c.line);
        EXPECT_FALSE(parser->IsAnError()) << c.line;
        EXPECT_FALSE(parser->mapping) << c.line;
        EXPECT_EQ(equation.ops, c.ops) << c.line;
        EXPECT_EQ(equation.operands, c.operands) << c.line;
        EXPECT_EQ(equation.names, c.names) << c.line;
    }
    // Each case added one equation; the plain run of "x = 3" added none.
    EXPECT_EQ(parser->equations.count(), static_cast<int>(std::size(cases)));
}

TEST_F(Recording, CallsOfFunctionsRecordTheirExpansion) {
    run("f(x) = x^2");
    run("a = 2");
    Equation& equation = record("f(a)+1");
    // The call itself leaves no code: the body x^2 is recorded with a in place of x, followed by
    // the +1.
    EXPECT_EQ(equation.ops, (std::vector<int>{6, 12, 33, 12, 21, 201}));
    run("f(x) = x^3"); // a later definition does not change what was recorded
    EXPECT_EQ(equation.operands, (std::vector<Complex>{{2, 0}, {1, 0}}));
}

TEST_F(Recording, ADefinitionRecordsTheFunctionAndNoEnd) {
    Equation& equation = record("g(t) = t+1");
    // Each of the three codes has its own name, and the 201 that closes other statements is
    // absent.
    EXPECT_EQ(equation.ops, (std::vector<int>{7, 9, 8}));
    EXPECT_EQ(equation.names, (std::vector<std::string>{"g[t]", "g[t]", "t+1"}));
}

TEST_F(Recording, AFailedRecordingHasNoEnd) {
    Equation& equation = record("SQRT[]");
    EXPECT_TRUE(parser->IsAnError());
    EXPECT_TRUE(equation.ops.empty());
    Equation& partial = record("1+LN[0]");
    // Both numbers were recorded before LN failed; they stay, but without the closing 201.
    EXPECT_EQ(partial.ops, (std::vector<int>{12, 12}));
    EXPECT_FALSE(parser->mapping);
}

TEST_F(Recording, EquationsAreDeletedByTheirNumber) {
    record("1");
    record("2");
    record("3");
    // Numbers start at 1, and those behind the deleted equation move up, so "3" becomes number 2.
    // No equation is current afterwards.
    parser->delete_equation(2);
    ASSERT_EQ(parser->equations.count(), 2);
    EXPECT_EQ(parser->equations.gethead()->next->operands, (std::vector<Complex>{{3, 0}}));
    EXPECT_EQ(parser->equation, nullptr);
    parser->delete_equation(0); // nothing
    EXPECT_EQ(parser->equations.count(), 2);
    // Two equations are left, so 3 is out of range: unlike 0, it throws, and the message stays
    // readable.
    EXPECT_THROW(parser->delete_equation(3), qv::RecoveryJump);
    EXPECT_EQ(parser->GetLastError(), "Equation is invalid!");
}

TEST(EquationRecord, NamedCodesCarryTextsAndOnlyNumbersCarryValues) {
    Equation equation;
    equation.set_instruction(DataFileName, {}, "data.txt");
    equation.set_instruction(ReadDataFile, {5, 5}, "ignored");
    equation.set_instruction(PushNumber, {1, 2}, "ignored");
    equation.set_instruction(SetNumPoints, {7, 7}, "x");
    // Four calls leave only three codes. Values given with a code other than PushNumber are
    // dropped, as are both texts "ignored".
    EXPECT_EQ(equation.ops, (std::vector<int>{197, 12, 4}));
    EXPECT_EQ(equation.operands, (std::vector<Complex>{{1, 2}}));
    EXPECT_EQ(equation.names, (std::vector<std::string>{"data.txt", "x"}));
    equation.data_lists[2].add(new long double(1));
    equation.current_list = 2;
    equation.clear_data();
    EXPECT_EQ(equation.current_list, -1);
    EXPECT_EQ(equation.data_lists[2].filled, 0);
}

} // namespace
