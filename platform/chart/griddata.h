// The data of a 3-D chart: a grid of values z over rows (along x) and columns (along
// y), with the x of every row, the y of every column and the hole value that marks a
// missing value or coordinate.
#pragma once

#include "platform/chart/chartapi3d.h"
#include "platform/chart/handletable.h"

#include <vector>

namespace xrt {

class GridData : public HandleObject {
public:
    // The most values a grid holds: a larger one is refused rather than allocated.
    static constexpr long long MostValues = 50000000;

    // A grid of rows x columns, every value the hole; a regular grid's coordinates are
    // first + index * step, an irregular grid's are holes until they are given.
    GridData(int kind, int rows, int columns, double hole);
    void spaceEvenly(double xFirst, double xStep, double yFirst, double yStep);

    int kind;
    int rows, columns;
    double hole;
    double xFirst = 0, xStep = 1, yFirst = 0, yStep = 1; // a regular grid's spacing
    std::vector<double> x;                               // per row
    std::vector<double> y;                               // per column
    std::vector<double> values;                          // row after row

    bool isHole(double v) const { return v == hole || !(v - v == 0); }
    bool contains(int row, int column) const {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }
    double& at(int row, int column) {
        return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(column)];
    }
    double at(int row, int column) const { return const_cast<GridData*>(this)->at(row, column); }
};

} // namespace xrt
