// Process capability and process performance indices.
#include "numerics/statistics.h"

#include <cmath>

namespace {

// What the one-sided and two-sided indices give for a deviation of 0.
constexpr long double zeroDeviationIndex = 1e307;

} // namespace

long double Statistics::cp(long double sigma, long double lsl, long double usl) {
    return sigma == 0 ? zeroDeviationIndex : std::fabs(usl - lsl) / (6 * sigma);
}

long double Statistics::cpl(long double m, long double sigma, long double lsl) {
    return sigma == 0 ? zeroDeviationIndex : (m - lsl) / (3 * sigma);
}

long double Statistics::cpu(long double m, long double sigma, long double usl) {
    return sigma == 0 ? zeroDeviationIndex : (usl - m) / (3 * sigma);
}

long double Statistics::cpk(long double m, long double sigma, long double lsl, long double usl) {
    const long double lower = cpl(m, sigma, lsl);
    const long double upper = cpu(m, sigma, usl);
    return upper < lower ? upper : lower;
}

long double Statistics::cpm(long double m, long double sigma, long double lsl, long double usl,
                            long double target) {
    const long double offset = (m - target) / sigma;
    return cp(sigma, lsl, usl) / std::sqrt(1 + offset * offset);
}

long double Statistics::cp(DataList& list, long double lsl, long double usl) {
    return cp(ststdev(list), lsl, usl);
}

long double Statistics::cpl(DataList& list, long double lsl) {
    return cpl(mean(list), ststdev(list), lsl);
}

long double Statistics::cpu(DataList& list, long double usl) {
    return cpu(mean(list), ststdev(list), usl);
}

long double Statistics::cpk(DataList& list, long double lsl, long double usl) {
    return cpk(mean(list), ststdev(list), lsl, usl);
}

long double Statistics::cpm(DataList& list, long double lsl, long double usl, long double target) {
    return cpm(mean(list), ststdev(list), lsl, usl, target);
}

long double Statistics::pp(DataList& list, long double lsl, long double usl) {
    return cp(stdev(list, true), lsl, usl);
}

long double Statistics::ppl(DataList& list, long double lsl) {
    return cpl(mean(list), stdev(list, true), lsl);
}

long double Statistics::ppu(DataList& list, long double usl) {
    return cpu(mean(list), stdev(list, true), usl);
}

long double Statistics::ppk(DataList& list, long double lsl, long double usl) {
    return cpk(mean(list), stdev(list, true), lsl, usl);
}
