// The time of eval_exp on typical worksheet lines, with the shipped function library in
// reach as in a document.
#include "engine/parser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times single worksheet lines through eval_exp on a parser that is set up once per benchmark and
// then reused. Each benchmark function hands evaluate its line and a library folder. evaluate
// first defines f and y outside the timed loop, then repeats the line.
const std::string kLibraryFolder = std::string(QV_SOURCE_DIR) + "/data/Library/";

// Yields 1+2+...+50, so one line holds 49 additions.
std::string longSum() {
    std::string text = "1";
    for (int i = 2; i <= 50; ++i) {
        text += "+" + std::to_string(i);
    }
    return text;
}

// SKEW of 10 000 values of 14 digits about a common part of 1e9, which the statistics work
// on in the decimals typed.
std::string longListSkew() {
    std::string text = "SKEW[{";
    for (int i = 0; i < 10000; ++i) {
        // 7919 shares no factor with 100000, so the 10000 integer parts all differ. Adding 1000
        // keeps the decimals at four digits without a leading zero. For i = 1 the value is
        // 1000007919.6729. The largest product, 9999 * 104729, still fits a 32-bit int.
        text += (i > 0 ? "," : "") + std::to_string(1000000000 + (i * 7919) % 100000) + "." +
                std::to_string(1000 + (i * 104729) % 9000);
    }
    return text + "}]";
}

void evaluate(benchmark::State& state, const std::string& line, const std::string& libraryFolder) {
    Parser parser(libraryFolder, libraryFolder);
    parser.eval_exp("f(x) = x^2 + 2*x + 1", true, true, false);
    parser.eval_exp("y = 2", true, true, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.eval_exp(line, true, true, false));
    }
    // Checked after the loop, so the test stays out of the measured time.
    if (parser.IsAnError()) {
        state.SkipWithError(parser.GetLastError().c_str());
    }
}

void Assignment(benchmark::State& state) {
    evaluate(state, "x = 3.5", kLibraryFolder);
}

void AssignmentWithoutLibrary(benchmark::State& state) {
    evaluate(state, "x = 3.5", "/nonexistent/");
}

void UserFunctionCall(benchmark::State& state) {
    evaluate(state, "f(2.5)+y", kLibraryFolder);
}

void NestedBuiltins(benchmark::State& state) {
    evaluate(state, "SQRT[ABS[SIN[30]*COS[60]]]+LN[EXP[2]]", kLibraryFolder);
}

void LongSum(benchmark::State& state) {
    evaluate(state, longSum(), kLibraryFolder);
}

void LibraryFunctionCall(benchmark::State& state) {
    evaluate(state, "CPOUND[1000,0.05,10]", kLibraryFolder);
}

void LongListStatistic(benchmark::State& state) {
    evaluate(state, longListSkew(), kLibraryFolder);
}

} // namespace

BENCHMARK(Assignment);
BENCHMARK(AssignmentWithoutLibrary);
BENCHMARK(UserFunctionCall);
BENCHMARK(NestedBuiltins);
BENCHMARK(LongSum);
BENCHMARK(LibraryFunctionCall);
BENCHMARK(LongListStatistic)->Unit(benchmark::kMillisecond);
