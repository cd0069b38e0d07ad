// Process capability and process performance indices.
#include "numerics/statistics.h"

#include "numerics/exactdeviations.h"
#include "numerics/roundeddecimal.h"

#include <cmath>
#include <limits>

namespace {

using Index = Statistics::ProcessIndex;

// What the one-sided and two-sided indices give for a deviation of 0.
constexpr long double zeroDeviationIndex = 1e307;

// An index of a process of mean m and deviation s in binary arithmetic, for values that are
// not finite.
long double binaryIndex(Index which, long double m, long double s, long double lsl, long double usl,
                        long double target) {
    // A deviation of 0 is answered with the fixed large index instead of a division by zero. The
    // absolute value makes swapped limits give the same capability, while the one-sided indices
    // keep their sign and turn negative when the mean lies outside its limit.
    const long double cp = s == 0 ? zeroDeviationIndex : std::fabs(usl - lsl) / (6 * s);
    const long double lower = s == 0 ? zeroDeviationIndex : (m - lsl) / (3 * s);
    const long double upper = s == 0 ? zeroDeviationIndex : (usl - m) / (3 * s);
    // Not guarded against s = 0: the offset is then infinite, or NaN when the mean is on the
    // target, and the Cpm case yields 0 or NaN. decimalIndex returns the same two results
    // explicitly.
    const long double offset = (m - target) / s;
    switch (which) {
    case Index::Cp:
        return cp;
    case Index::Cpl:
        return lower;
    case Index::Cpu:
        return upper;
    case Index::Cpk:
        return upper < lower ? upper : lower;
    case Index::Cpm:
        return cp / std::sqrt(1 + offset * offset);
    }
    return cp;
}

// The same in decimals, m and s exact or to the working digits, the limits and the target as
// typed, so that a large common part of the mean and the limits cancels without a trace; the
// index is rounded once.
long double decimalIndex(Index which, M_APM m, M_APM s, long double lsl, long double usl,
                         long double target) {
    // Both callers have already checked that the limits and the target are finite.
    qv::MapmValue low, high, goal;
    qv::setTypedDecimal(low, lsl);
    qv::setTypedDecimal(high, usl);
    qv::setTypedDecimal(goal, target);
    // Must come before the divisions below, which all have s in the divisor.
    if (m_apm_sign(s) == 0) {
        if (which != Index::Cpm) {
            return zeroDeviationIndex;
        }
        // The capability 1e307 over an infinite offset, or over no number at the target.
        return m_apm_compare(m, goal) == 0 ? std::numeric_limits<long double>::quiet_NaN() : 0;
    }
    qv::MapmValue difference, divisor, result;
    switch (which) {
    case Index::Cpl:
    case Index::Cpu:
    case Index::Cpk: {
        qv::MapmValue lower, upper;
        // One-sided indices measure the distance to a limit in units of 3 s. With mean 10, s = 1
        // and limits 4 and 13, lower is 6 / 3 = 2 and upper is 3 / 3 = 1, so Cpk takes 1.
        m_apm_multiply(divisor, s, qv::MapmValue(3L));
        m_apm_subtract(difference, m, low);
        m_apm_divide(lower, qv::kExactResultPlaces, difference, divisor);
        m_apm_subtract(difference, high, m);
        m_apm_divide(upper, qv::kExactResultPlaces, difference, divisor);
        const bool upperSmaller = m_apm_compare(upper, lower) < 0;
        const bool takeUpper = which == Index::Cpu || (which == Index::Cpk && upperSmaller);
        return qv::rounded::readNearest(takeUpper ? upper.get() : lower.get());
    }
    case Index::Cp:
    case Index::Cpm:
        break;
    }
    // Shared by Cp and Cpm; the mean plays no part up to here. Limits 4 and 16 with s = 1 give 12
    // / 6 = 2.
    m_apm_multiply(divisor, s, qv::MapmValue(6L));
    m_apm_subtract(difference, high, low);
    m_apm_absolute_value(difference, difference);
    m_apm_divide(result, qv::kExactResultPlaces, difference, divisor);
    // Being off target only lowers the index: with a capability of 2, mean 11, target 10 and s =
    // 1, the offset is 1 and the result 2 / sqrt(2), about 1.414.
    if (which == Index::Cpm) {
        // cp / sqrt(1 + ((m - target) / s)^2)
        qv::MapmValue offset, root;
        m_apm_subtract(difference, m, goal);
        m_apm_divide(offset, qv::kExactResultPlaces, difference, s);
        m_apm_multiply(offset, offset, offset);
        m_apm_add(offset, offset, qv::MapmValue(1L));
        m_apm_sqrt(root, qv::kExactResultPlaces, offset);
        m_apm_divide(result, qv::kExactResultPlaces, result, root);
    }
    return qv::rounded::readNearest(result);
}

// An index from given values: in the decimals typed when every value is finite.
long double valueIndex(Index which, long double m, long double s, long double lsl, long double usl,
                       long double target) {
    // All five values are tested, even those the chosen index ignores. The callers therefore pass
    // 0 for an unused one, which is finite and does not force the binary route.
    for (long double v : {m, s, lsl, usl, target}) {
        if (!std::isfinite(v)) {
            return binaryIndex(which, m, s, lsl, usl, target);
        }
    }
    qv::MapmValue mean, sigma;
    qv::setTypedDecimal(mean, m);
    qv::setTypedDecimal(sigma, s);
    return decimalIndex(which, mean, sigma, lsl, usl, target);
}

} // namespace

