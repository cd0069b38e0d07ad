/*
 * Builds the sets of a chart's data, finds the range of their values and counts their points. New
 * sets start out filled with holes, and the range skips holes, so unfilled points do not affect
 * the axes.
 */
#include "platform/chart/chartdata.h"

#include <algorithm>

namespace xrt {

ChartData::ChartData(int layout, int setCount, int points) : layout(layout) {
    // Negative counts become 0, since the cast to size_t would otherwise turn them into huge
    // sizes.
    const auto n = static_cast<std::size_t>(std::max(points, 0));
    sets.resize(static_cast<std::size_t>(std::max(setCount, 0)),
                DataSet{std::vector<double>(n, hole), std::vector<double>(n, hole)});
}

Extents ChartData::extents() const {
    Extents e;
    // Smallest and largest of one coordinate over all sets; false when all are holes.
    auto range = [&](std::vector<double> DataSet::*values, double& lo, double& hi) {
        bool any = false;
        for (const auto& set : sets)
            for (double v : set.*values) {
                if (isHole(v))
                    continue;
                // The first real value seeds both ends; starting from 0 would wrongly pull 0 into
                // a range such as 5 to 9.
                lo = any ? std::min(lo, v) : v;
                hi = any ? std::max(hi, v) : v;
                any = true;
            }
        return any;
    };
    const bool anyX = range(&DataSet::x, e.xMin, e.xMax);
    const bool anyY = range(&DataSet::y, e.yMin, e.yMax);
    e.empty = !(anyX && anyY);
    return e;
}

int ChartData::pointCount(int set) const {
    if (set < 0 || set >= static_cast<int>(sets.size()))
        return 0;
    return static_cast<int>(sets[static_cast<std::size_t>(set)].y.size());
}

} // namespace xrt
