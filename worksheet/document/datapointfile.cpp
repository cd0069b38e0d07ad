#include "worksheet/document/datapointfile.h"

#include "engine/datapoints.h"
#include "platform/win/profile/filestore.h"

#include <cerrno>
#include <filesystem>

namespace qv::tools {

std::string DataPointLines(StrDataPnts& set, bool withY) {
    std::string bytes;
    const std::string* z = withY ? set.GetZDataPoint() : nullptr;
    const int last = set.GetMaxXYZPoint();
    for (int i = 0; i <= last; ++i) {
        if (const std::string* x = set.GetXDataPoint(i))
            bytes += *x;
        if (const std::string* y = withY ? set.GetYDataPoint(i) : nullptr)
            bytes += ", " + *y;
        else if (z)
            bytes += ", ";
        if (z)
            bytes += ", " + *z;
        bytes += "\r\n";
    }
    return bytes;
}

int SaveDataPoints(const std::string& path, StrDataPnts& set, bool withY) {
    if (path.empty())
        return EINVAL;
    return qv::win::replaceFileContent(path, DataPointLines(set, withY));
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace qv::tools
