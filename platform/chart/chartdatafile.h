// The data file of a 2-D chart.
//
// A text file of lines ending in CR LF (LF alone is read too):
//
//     QuarvelChartData 2
//     layout 1
//     hole 1e+308
//     sets 2
//     set 0 3
//     0 1.5
//     1 2.25
//     2 1e+308
//     set 1 3
//     ...
//     end
//
// The first line names the format and its version; "layout" is XrtLayoutSharedX or
// XrtLayoutPerSetX; "sets" is the number of sets, each introduced by "set", its index
// and its number of points and followed by one line per point holding x and y. Numbers
// are written in the shortest form that reads back to the same double, with "." as the
// decimal point whatever the locale. The data end at the line "end"; the reader ignores
// everything after it, since graph files append an INI section there. No line of the
// format starts with "[", and the file ends with a line break.
#pragma once

#include "platform/chart/chartdata.h"

#include <functional>
#include <memory>
#include <string>

namespace xrt {

// The text of the file.
std::string chartDataText(const ChartData& data);
// Writes through a temporary file renamed over `path`. False when it cannot be written.
bool saveChartData(const ChartData& data, const std::string& path);
// The data of the file, or null with `error` saying what is wrong (the line and the cause),
// or null and no error when `stop` ended the reading (datafiletext.h).
std::unique_ptr<ChartData> loadChartData(const std::string& path, std::string& error,
                                         const std::function<bool()>& stop = {});

} // namespace xrt
