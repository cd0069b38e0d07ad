// Complex elementary functions of the decimal layer at the 21 digits the built-ins use.
#include "numerics/decimalcomplex/decimalcomplex.h"
#include "platform/mapm/mapm_value.h"

#include <benchmark/benchmark.h>

namespace {

// Runs complex functions on fixed operands given as decimal text. The template takes the function
// as a parameter, so one body serves sqrt, exp and sin, while power has its own for the four
// operand parts.
constexpr int kDigits = 21;

using Unary = void (*)(M_APM, M_APM, int, M_APM, M_APM);

template <Unary Function> void unary(benchmark::State& state) {
    m_apmc_init();
    qv::MapmValue x("1.2345678901234"), y("-0.6543210987654"), rr, ri;
    for (auto _ : state) {
        Function(rr, ri, kDigits, x, y);
    }
    m_apmc_done();
}

void power(benchmark::State& state) {
    // Called before the loop and paired with m_apmc_done after it, so neither is timed.
    m_apmc_init();
    qv::MapmValue x("1.2345678901234"), y("-0.6543210987654"), u("2.5"), v("0.75"), rr, ri;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m_apmc_pow(rr, ri, kDigits, x, y, u, v));
    }
    m_apmc_done();
}

BENCHMARK(unary<m_apmc_sqrt>)->Name("m_apmc/sqrt");
BENCHMARK(unary<m_apmc_exp>)->Name("m_apmc/exp");
BENCHMARK(unary<m_apmc_sin>)->Name("m_apmc/sin");
BENCHMARK(power)->Name("m_apmc/pow");

} // namespace
