// The replay of a recorded equation, what tables, graphs and the integration tools spend
// their time in, a Romberg integral and a derivative of the same expression, and of an
// integrand and a function that oscillate many times over the points first taken.
#include "bench/support/checkrun.h"
#include "engine/parser.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const char* const kExpression = "x^2*SIN[x]+EXP[-x/3]";
constexpr int kValues = 100000;

// A parser in radians with x defined and an expression recorded as equation 1.
struct Recorded {
    Parser parser{"/nonexistent/", "/nonexistent/"};
    explicit Recorded(const char* expression = kExpression) {
        parser.angle_mode = 1;
        parser.eval_exp("x = 1", true, true, false);
        parser.equation = parser.equations.add();
        parser.ClearLastError();
        parser.mapping = true;
        parser.eval_exp(expression, true, true, false);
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

// SIN[x] over 159 periods at the Integration page's first accuracy: the first points taken
// lie about five periods apart.
void RombergIntegralOfAnOscillatingIntegrand(benchmark::State& state) {
    Recorded r("SIN[x]");
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.parser.RombIntegrate(1, "x", 0, 1000, 1e-4L, true));
    }
}

// The first derivative at 2 with the Differentiation page's accuracy and a first step of 0.2.
void DerivativeOfTheSameExpression(benchmark::State& state) {
    Recorded r;
    for (auto _ : state) {
        long double tolerance = 1e-4L;
        benchmark::DoNotOptimize(r.parser.Derivative(1, "x", 2, 0.2L, 1, tolerance, true));
    }
}

// SIN[1000*x] at 1 with a first step of 0.1, some sixteen periods.
void DerivativeOfAnOscillatingFunction(benchmark::State& state) {
    Recorded r("SIN[1000*x]");
    for (auto _ : state) {
        long double tolerance = 1e-4L;
        benchmark::DoNotOptimize(r.parser.Derivative(1, "x", 1, 0.1L, 1, tolerance, true));
    }
}

} // namespace

BENCHMARK(ReplayOfPolynomialSineAndExponential)->Iterations(qvbench::sized(kValues, 1));
BENCHMARK(RombergIntegralOfTheSameExpression);
BENCHMARK(RombergIntegralOfAnOscillatingIntegrand);
BENCHMARK(DerivativeOfTheSameExpression);
BENCHMARK(DerivativeOfAnOscillatingFunction);
