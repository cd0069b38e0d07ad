#include "chartdata.h"

#include <algorithm>

namespace xrt {

ChartData::ChartData(int layout, int setCount, int points) : layout(layout) {
    const auto n = static_cast<std::size_t>(std::max(points, 0));
    sets.resize(static_cast<std::size_t>(std::max(setCount, 0)),
                DataSet{std::vector<double>(n, hole), std::vector<double>(n, hole)});
}

Extents ChartData::extents() const {
    Extents e;
    bool anyX = false, anyY = false;
    for (const auto& set : sets) {
        for (double x : set.x) {
            if (isHole(x))
                continue;
            e.xMin = anyX ? std::min(e.xMin, x) : x;
            e.xMax = anyX ? std::max(e.xMax, x) : x;
            anyX = true;
        }
        for (double y : set.y) {
            if (isHole(y))
                continue;
            e.yMin = anyY ? std::min(e.yMin, y) : y;
            e.yMax = anyY ? std::max(e.yMax, y) : y;
            anyY = true;
        }
    }
    e.empty = !(anyX && anyY);
    return e;
}

int ChartData::pointCount(int set) const {
    if (set < 0 || set >= static_cast<int>(sets.size()))
        return 0;
    return static_cast<int>(sets[static_cast<std::size_t>(set)].y.size());
}

} // namespace xrt
