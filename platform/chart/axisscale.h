// One axis: its range, linear or logarithmic, its ticks on 1-2-5 steps and the mapping
// of values to pixels.
#pragma once

#include <string>
#include <vector>

namespace xrt {

struct Tick {
    double value;
    std::string label;
};

class AxisScale {
public:
    AxisScale() = default;
    // An axis over the data range [dataMin, dataMax] (or explicit bounds where given),
    // on `pixels` pixels wanting about one tick per `pixelsPerTick`. Automatic bounds
    // round outwards to a tick; a logarithmic axis spans whole decades.
    static AxisScale make(double dataMin, double dataMax, const double* fixedMin,
                          const double* fixedMax, bool logarithmic, double pixels,
                          double pixelsPerTick, bool roundBounds = true);

    double min() const { return min_; }
    double max() const { return max_; }
    bool logarithmic() const { return log_; }
    double step() const { return step_; }
    // The fraction 0..1 of the axis at value v (outside for values beyond the bounds);
    // NaN for a value a logarithmic axis cannot show.
    double fraction(double v) const;
    std::vector<Tick> ticks() const;
    // Unlabelled minor ticks (the 2..9 of each decade of a logarithmic axis).
    std::vector<double> minorTicks() const;

    // The 1-2-5 step nearest above range / count.
    static double niceStep(double range, double count);
    // A value written for an axis whose ticks are `step` apart.
    static std::string format(double value, double step);
    // A value written on its own, in at most ten significant digits.
    static std::string plain(double value);

private:
    double min_ = 0, max_ = 1, step_ = 0.2;
    bool log_ = false;
};

} // namespace xrt
