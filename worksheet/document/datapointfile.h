// Writing a point set as a data point file, the text format that the parser's data point
// reader takes back: one line per point number from 0 to the highest one used, each ended
// by CR LF, holding the x text, then ", " and the y text when the point has one, then, when
// the set has a z text, ", " and that z text (with the ", " of a missing y before it). A
// missing x writes nothing, so such a line starts with ", ". Texts are written as typed;
// one that is empty, holds a blank, a tab or a comma, starts with a quote or U+FEFF or
// reads like a point number ("12)") is written in quotes, a quote within doubled
// (qvcommon/savedtext.h). A y missing in front of a z leaves two commas, which the reader takes as
// its place. The file is replaced through a temporary file, so a failed write leaves the old file
// as it was.
#pragma once

#include <string>

class StrDataPnts;

namespace qv::tools {

// The lines of the file for `set`; `withY` false writes the x texts alone (single values).
std::string DataPointLines(StrDataPnts& set, bool withY);

// Writes the file; returns "" when it was written, else the notice that it was not
// (qv::win::notWrittenText), with the file and the reason: a set of more points than the
// data point reader takes (Parser::kMaxDataPoints), which is not written so that every file
// written reads back whole; a file marked read only, which is kept (qv::win::replaceUserFile);
// a failure of the file system. Nothing is written for an empty path.
std::string SaveDataPoints(const std::string& path, StrDataPnts& set, bool withY);

// The file name of a path without its folder (the extension kept).
std::string FileNameOf(const std::string& path);

} // namespace qv::tools
