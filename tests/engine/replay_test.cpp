// Replaying recorded equations: values, the instructions' checks and the equality of every
// replayed value with the evaluation of the same text.
#include "tests/engine/enginetest.h"

#include <cmath>
#include <cstring>

namespace {

class Replay : public EngineTest {
protected:
    Complex replay(int n) { return parser->solve_equation(n, false, true, false); }
    void set(const char* name, Complex value) { parser->set_var_value(value, name); }
};

TEST_F(Replay, ValuesOfRecordedExpressions) {
    run("x = 3");
    int linear = record("2*x+1");
    EXPECT_EQ(replay(linear), (Complex{7, 0}));
    set("x", {0, 1});
    EXPECT_EQ(replay(linear), (Complex{1, 2}));

    int assignment = record("y = x*2");
    set("x", {5, 0});
    EXPECT_EQ(replay(assignment), (Complex{10, 0}));
    EXPECT_EQ(parser->get_var_value("y"), (Complex{10, 0}));

    // Each adjacent pair of a chain is compared; chains in operands are separate.
    int chain = record("1 < x < 3");
    int pairs = record("(x > 0) + (x > 5)");
    struct Point {
        double x, inChain, sum;
    };
    for (Point p : {Point{2, 1, 1}, Point{4, 0, 1}, Point{0, 0, 0}, Point{6, 0, 2}}) {
        set("x", {p.x, 0});
        EXPECT_EQ(replay(chain).re, p.inChain) << p.x;
        EXPECT_EQ(replay(pairs).re, p.sum) << p.x;
    }

    EXPECT_EQ(replay(record("MEAN[{1,2}] + MEAN[{3,4}]")), (Complex{5, 0}));
    EXPECT_EQ(replay(record("PRESIST[{2, 2}]")), (Complex{1, 0}));
    EXPECT_EQ(replay(record("SRESIST[{2, 2}]")), (Complex{4, 0}));
    Complex twoPi;
    parser->eval_exp("PI*2", twoPi, true, true, false);
    EXPECT_EQ(replay(record("PI*2")), twoPi);
    Complex deviate = replay(record("CHIDEV[3]+1"));
    EXPECT_FALSE(parser->IsAnError());
    EXPECT_GT(deviate.re, 1);

    // n = 0 replays the current equation; a number beyond the list is mapper message 1.
    Complex first = replay(linear);
    parser->equation = parser->equations.gethead();
    EXPECT_EQ(replay(0), first);
    EXPECT_EQ(replay(parser->equations.count() + 1), (Complex{}));
    EXPECT_EQ(parser->GetLastError(),
              "Equation mapper is trying to solve an expression that has not been mapped!");
}

// A replayed range sees the values from before it, as its evaluation did.
TEST_F(Replay, ARangeIsSetOnceAllItsPartsAreEvaluated) {
    run("q = 5");
    const int range = record("q = 1, q+5, q*2");
    for (double before : {5.0, 3.0}) {
        set("q", {before, 0});
        replay(range);
        EXPECT_FALSE(parser->IsAnError()) << parser->GetLastError();
        EXPECT_EQ(parser->get_var_lowlimit("q"), (Complex{1, 0})) << before;
        EXPECT_EQ(parser->get_var_hilimit("q"), (Complex{before + 5, 0})) << before;
        EXPECT_EQ(parser->get_var_numpoints("q"), static_cast<long>(before * 2)) << before;
    }
}

TEST_F(Replay, ErrorsStopTheReplay) {
    run("x = 1");
    run("s = 1");
    run("n = 10");
    struct Case {
        const char* line;
        const char* variable;
        Complex value;
        const char* error;
    };
    const Case cases[] = {
        {"MEAN[{x, 1}]", "x", {0, 1}, "Complex data point encountered, data must be real!"},
        {"NORMALCDF[x, 0, s]",
         "s",
         {0, 0},
         "The value of the variance must be greater than 0 in the NORMALCDF function."},
        {"BNLDEV[n, 0.5]",
         "n",
         {0, 0},
         "The number of trials must be greater than 0 in the BNLDEV function."},
        {"IF[1, 2, 1/x]", "x", {0, 0}, "Division By Zero Encountered!"},
        {"COMB[n, 2]", "n", {1, 0}, "N can not be less than R in COMB function call!"},
        {"AND[x, 1]", "x", {2, 0}, "Non-logical expression in AND function call!"},
        {"LN[x]", "x", {0, 0}, "Can not compute the LN of zero, calculation aborted!"},
    };
    for (const Case& c : cases) {
        int n = record(c.line);
        set(c.variable, c.value);
        Complex value = replay(n);
        EXPECT_TRUE(parser->IsAnError()) << c.line;
        EXPECT_EQ(parser->GetLastError(), c.error) << c.line;
        if (std::strcmp(c.line, "IF[1, 2, 1/x]") != 0) {
            EXPECT_EQ(value, (Complex{})) << c.line;
        }
        set("x", {1, 0});
        set("s", {1, 0});
        set("n", {10, 0});
    }
    EXPECT_TRUE(sink.messages.empty()); // every replay here is silent
}

TEST_F(Replay, ListsNestFiveDeep) {
    std::string line = "1";
    for (int depth = 1; depth <= 6; ++depth) {
        line = "MEAN[{" + line + ",1}]";
        int n = record(line);
        replay(n);
        if (depth <= 5) {
            EXPECT_FALSE(parser->IsAnError()) << depth;
        } else {
            EXPECT_EQ(parser->GetLastError(),
                      "Some algorithms do not support more than 5 recursive calls to functions "
                      "with data list arguments, you are implimenting one of them!");
        }
    }
}

TEST_F(Replay, RootsOfRealNumbersAndDeletedVariables) {
    run("x = 4");
    int n = record("SQRT[x]");
    parser->real_root_taken = false;
    EXPECT_EQ(replay(n), (Complex{2, 0}));
    EXPECT_TRUE(parser->real_root_taken);
    parser->set_neg_sqrt(true);
    EXPECT_EQ(replay(n), (Complex{-2, 0}));
    parser->set_neg_sqrt(false);
    parser->delete_all_vars();
    EXPECT_EQ(replay(n), (Complex{}));
    EXPECT_FALSE(parser->IsAnError());
}

// A replay finds its variables where the last one found them, but never a variable that was
// deleted, or another one that took its place, between replays.
TEST_F(Replay, VariablesDeletedOrDefinedAgainBetweenReplays) {
    run("a = 1");
    run("x = 2");
    const int n = record("x*10+a");
    EXPECT_EQ(replay(n), (Complex{21, 0}));
    EXPECT_TRUE(parser->delete_variable(parser->find_variable("x")));
    EXPECT_EQ(replay(n), (Complex{1, 0}));
    run("x = 3");
    EXPECT_EQ(replay(n), (Complex{31, 0}));
    // Another variable in the place of a deleted one is not taken for it.
    EXPECT_TRUE(parser->delete_variable(parser->find_variable("a")));
    run("b = 7");
    EXPECT_EQ(replay(n), (Complex{30, 0}));
    // The two change places.
    parser->delete_all_vars();
    run("a = 5");
    run("x = 4");
    EXPECT_EQ(replay(n), (Complex{45, 0}));
    EXPECT_EQ(parser->variables[parser->variables.cursor]->name, "a");
    EXPECT_FALSE(parser->IsAnError());
}

// Every replayed value equals, to the last bit, what evaluating the text gives.
TEST_F(Replay, EqualsTheEvaluationOfTheText) {
    const char* expressions[] = {
        "x^2*SIN[x]+EXP[-x/3]",
        "SIN[x]",
        "COS[x]",
        "EXP[x]",
        "x^2",
        "x^3-2*x",
        "SQRT[x]+LN[ABS[x]+1]",
        "TAN[x]/(1+x^2)",
        "EXP[-x*x/2]*COS[3*x]",
        "POW[x,2.5]",
        "SINH[x/7]+ATAN[x]",
        "MEAN[{x,2,3}]*NORMALCDF[x,0,2]",
        "IF[x>0, x, -x]",
        // The operand and its negation in one line, division, complex operands and a
        // division by zero beside the real ones, and e^x near the end of its fast range.
        "x/3-(-x)*x+1/x",
        "(x+2i)*x-x/(1-i)",
        "x/(x-2)",
        "EXP[100*x]+COS[-x]",
    };
    const double xs[] = {0,
                         1e-9,
                         0.1,
                         0.5,
                         1,
                         1.5707963267949,
                         2,
                         3,
                         3.14159265358979,
                         4.2,
                         7.25,
                         10,
                         -0.3,
                         -5.5,
                         12.345678901234,
                         33.3,
                         100,
                         -700.5,
                         1e-5,
                         0.999999999999999,
                         2.0000000000000004,
                         1234.5678,
                         0.123456789012345,
                         -1.00000000000005,
                         7.00000000000001};
    // The answer's zero threshold applies to the shown value only.
    PrecformType format = parser->answer_format();
    format.ZeroPrecision = 0;
    parser->set_answer_format(format);
    for (int mode : {1, 0}) {
        parser->angle_mode = mode;
        for (const char* expression : expressions) {
            run("x = 1");
            int n = record(expression);
            for (double x : xs) {
                set("x", {x, 0});
                Complex replayed = replay(n);
                bool replayError = parser->IsAnError();
                Complex evaluated;
                parser->eval_exp(expression, evaluated, true, true, false);
                bool evalError = parser->IsAnError();
                EXPECT_EQ(replayError, evalError) << expression << " at " << x;
                if (!replayError && !evalError) {
                    EXPECT_EQ(std::memcmp(&replayed, &evaluated, sizeof replayed), 0)
                        << expression << " at " << x << " mode " << mode << ": " << replayed.re
                        << " vs " << evaluated.re;
                }
            }
        }
    }
}

} // namespace
