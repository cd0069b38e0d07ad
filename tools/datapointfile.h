// Writing a point set as a data point file, the text format that the parser's data point
// reader takes back: one line per point number from 0 to the highest one used, each ended
// by CR LF, holding the x text and, when the point has one, ", " and the y text; a number
// without texts gives an empty line. The file is replaced through a temporary file, so a
// failed write leaves the old file as it was.
#pragma once

#include <string>

class StrDataPnts;

namespace qv::tools {

// `withY` false writes the x texts alone (single values). Returns 0, or the errno value of
// the step that failed; nothing is written for an empty path.
int SaveDataPoints(const std::string& path, StrDataPnts& set, bool withY);

// The file name of a path without its folder (the extension kept).
std::string FileNameOf(const std::string& path);

} // namespace qv::tools
