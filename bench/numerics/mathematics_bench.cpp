// The rounded basic operations of Mathematics, which the replay of a recorded expression
// runs for every +, -, * and /, on operands of everyday size.
#include "numerics/mathematics.h"
#include "numerics/roundeddecimal.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Compares Mathematics' complex operations with the decimal text rule on the same operands. Both
// templates build their lists from seeds 1 and 2 and step through them in parallel, so add,
// multiply and divide meet identical pairs in either variant. Magnitudes are spread evenly by
// exponent from 1e-6 to 1e8 with either sign, so no part is zero, not even in a divisor. The
// braces draw the real part before the imaginary one, which keeps the sequence fixed.
std::vector<Complex> operands(unsigned seed) {
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<double> exponent(-6, 8);
    std::uniform_int_distribution<int> sign(0, 1);
    auto part = [&] {
        double v = std::pow(10.0, exponent(engine));
        return sign(engine) != 0 ? v : -v;
    };
    std::vector<Complex> values(1024);
    for (Complex& z : values) {
        z = {part(), part()};
    }
    return values;
}

template <Complex (Mathematics::*Operation)(Complex, Complex)>
void roundedComplex(benchmark::State& state) {
    Mathematics math;
    std::vector<Complex> a = operands(1), b = operands(2);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((math.*Operation)(a[i], b[i]));
        // Wraps from 1023 to 0, so any number of iterations stays inside the lists.
        i = (i + 1) % a.size();
    }
}
BENCHMARK(roundedComplex<&Mathematics::complex_add>)->Name("Mathematics/complex_add");
BENCHMARK(roundedComplex<&Mathematics::complex_mult>)->Name("Mathematics/complex_mult");
BENCHMARK(roundedComplex<&Mathematics::complex_div>)->Name("Mathematics/complex_div");

// The same operations by the decimal text rule, for comparison.
template <qv::rounded::Operation Op> void roundedComplexByText(benchmark::State& state) {
    // Created once and lent to each call as working storage, which keeps its construction out of
    // the timing.
    qv::MapmValueSet<6> work;
    std::vector<Complex> a = operands(1), b = operands(2);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            qv::rounded::complexByText(Op, a[i].re, a[i].im, b[i].re, b[i].im, work.data()));
        i = (i + 1) % a.size();
    }
}
BENCHMARK(roundedComplexByText<qv::rounded::Operation::Add>)->Name("TextRule/complex_add");
BENCHMARK(roundedComplexByText<qv::rounded::Operation::Multiply>)->Name("TextRule/complex_mult");
BENCHMARK(roundedComplexByText<qv::rounded::Operation::Divide>)->Name("TextRule/complex_div");

} // namespace
