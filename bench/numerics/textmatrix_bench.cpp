// The matrices page's numeric operations on the largest matrix it holds (10 by 10), with
// 15-digit cells as a user's evaluated entries are: each runs once per click of Compute.
#include "numerics/textmatrix.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

QvdMatrix largest() {
    QvdMatrix m("M", QvdMatrix::MaxSize, QvdMatrix::MaxSize);
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            char text[32];
            std::snprintf(text, sizeof text, "%.14e", 1.0 / (r + c + 1) + (r == c ? 1 : 0));
            m.SetStrValue(r, c, text);
        }
    return m;
}

void determinant(benchmark::State& state) {
    const QvdMatrix m = largest();
    std::string text;
    for (auto _ : state)
        benchmark::DoNotOptimize(QvdMatrix::Determinant(m, text));
}
BENCHMARK(determinant)->Name("QvdMatrix/determinant_10x10");

void inverse(benchmark::State& state) {
    const QvdMatrix m = largest();
    for (auto _ : state) {
        QvdMatrix copy = m;
        benchmark::DoNotOptimize(QvdMatrix::Inverse(copy));
    }
}
BENCHMARK(inverse)->Name("QvdMatrix/inverse_10x10");

void adjugate(benchmark::State& state) {
    const QvdMatrix m = largest();
    for (auto _ : state) {
        QvdMatrix copy = m;
        benchmark::DoNotOptimize(QvdMatrix::Adjugate(copy));
    }
}
BENCHMARK(adjugate)->Name("QvdMatrix/adjugate_10x10");

} // namespace
