// Romberg integration, derivatives and bracketed roots of recorded equations, with the hooks
// through which the program keeps its window alive and stops a run.
#include "tests/engine/enginetest.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hooks of a test: counts the calls and runs `onPump` while messages are pumped.
class TestHooks : public CalculusHooks {
public:
    int pumps = 0;
    int refreshes = 0;
    int stopAfterPumps = -1; // the user presses Stop after this many pumps
    std::function<void()> onPump;

    bool StopRequested() override { return stopAfterPumps >= 0 && pumps >= stopAfterPumps; }
    void PumpWaitingMessages() override {
        ++pumps;
        if (onPump) {
            onPump();
        }
    }
    void UpdateVarListWindow() override { ++refreshes; }
};

class Calculus : public EngineTest {
protected:
    Calculus() {
        parser->angle_mode = 1;
        run("x = 1");
    }
    long double integral(const std::string& line, long double a, long double b) {
        return parser->RombIntegrate(record(line), "x", a, b, 1e-10L, true);
    }
    long double derivative(const std::string& line, long double at, long double h, int order) {
        long double tol = 0.0001L;
        return parser->Derivative(record(line), "x", at, h, order, tol, true);
    }
    bool root(const std::string& line, long double a, long double b, long double& result) {
        return parser->Root(record(line), "x", a, b, 1e-14L, 500, result, false);
    }
    TestHooks hooks;
};

TEST_F(Calculus, RombergIntegration) {
    EXPECT_EQ(integral("1", 0, 2), 2);
    EXPECT_NEAR(static_cast<double>(integral("x^2", 0, 3)), 9, 1e-12);
    EXPECT_EQ(integral("0", -3, 5), 0);
    EXPECT_NEAR(static_cast<double>(integral("SIN[x]", 0, 3.14159265358979L)), 2, 1e-10);
    EXPECT_NEAR(static_cast<double>(integral("EXP[-x]", 0, 1)), 1 - std::exp(-1.0), 1e-10);
    EXPECT_FALSE(parser->IsAnError());
    // A point that cannot be evaluated ends the integration with 0 and the replay's error.
    EXPECT_EQ(integral("1/x", 0, 1), 0);
    EXPECT_EQ(parser->GetLastError(), "Division By Zero Encountered!");
}

TEST_F(Calculus, DerivativesOfFirstToThirdOrder) {
    EXPECT_NEAR(static_cast<double>(derivative("x^3", 2, 0.1L, 1)), 12, 1e-8);
    EXPECT_NEAR(static_cast<double>(derivative("x^3", 2, 0.1L, 2)), 12, 1e-5);
    EXPECT_NEAR(static_cast<double>(derivative("x^3", 2, 0.1L, 3)), 6, 1e-2);
    EXPECT_NEAR(static_cast<double>(derivative("SIN[x]", 0, 0.1L, 1)), 1, 1e-9);

    EXPECT_EQ(derivative("x^3", 2, 0, 1), 0);
    EXPECT_EQ(parser->GetLastError(), "Step size is zero in derivative algorithm!");
    EXPECT_TRUE(sink.messages.empty()); // silent

    derivative("SQRT[x]", -1, 0.1L, 1);
    EXPECT_EQ(parser->GetLastError(), "Complex numbers have been encountered in the slope "
                                      "computation of the differential algorithm!");
}

TEST_F(Calculus, RootsInABracket) {
    long double r = 0;
    EXPECT_TRUE(root("x^2 - 2", 1, 2, r));
    EXPECT_EQ(parser->real_div(r, 1), parser->real_div(1.4142135623731L, 1));
    EXPECT_FALSE(root("x^2 - 2", 2, 3, r)); // no change of sign
    EXPECT_TRUE(root("x", 0, 1, r));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(root("x - 0.9", 0, 1, r));
    EXPECT_NEAR(static_cast<double>(r), 0.9, 1e-15);
    // The bracket stays around the change of sign: the root of COS on [0, 3] is pi/2.
    EXPECT_TRUE(root("COS[x]", 0, 3, r));
    EXPECT_NEAR(static_cast<double>(r), 1.5707963267949, 1e-12);
    // Without convergence in the rounds allowed the answer is false.
    long double few = 0;
    EXPECT_FALSE(parser->Root(record("x^3 - 2"), "x", 0, 2, 1e-14L, 3, few, false));
}