long double Statistics::listIndex(ProcessIndex which, DataList& list, bool shortTerm,
                                  long double lsl, long double usl, long double target) {
    qv::ExactDeviations d;
    qv::MapmValue m, s;
    // The order of the tests matters: d must have taken the list before its count is read, and a
    // count above 1 keeps the divisor n - 1 from being 0. The last operand also fills s; the comma
    // expression turns the deviation call, used for its effect, into true.
    const bool exact =
        std::isfinite(lsl) && std::isfinite(usl) && std::isfinite(target) && d.take(list) &&
        d.count() > 1 &&
        (shortTerm ? exactShortTerm(list, s) : (d.deviation(d.count() - 1, s), true));
    if (!exact) {
        // Also reached by a list of a single value. Its short-term deviation is 0, so cp gives
        // 1e307, whereas its sample deviation is NaN and so is pp.
        return binaryIndex(which, mean(list), shortTerm ? ststdev(list) : stdev(list, true), lsl,
                           usl, target);
    }
    d.mean(m);
    return decimalIndex(which, m, s, lsl, usl, target);
}

long double Statistics::cp(long double sigma, long double lsl, long double usl) {
    // The mean and target are placeholders that Cp does not read.
    return valueIndex(Index::Cp, 0, sigma, lsl, usl, 0);
}

long double Statistics::cpl(long double m, long double sigma, long double lsl) {
    // The upper limit is a placeholder: decimalIndex computes both sides but returns the lower one
    // here.
    return valueIndex(Index::Cpl, m, sigma, lsl, 0, 0);
}

long double Statistics::cpu(long double m, long double sigma, long double usl) {
    return valueIndex(Index::Cpu, m, sigma, 0, usl, 0);
}

long double Statistics::cpk(long double m, long double sigma, long double lsl, long double usl) {
    return valueIndex(Index::Cpk, m, sigma, lsl, usl, 0);
}

long double Statistics::cpm(long double m, long double sigma, long double lsl, long double usl,
                            long double target) {
    return valueIndex(Index::Cpm, m, sigma, lsl, usl, target);
}

long double Statistics::cp(DataList& list, long double lsl, long double usl) {
    // The flag true selects the short-term deviation. For the list 1, 2, 3 that is the range 2
    // times 0.5917, about 1.183, so limits 0 and 6 give about 0.845.
    return listIndex(Index::Cp, list, true, lsl, usl, 0);
}

long double Statistics::cpl(DataList& list, long double lsl) {
    return listIndex(Index::Cpl, list, true, lsl, 0, 0);
}

long double Statistics::cpu(DataList& list, long double usl) {
    return listIndex(Index::Cpu, list, true, 0, usl, 0);
}

long double Statistics::cpk(DataList& list, long double lsl, long double usl) {
    return listIndex(Index::Cpk, list, true, lsl, usl, 0);
}

long double Statistics::cpm(DataList& list, long double lsl, long double usl, long double target) {
    return listIndex(Index::Cpm, list, true, lsl, usl, target);
}

long double Statistics::pp(DataList& list, long double lsl, long double usl) {
    // Same formula as cp, but false selects the sample deviation: the list 1, 2, 3 has deviation
    // 1, and limits 0 and 6 give 1.
    return listIndex(Index::Cp, list, false, lsl, usl, 0);
}

long double Statistics::ppl(DataList& list, long double lsl) {
    return listIndex(Index::Cpl, list, false, lsl, 0, 0);
}

long double Statistics::ppu(DataList& list, long double usl) {
    return listIndex(Index::Cpu, list, false, 0, usl, 0);
}

long double Statistics::ppk(DataList& list, long double lsl, long double usl) {
    // The smaller side decides: for 1, 2, 3 with limits 0 and 5, lower is 2 / 3 and upper 1, so
    // the result is about 0.667.
    return listIndex(Index::Cpk, list, false, lsl, usl, 0);
}
