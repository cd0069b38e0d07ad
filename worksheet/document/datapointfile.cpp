#include "worksheet/document/datapointfile.h"

#include "engine/datapoints.h"
#include "engine/parser.h"
#include "platform/win/profile/filestore.h"
#include "qvcommon/savedtext.h"

#include <cerrno>
#include <filesystem>

namespace qv::tools {

namespace {

// A text as an item of a line: in quotes when it holds what separates the items, would
// be read as a point number ("12)") that the reader skips, is empty (written bare, it
// would leave a line of nothing or a place without a value), or starts with U+FEFF (at
// the start of the file it would be read as the file's byte-order mark).
std::string item(const std::string& text) {
    const bool pointNumber =
        !text.empty() && text.back() == ')' && text.find('(') == std::string::npos;
    const bool quoted = pointNumber || text.empty() || text.starts_with("\xEF\xBB\xBF");
    return quoted ? qv::saved::QuotedText(text) : qv::saved::ListItem(text, " \t\r\n,");
}

} // namespace

std::string DataPointLines(StrDataPnts& set, bool withY) {
    std::string bytes;
    const std::string* z = withY ? set.GetZDataPoint() : nullptr;
    const int last = set.GetMaxXYZPoint();
    for (int i = 0; i <= last; ++i) {
        if (const std::string* x = set.GetXDataPoint(i))
            bytes += item(*x);
        if (const std::string* y = withY ? set.GetYDataPoint(i) : nullptr)
            bytes += ", " + item(*y);
        else if (z)
            bytes += ", ";
        if (z)
            bytes += ", " + item(*z);
        bytes += "\r\n";
    }
    return bytes;
}

std::string SaveDataPoints(const std::string& path, StrDataPnts& set, bool withY) {
    if (path.empty())
        return qv::win::notWrittenText(path, EINVAL);
    const std::string lines = DataPointLines(set, withY);
    // The reader counts the lines that hold something: a point that has no text at all
    // leaves an empty line, which it skips.
    std::size_t points = 0;
    for (std::size_t start = 0, end; (end = lines.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        points += end > start ? 1 : 0;
    if (points > static_cast<std::size_t>(Parser::kMaxDataPoints))
        return qv::win::notWrittenText(path, "It would hold " + std::to_string(points) +
                                                 " points, more than the " +
                                                 std::to_string(Parser::kMaxDataPoints) +
                                                 " that Quarvel reads from a data point file.");
    const int error = qv::win::replaceUserFile(path, {lines});
    return error == 0 ? std::string() : qv::win::notWrittenText(path, error);
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace qv::tools