// The bounds of a root hold the true root (mpmath at 50 digits, or exact; see
// tests/data/make-root-reference.py) and are no wider than the noise of the engine's
// arithmetic makes them.
TEST_F(Calculus, TheBoundsOfARootHoldTheTrueRoot) {
    struct Case {
        const char* line;
        long double a, b;
        long double reference;
        long double widest;
    } cases[] = {
        // 2x rounded to 14 digits makes noise of 5e-14 next to the root.
        {"x^3-2*x-1", -0.66L, -0.6L, -0.6180339887498948482045868L, 2e-12L},
        {"x^2-2", 1.38L, 1.44L, 1.414213562373095048801689L, 2e-13L},
        {"x-0.55", 0.5L, 0.6L, 0.55L, 0},
        {"EXP[x]-2", 0.66L, 0.72L, 0.6931471805599453094172321L, 1e-12L},
        // A triple root: noise of 1e-14 leaves it unsure by about 1e-5 either way.
        {"x^3-3*x^2+3*x-1", 0.98L, 1.04L, 1, 1e-3L},
    };
    for (const Case& c : cases) {
        long double r = 0;
        const int n = record(c.line);
        ASSERT_TRUE(parser->Root(n, "x", c.a, c.b, 1e-14L, 500, r, false)) << c.line;
        Parser::RootBounds bounds;
        EXPECT_TRUE(parser->BoundRoot(n, "x", r, c.b - c.a, bounds)) << c.line;
        // Bounds that meet at the root itself may differ from it in the last bit.
        const long double bit = 1e-18L * std::fabs(c.reference);
        EXPECT_LE(bounds.low, c.reference + bit) << c.line;
        EXPECT_GE(bounds.high, c.reference - bit) << c.line;
        EXPECT_LE(bounds.high - bounds.low, c.widest) << c.line;
        EXPECT_FALSE(parser->IsAnError()) << c.line;
    }
}

// Reference values: mpmath at 50 digits (the integral of SIN[1/x] from its closed form with
// the cosine integral, those of EXP[-(x^2)] and EXP[-x^2] = EXP[(-x)^2] as SQRT[pi] ERF[10]
// and SQRT[pi] ERFI[10]).
struct IntegralCase {
    const char* line;
    long double a, b, tol;
    long double reference;
};

TEST_F(Calculus, IntegralsReachTheAccuracyAskedForOrSaySo) {
    const IntegralCase cases[] = {
        {"SIN[1/x]", 0.01L, 1, 1e-6L, 0.50398189317541546778L},
        {"EXP[-(x^2)]", -10, 10, 1e-8L, 1.7724538509055160273L},
        {"EXP[-x^2]", -10, 10, 1e-8L, 2.7017645613438438388e42L}, // (-x)^2 as typed
        {"SQRT[x]", 0, 1, 1e-6L, 0.66666666666666666667L},
        {"1/(1+x^2)", 0, 1, 1e-4L, 0.78539816339744830962L},
        {"1/(1+x^2)", 0, 1, 1e-12L, 0.78539816339744830962L},
        {"1e-13*SIN[x]", 0, 3, 1e-10L, 1.9899924966004454573e-13L},
        {"10^20*x^2", 0, 3, 1e-10L, 9e20L},
    };
    for (const IntegralCase& c : cases) {
        long double result = parser->RombIntegrate(record(c.line), "x", c.a, c.b, c.tol, true);
        long double actual = std::fabs(result - c.reference);
        EXPECT_TRUE(parser->calculus_accuracy.reached) << c.line;
        EXPECT_LE(actual, c.tol * std::fabs(c.reference)) << c.line << " " << c.tol;
        // The error estimate is honest: the value is no further from the reference than
        // the estimate says.
        EXPECT_LE(actual, parser->calculus_accuracy.error + 1e-15L * std::fabs(c.reference))
            << c.line << " " << c.tol;
    }
    // A jump at 0.3, which no halving of [0, 1] meets exactly, keeps the value from the
    // accuracy of 1e-12: the estimate comes back with its error and the flag says so.
    long double jump = parser->RombIntegrate(record("FLOOR[3*x+0.1]"), "x", 0, 1, 1e-12L, true);
    EXPECT_FALSE(parser->calculus_accuracy.reached);
    EXPECT_FALSE(parser->IsAnError());
    EXPECT_LE(std::fabs(jump - 1.1L), parser->calculus_accuracy.error);
    EXPECT_LT(std::fabs(jump - 1.1L), 1e-6L);
}

