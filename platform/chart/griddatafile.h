// The data file of a 3-D chart, in the text form of datafiletext.h:
//
//     QuarvelChartGrid 1
//     kind 1
//     hole 1e+308
//     size 2 3
//     xgrid 0 0.5
//     ygrid -1 0.25
//     row 1.5 2 1e+308
//     row 0 -0.25 3
//     end
//
// The first line names the format and its version; "kind" is Xrt3dRegularGrid or
// Xrt3dIrregularGrid; "size" gives the rows and the columns. A regular grid then gives
// the first x and the x step ("xgrid") and the same for y ("ygrid"); an irregular grid
// gives the x of every row ("x" and one number per row) and the y of every column ("y").
// One "row" line per row holds its values. The data end at the line "end"; the reader
// ignores everything after it, since graph files append an INI section there. No line
// of the format starts with "[".
#pragma once

#include "platform/chart/griddata.h"

#include <functional>
#include <memory>
#include <string>

namespace xrt {

// The text of the file.
std::string gridDataText(const GridData& data);
// Writes through a temporary file renamed over `path`. False when it cannot be written.
bool saveGridData(const GridData& data, const std::string& path);
// The grid of the file, or null with `error` saying what is wrong, as loadChartData.
std::unique_ptr<GridData> loadGridData(const std::string& path, std::string& error,
                                       const std::function<bool()>& stop = {});

} // namespace xrt
