// Romberg integration, derivatives and bracketed roots of recorded equations, with the hooks
// through which the program keeps its window alive and stops a run.
#include "enginetest.h"

#include <cmath>
#include <functional>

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
    int record(const std::string& line) {
        parser->equation = parser->equations.add();
        parser->ClearLastError();
        parser->mapping = true;
        parser->eval_exp(line, true, true, false);
        EXPECT_FALSE(parser->IsAnError()) << line;
        return parser->equations.count();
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