// Reference values: mpmath at 50 digits (mpmath.diff).
struct DerivativeCase {
    const char* line;
    long double at, step;
    int order;
    long double reference;
};

TEST_F(Calculus, DerivativesMeetTheirTolerance) {
    const DerivativeCase cases[] = {
        {"EXP[x]", 0, 0.1L, 2, 1},
        {"EXP[x]", 0, 0.1L, 3, 1},
        {"SIN[x]", 1, 0.1L, 3, -0.54030230586813971740L},
        {"LN[x]", 2, 0.2L, 3, 0.25L},
        {"x^3", 2, 0.2L, 3, 6},
        {"EXP[x]", 100, 10, 2, 2.6881171418161354484e43L},
        {"1e-12*COS[x]", 0.5L, 0.1L, 2, -8.7758256189037271612e-13L},
    };
    for (const DerivativeCase& c : cases) {
        long double result = derivative(c.line, c.at, c.step, c.order);
        long double actual = std::fabs(result - c.reference);
        EXPECT_TRUE(parser->calculus_accuracy.reached) << c.line << " order " << c.order;
        EXPECT_LE(actual, 1e-4L * std::fabs(c.reference)) << c.line << " order " << c.order;
        // Within ten times its error estimate: the digits shown drop the last one the
        // estimate supports.
        EXPECT_LE(actual, 10 * parser->calculus_accuracy.error + 1e-14L * std::fabs(c.reference))
            << c.line << " order " << c.order;
    }
    // A first step far too wide for the function (EXP[x +- 20] at 0) is refined down the
    // table; steps that no column resolves say so.
    EXPECT_NEAR(static_cast<double>(derivative("EXP[x]", 0, 20, 2)), 1, 1e-4);
    derivative("SIN[10^9*x]", 0, 20, 1);
    EXPECT_FALSE(parser->calculus_accuracy.reached);
    EXPECT_EQ(parser->GetLastError(), "The derivative could not be computed to the accuracy "
                                      "asked for!");
}

// The lines of a reference file of tests/data, split into words.
std::vector<std::vector<std::string>> referenceLines(const std::string& file) {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/" + file);
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> split;
        for (std::string word; words >> word;) {
            split.push_back(word);
        }
        lines.push_back(split);
    }
    return lines;
}

