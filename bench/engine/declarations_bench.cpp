// Declarations in linear time: declaring N variables, declaring N functions and calling
// each of N functions on one parser, for N = 4 000 and 40 000. Each name is looked up among
// those declared before it, and the arrays that hold them grow as they are declared; the
// time per declaration and per call stays the same, so the 10x larger run takes about 10x
// as long (target: under 15x; `BigO` and `RMS` show how well a line through the origin fits
// the sizes).
#include "bench/support/checkrun.h"
#include "engine/parser.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <string>
#include <vector>

namespace {

const std::string kShippedLibraryFolder = std::string(QV_SOURCE_DIR) + "/data/Library/";

std::vector<std::string> numbered(int count, const std::string& before, const std::string& after) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        lines.push_back(before + std::to_string(k) + after);
    return lines;
}

void evaluateAll(benchmark::State& state, Parser& parser, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        benchmark::DoNotOptimize(parser.eval_exp(line, true, true, false));
        if (parser.IsAnError()) {
            state.SkipWithError((line + ": " + parser.GetLastError()).c_str());
            return;
        }
    }
}

// Declares `lines` on a new parser in every run; the parser's start and end are not timed.
void declare(benchmark::State& state, const std::vector<std::string>& lines) {
    for (auto _ : state) {
        state.PauseTiming();
        auto parser = std::make_unique<Parser>(kShippedLibraryFolder, kShippedLibraryFolder);
        state.ResumeTiming();
        evaluateAll(state, *parser, lines);
        state.PauseTiming();
        parser.reset();
        // The next run starts on a heap as a document's first parser finds it, not on tens
        // of thousands of freed pieces that the allocator sorts through at each allocation.
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void DeclareVariables(benchmark::State& state) {
    declare(state, numbered(static_cast<int>(state.range(0)), "v", " = 1.5"));
}

void DeclareFunctions(benchmark::State& state) {
    declare(state, numbered(static_cast<int>(state.range(0)), "f", "(x) = x^2 + 1"));
}

// Calls each of N declared functions once.
void CallFunctions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Parser parser(kShippedLibraryFolder, kShippedLibraryFolder);
    evaluateAll(state, parser, numbered(count, "f", "(x) = x^2 + 1"));
    const std::vector<std::string> calls = numbered(count, "f", "(2)");
    for (auto _ : state)
        evaluateAll(state, parser, calls);
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(qvbench::sized(4000, 40))->Arg(qvbench::sized(40000, 400));
    benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(DeclareVariables)->Apply(sizes);
BENCHMARK(DeclareFunctions)->Apply(sizes);
BENCHMARK(CallFunctions)->Apply(sizes);
