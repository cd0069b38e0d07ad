/*
 * Chooses the bounds and tick step of a chart axis and turns values into fractions, tick positions
 * and labels. make settles the bounds and the step, and ticks, minorTicks and fraction then read
 * that stored state. On a logarithmic axis the step counts decades, not units of value. Tolerances
 * of 1e-9 keep values that rounding has moved slightly off a bound or a multiple.
 */
#include "platform/chart/axisscale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace xrt {

double AxisScale::niceStep(double range, double count) {
    // The negated test catches NaN as well as zero and negative ranges, for which the logarithm
    // below has no usable result.
    if (!(range > 0) || !std::isfinite(range))
        return 1;
    // Splits the wanted step into a power of ten and a factor, then raises the factor: range 97
    // with count 5 gives 19.4, which is 10 times 1.94, so the step is 20.
    const double raw = range / std::max(count, 1.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    const double nice = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10;
    return nice * magnitude;
}

std::string AxisScale::format(double value, double step) {
    if (std::fabs(value) < step * 1e-9)
        value = 0; // no "-0" or 1e-17 from rounding
    char buffer[64];
    const double magnitude = std::max(std::fabs(value), step);
    if (magnitude >= 1e7 || (magnitude < 1e-4 && magnitude > 0)) {
        std::snprintf(buffer, sizeof buffer, "%.6g", value);
        return buffer;
    }
    // Enough decimals to tell neighbouring ticks apart: step 0.05 gives ceil(1.301) = 2, while
    // step 20 gives a negative number, clamped to 0.
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 10);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string AxisScale::plain(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", value == 0 ? 0.0 : value);
    return buffer;
}

AxisScale AxisScale::make(double dataMin, double dataMax, const double* fixedMin,
                          const double* fixedMax, bool logarithmic, double pixels,
                          double pixelsPerTick, bool roundBounds) {
    AxisScale axis;
    axis.log_ = logarithmic;
    const double count = std::max(2.0, std::floor(pixels / std::max(pixelsPerTick, 1.0)));
    if (logarithmic) {
        // A fixed bound of zero or less has no logarithm and counts as not given.
        double lo = fixedMin && *fixedMin > 0 ? *fixedMin : dataMin;
        double hi = fixedMax && *fixedMax > 0 ? *fixedMax : dataMax;
        if (!(lo > 0))
            lo = hi > 0 ? hi / 100 : 1;
        if (!(hi > lo))
            hi = lo * 10;
        // Data from 3 to 450 gives the bounds 1 to 1000; a usable fixed bound stays as it is.
        if (!(fixedMin && *fixedMin > 0))
            lo = std::pow(10.0, std::floor(std::log10(lo) + 1e-9));
        if (!(fixedMax && *fixedMax > 0))
            hi = std::pow(10.0, std::ceil(std::log10(hi) - 1e-9));
        if (!(hi > lo))
            hi = lo * 10;
        axis.min_ = lo;
        axis.max_ = hi;
        const double decades = std::log10(hi / lo);
        axis.step_ = std::max(1.0, std::ceil(decades / count)); // in decades
        return axis;
    }
    double lo = fixedMin ? *fixedMin : dataMin;
    double hi = fixedMax ? *fixedMax : dataMax;
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    if (hi < lo)
        std::swap(lo, hi);
    if (hi == lo) { // one value: a range around it
        // A lone value of 50 gets the range 45 to 55. A fixed side does not move, and two equal
        // fixed bounds end one unit apart.
        const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
        if (!fixedMin)
            lo -= pad;
        if (!fixedMax)
            hi += pad;
        if (hi == lo)
            hi = lo + 1;
    }
    double step = niceStep(hi - lo, count);
    if (roundBounds) {
        // The step is derived again from the widened range: data from 3 to 97 with count 5 has
        // step 20, bounds 0 to 100, and step 20 once more.
        if (!fixedMin)
            lo = std::floor(lo / step + 1e-9) * step;
        if (!fixedMax)
            hi = std::ceil(hi / step - 1e-9) * step;
        step = niceStep(hi - lo, count);
    }
    axis.min_ = lo;
    axis.max_ = hi;
    axis.step_ = step;
    return axis;
}

double AxisScale::fraction(double v) const {
    if (log_) {
        if (!(v > 0))
            return std::nan("");
        return std::log10(v / min_) / std::log10(max_ / min_);
    }
    return (v - min_) / (max_ - min_);
}

std::vector<Tick> AxisScale::ticks() const {
    std::vector<Tick> out;
    if (log_) {
        const int first = static_cast<int>(std::ceil(std::log10(min_) - 1e-9));
        const int last = static_cast<int>(std::floor(std::log10(max_) + 1e-9));
        // make stores at least 1 for a logarithmic axis, so the remainder below cannot divide by
        // zero.
        const int every = static_cast<int>(step_);
        for (int e = first; e <= last; ++e) {
            if ((e - first) % every != 0)
                continue;
            const double v = std::pow(10.0, e);
            char buffer[32];
            if (e >= -4 && e < 7)
                std::snprintf(buffer, sizeof buffer, "%.*f", e < 0 ? -e : 0, v);
            else
                std::snprintf(buffer, sizeof buffer, "1e%d", e);
            out.push_back({v, buffer});
        }
        return out;
    }
    // Works with whole multiples of the step, so rounding errors do not add up as they would by
    // repeated addition.
    const double first = std::ceil(min_ / step_ - 1e-9);
    const double last = std::floor(max_ / step_ + 1e-9);
    for (double k = first; k <= last && out.size() < 1000; ++k) {
        const double v = k * step_;
        out.push_back({v, format(v, step_)});
    }
    return out;
}

std::vector<double> AxisScale::minorTicks() const {
    std::vector<double> out;
    if (!log_ || step_ > 1)
        return out;
    // Starts in the decade that holds the lower bound, so a partial decade gets its ticks too: 30
    // to 1000 gives 40 to 90 and 200 to 900.
    const int first = static_cast<int>(std::floor(std::log10(min_)));
    const int last = static_cast<int>(std::ceil(std::log10(max_)));
    for (int e = first; e < last; ++e)
        for (int m = 2; m <= 9; ++m) {
            const double v = m * std::pow(10.0, e);
            if (v > min_ && v < max_)
                out.push_back(v);
        }
    return out;
}

} // namespace xrt