// Derivatives whose first steps are far larger than the function's scale at the point: the
// largest steps see a function that oscillates many times between them, or differences that
// straddle a pole or leave the domain (SIN[1000*x] at 1 from a step of 0.1 was -2.98604 for
// 562.379, 1/x at 0.001 500.210 for -1000000). References: mpmath at 50 digits
// (tests/data/make-unresolved-derivative-reference.py). Each is right to the accuracy asked
// for or an error that says it could not be computed: never a wrong value.
TEST_F(Calculus, DerivativesFromStepsFarWiderThanTheFunction) {
    const auto lines = referenceLines("unresolved-derivative-reference.txt");
    ASSERT_GT(lines.size(), 10u);
    for (const auto& words : lines) {
        ASSERT_EQ(words.size(), 5u);
        const std::string& line = words[0];
        const long double at = std::stold(words[1]), step = std::stold(words[2]);
        const int order = std::stoi(words[3]);
        const long double reference = std::stold(words[4]);
        const long double result = derivative(line, at, step, order);
        const std::string where = line + " at " + words[1] + " order " + words[3];
        if (parser->calculus_accuracy.reached) {
            EXPECT_FALSE(parser->IsAnError()) << where;
            EXPECT_LE(std::fabs(result - reference), 1e-4L * std::fabs(reference))
                << where << ": got " << std::setprecision(17) << static_cast<double>(result);
            EXPECT_LE(std::fabs(result - reference), 10 * parser->calculus_accuracy.error)
                << where << ": got " << std::setprecision(17) << static_cast<double>(result);
        } else {
            EXPECT_TRUE(parser->IsAnError()) << where;
        }
    }
}

// Integrands that oscillate many times over their interval, so that the first trapezoid
// points lie several periods apart and their extrapolations can agree on a wrong value
// (SIN[x] from 0 to 1000 was -82.4199 for 0.437621, SIN[x]^2 543.79 for 499.7675).
// References: mpmath at 50 digits (tests/data/make-oscillating-integral-reference.py). Each
// integral is right to the accuracy asked for, or says it did not reach it with an error
// estimate that covers its actual error. The rows whose intervals are wider than `from` and
// no wider than `to` are checked: those of thousands of periods and more take millions of
// evaluations, and have suites of their own, which run side by side.
void checkOscillatingIntegrals(Parser& parser, const std::function<int(const std::string&)>& record,
                               long double from, long double to) {
    const auto lines = referenceLines("oscillating-integral-reference.txt");
    ASSERT_GT(lines.size(), 8u);
    for (const auto& words : lines) {
        ASSERT_EQ(words.size(), 5u);
        const long double a = std::stold(words[1]), b = std::stold(words[2]);
        if (b - a <= from || b - a > to) {
            continue;
        }
        const long double tol = std::stold(words[3]), reference = std::stold(words[4]);
        const long double result = parser.RombIntegrate(record(words[0]), "x", a, b, tol, true);
        const std::string where = words[0] + " from " + words[1] + " to " + words[2];
        const long double actual = std::fabs(result - reference);
        EXPECT_FALSE(parser.IsAnError()) << where;
        if (parser.calculus_accuracy.reached) {
            EXPECT_LE(actual, tol * std::fabs(reference))
                << where << ": got " << std::setprecision(17) << static_cast<double>(result);
        }
        EXPECT_LE(actual, parser.calculus_accuracy.error + 1e-15L * std::fabs(reference))
            << where << ": got " << std::setprecision(17) << static_cast<double>(result)
            << ", estimate " << static_cast<double>(parser.calculus_accuracy.error);
    }
}

TEST_F(Calculus, IntegralsOfOscillatingIntegrandsAreRightOrSaySo) {
    checkOscillatingIntegrals(
        *parser, [this](const std::string& line) { return record(line); }, 0, 2000);
}

class IntegralsOverThousandsOfPeriods : public Calculus {};

TEST_F(IntegralsOverThousandsOfPeriods, AreRightOrSaySo) {
    checkOscillatingIntegrals(
        *parser, [this](const std::string& line) { return record(line); }, 2000, 1e6L);
}

class IntegralsOverMillionsOfPeriods : public Calculus {};

TEST_F(IntegralsOverMillionsOfPeriods, AreRightOrSaySo) {
    checkOscillatingIntegrals(
        *parser, [this](const std::string& line) { return record(line); }, 1e6L, 1e300L);
}

