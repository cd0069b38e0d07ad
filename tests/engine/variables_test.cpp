// Variables: ranges, stepping, texts, and the parser's operations on them.
#include "tests/engine/enginetest.h"

#include "engine/variable.h"

#include <vector>

namespace {

std::vector<double> steps(Variable& variable) {
    std::vector<double> values{variable.value.re};
    while (variable.Increment()) {
        values.push_back(variable.value.re);
    }
    return values;
}

TEST(VariableRange, StepsFromLowToHighLandingOnTheLimit) {
    Variable x("x", {0, 0}, {10, 0}, 11);
    EXPECT_EQ(steps(x), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(x.Increment());

    Variable third("t", {0, 0}, {1, 0}, 4);
    std::vector<double> values = steps(third);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_DOUBLE_EQ(values[1], 1.0 / 3);
    EXPECT_DOUBLE_EQ(values[2], 2.0 / 3);
    EXPECT_EQ(values[3], 1.0); // exactly the limit

    EXPECT_TRUE(third.Decrement());
    EXPECT_DOUBLE_EQ(third.value.re, 2.0 / 3);
    third.ResetIncrement();
    EXPECT_EQ(third.value.re, 0);
    EXPECT_FALSE(third.Decrement());
}

// Each point of a range is the double nearest to its exact value, whatever the step: the
// expected values are low + k (high - low) / (points - 1) in exact rational arithmetic
// (Python's fractions.Fraction), converted with float(), which rounds to the nearest double.
// A point the range holds exactly, 0 above all, must come out exactly, not as a sum of
// rounded steps (2/24 added twelve times to -1 is 8.3e-17).
TEST(VariableRange, EachPointIsTheNearestDoubleToItsExactValue) {
    struct Case {
        Complex low, high;
        std::vector<Complex> points;
    };
    const double third = 0.3333333333333333, twoThirds = 0.6666666666666666;
    const double sixth = 0.16666666666666666, fiveSixths = 0.8333333333333334;
    const double twelfth = 0.08333333333333333, fiveTwelfths = 0.4166666666666667;
    const double sevenTwelfths = 0.5833333333333334, elevenTwelfths = 0.9166666666666666;
    auto real = [](std::vector<double> values) {
        std::vector<Complex> points;
        for (double value : values)
            points.push_back({value, 0});
        return points;
    };
    const std::vector<Case> cases = {
        {{-1, 0},
         {1, 0},
         real({-1,   -elevenTwelfths, -fiveSixths, -0.75, -twoThirds, -sevenTwelfths,
               -0.5, -fiveTwelfths,   -third,      -0.25, -sixth,     -twelfth,
               0,    twelfth,         sixth,       0.25,  third,      fiveTwelfths,
               0.5,  sevenTwelfths,   twoThirds,   0.75,  fiveSixths, elevenTwelfths,
               1})},
        {{-1, 0},
         {1, 0},
         real({-1, -fiveSixths, -twoThirds, -0.5, -third, -sixth, 0, sixth, third, 0.5, twoThirds,
               fiveSixths, 1})},
        {{-1, 0}, {1, 0}, real({-1, -twoThirds, -third, 0, third, twoThirds, 1})},
        {{0, 0}, {1, 0}, real({0, third, twoThirds, 1})},
        {{1, 0}, {-1, 0}, real({1, twoThirds, third, 0, -third, -twoThirds, -1})},
        // Limits so large that (high - low) overflows.
        {{-1.5e308, 0}, {1.5e308, 0}, real({-1.5e308, -7.5e307, 0, 7.5e307, 1.5e308})},
        {{-1, 2},
         {1, -1},
         {{-1, 2},
          {-twoThirds, 1.5},
          {-third, 1},
          {0, 0.5},
          {third, 0},
          {twoThirds, -0.5},
          {1, -1}}},
    };
    for (const Case& c : cases) {
        Variable x("x", c.low, c.high, static_cast<long>(c.points.size()));
        std::vector<Complex> up{x.value};
        while (x.Increment())
            up.push_back(x.value);
        EXPECT_EQ(up, c.points) << "rising from " << c.low.re << " to " << c.high.re;
        std::vector<Complex> down{x.value};
        while (x.Decrement())
            down.push_back(x.value);
        EXPECT_EQ(std::vector<Complex>(down.rbegin(), down.rend()), c.points)
            << "falling from " << c.high.re << " to " << c.low.re;
        for (std::size_t k = 0; k < c.points.size(); ++k)
            EXPECT_EQ(x.Point(static_cast<long>(k)), c.points[k]) << "point " << k;
    }
}

TEST(VariableRange, AnUnassignedVariableStartsAtItsLowLimit) {
    Variable x("x", {2, 0}, {4, 0}, 3);
    x.assigned = false;
    x.value = {9, 0};
    EXPECT_FALSE(x.Increment());
    EXPECT_EQ(x.value, (Complex{2, 0}));
    EXPECT_TRUE(x.assigned);
    EXPECT_TRUE(x.Increment());
    EXPECT_EQ(x.value, (Complex{3, 0}));
}

TEST(VariableRange, LimitsAndPoints) {
    Variable x("x", {0, 0}, {10, 0}, 11);
    EXPECT_FALSE(x.SetVarLowLimit({0, 0})); // the same low limit clears the range
    EXPECT_FALSE(x.incremented);
    EXPECT_FALSE(x.assigned);
    EXPECT_TRUE(x.SetVarNumPoints(6));
    EXPECT_TRUE(x.incremented);
    EXPECT_EQ(x.increment, (Complex{2, 0}));
    EXPECT_TRUE(x.SetVarHiLimit({0, 20}));
    EXPECT_EQ(x.increment, (Complex{0, 4}));
    EXPECT_EQ(x.value, (Complex{0, 20}));
    EXPECT_FALSE(x.SetVarNumPoints(1));
    EXPECT_EQ(x.points, 1);
    EXPECT_FALSE(x.incremented);
}

TEST(VariableRange, TextsWithAndWithoutTheRange) {
    Variable x("x", {0, 0}, {10, 0}, 11);
    EXPECT_EQ(x.GetVarValueStr(-1, true), "0 (0,10,11,1)");
    EXPECT_EQ(x.GetVarValueStr(-1, false), "0");
    EXPECT_EQ(x.GetVarIncValueStr(-1), "0,10,11");
    AnswerStream definition;
    x.GetVarDefStr(definition, -1, true);
    EXPECT_EQ(definition.str(), "0,10,11");
    Variable plain("y", {1.5, -1}, true);
    EXPECT_EQ(plain.GetVarValueStr(3, true), "1.5-i");
    EXPECT_EQ(plain.GetVarIncValueStr(3), "0,0,0");
    Variable unassigned("z", {}, false);
    EXPECT_EQ(unassigned.GetVarValueStr(3, true), "?");

    Variable copy(&x);
    copy.locked = true;
    EXPECT_EQ(copy.points, 11);
    copy = plain;
    EXPECT_EQ(copy.name, "y");
    EXPECT_TRUE(copy.locked);
}

class ParserVariables : public EngineTest {};

TEST_F(ParserVariables, OperationsByNameAndPosition) {
    run("alpha = 2");
    run("b = 0, 10, 11");
    EXPECT_EQ(parser->find_variable("b"), 1);
    EXPECT_EQ(parser->max_var_length(), 5u);
    EXPECT_TRUE(parser->var_incremented("b"));
    EXPECT_EQ(parser->get_var_numpoints("b"), 11);
    EXPECT_EQ(parser->get_var_hilimit("b"), (Complex{10, 0}));
    EXPECT_EQ(*parser->get_var_name(0), "alpha");
    EXPECT_EQ(parser->get_var_value("alpha"), (Complex{2, 0}));
    EXPECT_EQ(parser->get_var_value("nothing"), (Complex{}));

    parser->show_inc_vars = true;
    EXPECT_EQ(*parser->get_var_str_value("b", -1, false), "0 (0,10,11,1)");
    EXPECT_EQ(*parser->get_var_str(1, -1, true), "b = 0,10,11");
    parser->show_inc_vars = false;
    EXPECT_EQ(parser->get_var_str_value("nothing", -1, false), nullptr);

    // Limits with their signs, as a variable format with leading signs writes them.
    for (const char* declared : {"c = -5, -1, 11", "c = +1, +10, 25", "c = -1, +1, 3"}) {
        run(declared);
        EXPECT_TRUE(parser->var_incremented("c")) << declared;
    }
    EXPECT_EQ(parser->get_var_numpoints("c"), 3);
    EXPECT_EQ(parser->get_var_hilimit("c"), (Complex{1, 0}));

    std::string text = "5 (0,10,11,1)";
    EXPECT_EQ(Parser::get_var_dec_value(text), "0,10,11");
    std::string plain = "5";
    EXPECT_EQ(Parser::get_var_dec_value(plain), "5");

    parser->vars_saved = true;
    EXPECT_TRUE(parser->delete_variable(0));
    EXPECT_FALSE(parser->vars_saved);
    EXPECT_EQ(parser->get_var_value("alpha"), (Complex{}));
    EXPECT_FALSE(parser->var_assigned("alpha"));
    parser->delete_all_vars();
    EXPECT_EQ(parser->variables.filled, 0);
}

// A running graph or tool locks the variable it steps and holds it while the program's
// messages run: deleting it then would free it under that work.
TEST_F(ParserVariables, ALockedVariableIsNotDeleted) {
    run("x = 1");
    run("y = 2");
    parser->set_var_lock("x", true);
    parser->vars_saved = true;
    EXPECT_FALSE(parser->delete_variable(parser->find_variable("x")));
    EXPECT_TRUE(parser->vars_saved);
    parser->delete_all_vars();
    EXPECT_FALSE(parser->vars_saved);
    EXPECT_EQ(parser->variables.filled, 1);
    EXPECT_EQ(parser->get_var_value("x"), (Complex{1, 0}));
    parser->set_var_lock("x", false);
    EXPECT_TRUE(parser->delete_variable(parser->find_variable("x")));
}

// A computation that changes a user's variable in place keeps what the user declared; the
// declared text is that, range included, while the variable's own text is the run's. A
// computation inside it keeps nothing of its own, so the user's declaration stays.
TEST_F(ParserVariables, ADeclarationKeptWhileAComputationStepsTheVariable) {
    run("b = 0, 10, 11");
    run("b = 4");
    const int k = parser->find_variable("b");
    parser->show_inc_vars = true;
    const std::string declared = *parser->get_var_declared_str(k, -1);
    EXPECT_EQ(declared, "4 (0,10,11,1)");

    Variable* b = parser->find_var("b");
    ASSERT_TRUE(b->KeepDeclaration());
    b->SetVarLowLimit({1, 0});
    b->SetVarHiLimit({2, 0});
    b->SetVarNumPoints(3);
    b->Increment();
    EXPECT_EQ(*parser->get_var_str_value(k, -1, false), "1.5 (1,2,3,0.5)");
    EXPECT_FALSE(b->KeepDeclaration());
    *b = Variable("b", {7, 0}, true); // an inner computation installs its own
    EXPECT_EQ(*parser->get_var_declared_str(k, -1), declared);

    b->DropDeclaration();
    EXPECT_EQ(*parser->get_var_declared_str(k, -1), "7");
    parser->show_inc_vars = false;
}

// Names are looked up in an index beside the variables; whatever changes the variables, a
// lookup finds what a scan of the slots would find.
TEST_F(ParserVariables, LookupsFollowEveryChangeOfTheVariables) {
    for (int k = 0; k < 25; ++k)
        run("v" + std::to_string(k) + " = " + std::to_string(k));
    auto scan = [&](const std::string& name) {
        for (int slot = 0; slot < parser->variables.capacity; ++slot)
            if (const Variable* v = parser->variables.items[static_cast<std::size_t>(slot)])
                if (v->name == name)
                    return slot;
        return -1;
    };
    auto expectLikeAScan = [&](const char* after) {
        for (int k = 0; k < 27; ++k) {
            const std::string name = "v" + std::to_string(k);
            EXPECT_EQ(parser->find_variable(name), scan(name)) << name << " after " << after;
        }
        EXPECT_EQ(parser->find_variable("graphaxis"), scan("graphaxis")) << after;
    };
    expectLikeAScan("declaring");
    EXPECT_TRUE(parser->delete_variable(parser->find_variable("v3")));
    expectLikeAScan("deleting one, which moves those above it down");
    parser->variables.add(new Variable("graphaxis", {}, true)); // as a graph adds its axis
    expectLikeAScan("an add from outside the parser");
    run("v3 = 30");
    run("v25 = 25");
    expectLikeAScan("declaring again");
    parser->variables.remove(parser->find_var("graphaxis"));
    parser->variables.switcher(0, 1);
    expectLikeAScan("a removal and an exchange from outside");
    parser->delete_all_vars();
    expectLikeAScan("deleting all");
}

} // namespace
