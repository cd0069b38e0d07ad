/*
 * Sizes a chart's grid, fills it with the hole value and computes the coordinates of an evenly
 * spaced one.
 */
#include "platform/chart/griddata.h"

#include <algorithm>

namespace xrt {

// The arrays are sized from the clamped members, so `rows` and `columns` must stay declared before
// them.
GridData::GridData(int kind, int rowCount, int columnCount, double hole)
    : kind(kind), rows(std::max(rowCount, 0)), columns(std::max(columnCount, 0)), hole(hole),
      x(static_cast<std::size_t>(rows), hole), y(static_cast<std::size_t>(columns), hole),
      values(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), hole) {}

void GridData::spaceEvenly(double x0, double dx, double y0, double dy) {
    xFirst = x0;
    xStep = dx;
    yFirst = y0;
    yStep = dy;
    for (int i = 0; i < rows; ++i)
        x[static_cast<std::size_t>(i)] = xFirst + i * xStep;
    for (int j = 0; j < columns; ++j)
        y[static_cast<std::size_t>(j)] = yFirst + j * yStep;
}

} // namespace xrt
