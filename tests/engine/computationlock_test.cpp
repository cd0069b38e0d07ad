// What a running computation holds: the variable it steps cannot be read, assigned or
// re-ranged, by a typed statement or by the replay of a recorded one, and the functions its
// expression was built from cannot be redefined or deleted; the scope guard gives every
// lock back, also when the computation throws, and leaves an outer computation's locks.
#include "engine/computationlock.h"
#include "tests/engine/enginetest.h"

#include <stdexcept>

namespace {

const std::string variableLocked =
    "! Variable ' x ' has been temporarily locked by another running process!";
const std::string functionLocked =
    "! Function ' f ' has been temporarily locked by another running process!";

class ComputationLocks : public EngineTest {
protected:
    ComputationLocks() {
        run("x = 0, 10, 11");
        run("f[t] = t+1");
    }
    // The outcome of replaying equation n: its real part, or "! " and the error.
    std::string replay(int n) {
        Complex value = parser->solve_equation(n, false, true, false);
        std::string outcome = parser->IsAnError() ? "! " + parser->GetLastError()
                                                  : std::to_string(static_cast<int>(value.re));
        parser->ClearLastError();
        return outcome;
    }
    // x's range and value, as one text.
    std::string x() {
        const Variable* variable = parser->find_var("x");
        return variable
                   ? std::to_string(variable->low.re) + ".." + std::to_string(variable->high.re) +
                         " in " + std::to_string(variable->points) + " at " +
                         std::to_string(variable->value.re)
                   : "none";
    }
};

TEST_F(ComputationLocks, ASteppedVariableIsNeitherReadNorChangedByAStatement) {
    const std::string before = x();
    {
        qv::engine::ComputationLock lock(*parser);
        lock.Variable("x");
        expectLines({
            {"x = 7", variableLocked},
            {"x = 100, 101, 3", variableLocked},
            {"x = x + 1", variableLocked},
            {"y = x", variableLocked},
            {"y = 2", ""},
        });
        EXPECT_EQ(x(), before);
        EXPECT_FALSE(parser->delete_variable(parser->find_variable("x")));
    }
    EXPECT_FALSE(parser->is_var_locked("x"));
    expectLines({{"x = 7", ""}});
    EXPECT_EQ(parser->get_var_value("x").re, 7);
}

TEST_F(ComputationLocks, TheReplayDoesNotChangeASteppedVariable) {
    // An equation recorded from an assignment or a range assigns again at each replay.
    const int assign = record("x = 7");
    const int range = record("x = 100, 101, 3");
    const int bound = record("x = 3, 4, 2");
    run("x = 0, 10, 11");
    const std::string before = x();
    {
        qv::engine::ComputationLock lock(*parser);
        lock.Variable("x");
        for (int n : {assign, range, bound}) {
            EXPECT_EQ(replay(n), variableLocked) << n;
            EXPECT_EQ(x(), before) << n;
        }
    }
    EXPECT_EQ(replay(assign), "7");
    EXPECT_EQ(parser->get_var_value("x").re, 7);
}

TEST_F(ComputationLocks, AFunctionOfTheExpressionIsNeitherRedefinedNorDeleted) {
    run("g[s] = 2*s");
    run("h[u] = g[u]");
    // The expression calls f directly and g through h.
    const int integrand = record("ABS[f[x]] + h[x]");
    // Recording a definition makes it, as evaluating it does.
    const int redefinition = record("f[t] = t*3");
    run("f[t] = t+1");
    {
        qv::engine::ComputationLock lock(*parser);
        lock.FunctionsOf(integrand);
        EXPECT_TRUE(parser->is_func_locked("f"));
        EXPECT_TRUE(parser->is_func_locked("g"));
        EXPECT_TRUE(parser->is_func_locked("h"));
        expectLines({
            {"f[t] = t*2", functionLocked},
            {"f[z] = z", functionLocked},
            {"k[t] = t", ""},
        });
        EXPECT_EQ(replay(redefinition), functionLocked);
        EXPECT_EQ(*parser->get_func_value("f"), "t+1");
        EXPECT_FALSE(parser->delete_function(parser->find_function("f")));
        parser->delete_all_funcs();
        EXPECT_TRUE(parser->is_function("f"));
        EXPECT_TRUE(parser->is_function("g"));
        EXPECT_FALSE(parser->is_function("k"));
        // What it evaluates still holds while the function is locked.
        run("x = 2");
        EXPECT_EQ(replay(integrand), "7");
    }
    EXPECT_FALSE(parser->is_func_locked("f"));
    expectLines({{"f[t] = t*2", ""}});
    EXPECT_TRUE(parser->delete_function(parser->find_function("f")));
}

TEST_F(ComputationLocks, TheGuardGivesBackEachLockAsItFoundIt) {
    // A throw inside the computation leaves nothing locked.
    const int expression = record("f[x]");
    try {
        qv::engine::ComputationLock lock(*parser);
        lock.Variable("x");
        lock.FunctionsOf(expression);
        throw std::runtime_error("a build failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(parser->is_var_locked("x"));
    EXPECT_FALSE(parser->is_func_locked("f"));

    // A computation nested in another (run from its pumped messages) leaves the outer one's
    // locks when it ends; a name that is no variable or function locks nothing.
    qv::engine::ComputationLock outer(*parser);
    outer.Variable("x");
    outer.FunctionsOf(expression);
    {
        qv::engine::ComputationLock inner(*parser);
        inner.Variable("x");
        inner.Variable("nothing");
        inner.FunctionsOf(expression);
        inner.FunctionsOf(99);
    }
    EXPECT_TRUE(parser->is_var_locked("x"));
    EXPECT_TRUE(parser->is_func_locked("f"));
    EXPECT_FALSE(parser->is_variable("nothing"));
    outer.Release();
    EXPECT_FALSE(parser->is_var_locked("x"));
    EXPECT_FALSE(parser->is_func_locked("f"));
}

} // namespace
