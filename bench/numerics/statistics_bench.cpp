// The statistics of the deviations of a long data list (10 000 values of 14 significant
// digits about a common part of 1e9), which work from the decimals typed with the mean and
// the deviations exact: each should stay well under a second.
#include "numerics/statistics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

constexpr int kListLength = 10000;

// Values such as 1000012345.6789: the common part and four decimals.
void fillLongList(Statistics::DataList& list) {
    std::mt19937_64 engine(47);
    std::uniform_int_distribution<long long> tail(-999999999, 999999999);
    for (int i = 0; i < kListLength; ++i) {
        const long long units = 10000000000000LL + tail(engine);
        list.add(new long double(static_cast<double>(units) / 1e4));
    }
}

template <long double (Statistics::*Member)(Statistics::DataList&)>
void ofLongList(benchmark::State& state) {
    Statistics stats;
    Statistics::DataList list;
    fillLongList(list);
    for (auto _ : state) {
        benchmark::DoNotOptimize((stats.*Member)(list));
    }
}
BENCHMARK(ofLongList<&Statistics::mean>)->Name("Statistics/mean")->Unit(benchmark::kMillisecond);
BENCHMARK(ofLongList<&Statistics::sumdevsq>)
    ->Name("Statistics/sumdevsq")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ofLongList<&Statistics::svariance>)
    ->Name("Statistics/svariance")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ofLongList<&Statistics::avgdev>)
    ->Name("Statistics/avgdev")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ofLongList<&Statistics::skew>)->Name("Statistics/skew")->Unit(benchmark::kMillisecond);
BENCHMARK(ofLongList<&Statistics::kurt>)->Name("Statistics/kurt")->Unit(benchmark::kMillisecond);

void StandardDeviation(benchmark::State& state) {
    Statistics stats;
    Statistics::DataList list;
    fillLongList(list);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stats.stdev(list, true));
    }
}
BENCHMARK(StandardDeviation)->Name("Statistics/stdev")->Unit(benchmark::kMillisecond);

void ZScoreOfList(benchmark::State& state) {
    Statistics stats;
    Statistics::DataList list;
    fillLongList(list);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stats.zscore2(list, 1000001234.5678L));
    }
}
BENCHMARK(ZScoreOfList)->Name("Statistics/zscore2")->Unit(benchmark::kMillisecond);

} // namespace
