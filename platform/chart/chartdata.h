// The data a 2-D chart shows: sets of points, each an x and a y value, and the hole
// value that marks a missing coordinate.
#pragma once

#include "platform/chart/handletable.h"

#include <vector>

namespace xrt {

struct DataSet {
    std::vector<double> x;
    std::vector<double> y;
};

struct Extents {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool empty = true;
};

class ChartData : public HandleObject {
public:
    ChartData(int layout, int sets, int points);

    int layout = XrtLayoutSharedX;
    double hole = XrtDefaultHole;
    std::vector<DataSet> sets;

    // A coordinate that is the hole or not a finite number.
    bool isHole(double v) const { return v == hole || !(v - v == 0); }
    // Smallest and largest x and y over all values that are not holes.
    Extents extents() const;
    int pointCount(int set) const;
};

} // namespace xrt
