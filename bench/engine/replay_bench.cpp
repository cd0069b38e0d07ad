// The replay of a recorded equation, what tables, graphs and the integration tools spend
// their time in, and a Romberg integral of the same expression.
#include "bench/support/checkrun.h"
#include "engine/parser.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const char* const kExpression = "x^2*SIN[x]+EXP[-x/3]";
constexpr int kValues = 100000;

// A parser in radians with x defined and the expression recorded as equation 1.
struct Recorded {
    Parser parser{"/nonexistent/", "/nonexistent/"};
    Recorded() {
        parser.angle_mode = 1;
        parser.eval_exp("x = 1", true, true, false);
        parser.equation = parser.equations.add();
        parser.ClearLastError();
        parser.mapping = true;
        parser.eval_exp(kExpression, true, true, false);
    }
};

// Replays over 100,000 values of x from 0.0001 to 10 (radians); one item is one replay.
void ReplayOfPolynomialSineAndExponential(benchmark::State& state) {
    Recorded r;
    std::vector<double> xs(kValues);
    for (int i = 0; i < kValues; ++i) {
        xs[static_cast<std::size_t>(i)] = 0.0001 * (i + 1);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        r.parser.set_var_value({xs[i], 0}, "x");
        benchmark::DoNotOptimize(r.parser.solve_equation(1, false, true, false));
        i = i + 1 == xs.size() ? 0 : i + 1;
    }
    if (r.parser.IsAnError()) {
        state.SkipWithError(r.parser.GetLastError().c_str());
    }
    state.SetItemsProcessed(state.iterations());
}

void RombergIntegralOfTheSameExpression(benchmark::State& state) {
    Recorded r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.parser.RombIntegrate(1, "x", 0, 3, 1e-10L, true));
    }
}

} // namespace

BENCHMARK(ReplayOfPolynomialSineAndExponential)->Iterations(qvbench::sized(kValues, 1));
BENCHMARK(RombergIntegralOfTheSameExpression);