// Derivatives of the first to third order against mpmath at 50 digits
// (tests/data/make-derivative-reference.py): the actual error is within twice the estimate,
// and the digits shown stop a decade above the estimate, so they are true to a unit of the
// last. The table's own differences can agree by chance far below the rounding noise of the
// function values that a small step magnifies (the third derivative of x^3*EXP[x] at 1.5 was
// 1.8e-6 off, estimated 4.6e-8).
TEST_F(Calculus, DerivativeErrorEstimatesCoverTheActualError) {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/derivative-reference.txt");
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string expression;
        long double at = 0, step = 0, reference = 0;
        int order = 0;
        ASSERT_TRUE(words >> expression >> at >> step >> order >> reference) << line;
        ++cases;
        const long double result = derivative(expression, at, step, order);
        const long double error = parser->calculus_accuracy.error;
        EXPECT_TRUE(parser->calculus_accuracy.reached) << line;
        EXPECT_LE(std::fabs(result - reference), 2 * error)
            << line << ": got " << std::setprecision(17) << static_cast<double>(result)
            << ", estimate " << static_cast<double>(error);
    }
    EXPECT_GT(cases, 50);
}

TEST_F(Calculus, RootsAreJudgedAgainstTheFunctionsOwnSize) {
    long double r = 0;
    // A pole changes sign as a root does; its value there is no root's.
    EXPECT_FALSE(root("TAN[x]", 1.57L, 1.58L, r));
    EXPECT_FALSE(root("1/(x-0.55)", 0.5L, 0.6L, r));
    // A function of small size has its root where the same function at size 1 has it, and
    // the ends of its steps are no roots.
    EXPECT_FALSE(root("1e-13*(x-0.55)", 0, 0.1L, r));
    EXPECT_TRUE(root("1e-13*(x-0.55)", 0.5L, 0.6L, r));
    EXPECT_NEAR(static_cast<double>(r), 0.55, 1e-14);
    EXPECT_TRUE(root("10^20*(x-0.55)", 0.5L, 0.6L, r));
    EXPECT_NEAR(static_cast<double>(r), 0.55, 1e-14);
    // An end that is a root to the digits the function has is still taken at once.
    EXPECT_TRUE(root("SIN[x]", 3.14159265358979L, 3.2L, r));
    EXPECT_EQ(r, 3.14159265358979L);
}

TEST_F(Calculus, HooksPumpRefreshAndStop) {
    parser->calculus_hooks = &hooks;
    int n = record("x^2");
    EXPECT_NEAR(static_cast<double>(parser->RombIntegrate(n, "x", 0, 3, 1e-10L, true)), 9, 1e-12);
    EXPECT_GT(hooks.pumps, 0);
    EXPECT_EQ(hooks.refreshes, hooks.pumps);

    // Stop before the next evaluation: the integration answers 0.
    hooks.pumps = 0;
    hooks.stopAfterPumps = 3;
    EXPECT_EQ(parser->RombIntegrate(n, "x", 0, 3, 1e-10L, true), 0);
    EXPECT_EQ(hooks.pumps, 3);
    long double r = 0;
    hooks.pumps = 0;
    EXPECT_FALSE(parser->Root(record("x - 0.5"), "x", 0, 1, 1e-14L, 500, r, false));

    // An evaluation started by a message dispatched during the run is refused.
    hooks.stopAfterPumps = -1;
    std::string answer = "unset";
    bool refused = false;
    hooks.onPump = [&] {
        answer = parser->eval_exp("1+1", true, true, false);
        refused = parser->IsAnError();
    };
    EXPECT_NEAR(static_cast<double>(parser->RombIntegrate(n, "x", 0, 3, 1e-10L, true)), 9, 1e-12);
    EXPECT_TRUE(refused);
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(parser->IsAnError());
    hooks.onPump = nullptr;
    EXPECT_EQ(parser->eval_exp("1+1", true, true, false), " = 2");
}

} // namespace
