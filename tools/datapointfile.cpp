/*
 * Builds the text of a point set in memory and hands it over in one call, so the file is touched
 * after all points are read.
 */
#include "datapointfile.h"

#include "datapnts.h"
#include "filestore.h"

#include <cerrno>
#include <filesystem>

namespace qv::tools {

int SaveDataPoints(const std::string& path, StrDataPnts& set, bool withY) {
    if (path.empty())
        return EINVAL;
    std::string bytes;
    const int last = set.GetMaxXYZPoint();
    // Gaps give blank lines, so a line's place stays the point's index: points 0 and 2 alone make
    // three lines.
    for (int i = 0; i <= last; ++i) {
        const std::string* x = set.GetXDataPoint(i);
        const std::string* y = withY ? set.GetYDataPoint(i) : nullptr;
        if (x != nullptr)
            bytes += *x;
        else if (y != nullptr)
            bytes += ", ";
        if (y != nullptr)
            bytes += ", " + *y;
        bytes += "\r\n";
    }
    return qv::win::replaceFileContent(path, bytes);
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace qv::tools
