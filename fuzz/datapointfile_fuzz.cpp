// Feeds arbitrary bytes to the data point file reader (Load Data File of the Points page)
// as a file in any encoding. The points read are put into a data set as the Points page
// puts them, the set is saved as a data point file (Save Data File), and that file is read
// and saved again: the second file must hold the same bytes as the first, and the points
// read from the first must be those the set held (what the writer wrote reads back
// identically). Any crash, leak, hang or difference is a finding.
#include "engine/datapoints.h"
#include "engine/parser.h"
#include "fuzz/scratchfolder.h"
#include "platform/win/profile/filestore.h"
#include "worksheet/document/datapointfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

const std::string& scratchFolder() {
    static const qv::fuzz::ScratchFolder folder("qvpointfuzz");
    return folder.path();
}

Parser& parser() {
    static Parser* const shared = [] {
        auto* made = new Parser(QV_FUZZ_LIBRARY_FOLDER, QV_FUZZ_USER_FOLDER);
        made->SetSilentMode(true);
        return made;
    }();
    return *shared;
}

const char* textOf(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

// The points of the file as a data set, as the Points page fills one; null when the file
// is refused.
std::unique_ptr<StrDataPnts> readSet(const std::string& path) {
    DynArray<StrPoint, 10> points;
    if (!parser().get_file_points(points, path, -1, false, true, false))
        return nullptr;
    auto set = std::make_unique<StrDataPnts>();
    set->SetName("fuzz");
    for (int i = 0; i <= points.maxfullindex(); ++i) {
        const StrPoint* point = points[i];
        if (!point)
            continue;
        set->PutXDataPoint(textOf(point->x), i);
        set->PutYDataPoint(textOf(point->y), i);
        if (!set->GetZDataPoint() && point->z)
            set->PutZDataPoint(point->z->c_str());
    }
    return set;
}

std::string saved(StrDataPnts& set, const std::string& path) {
    if (!qv::tools::SaveDataPoints(path, set, true).empty())
        std::abort();
    return qv::win::readWholeFile(path).value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = scratchFolder() + "in.txt";
    if (qv::win::replaceFileContent(in, std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    std::unique_ptr<StrDataPnts> set = readSet(in);
    if (!set || set->GetMaxXYZPoint() < 0)
        return 0;
    const std::string firstPath = scratchFolder() + "first.txt";
    const std::string first = saved(*set, firstPath);
    std::unique_ptr<StrDataPnts> back = readSet(firstPath);
    if (!back)
        std::abort();
    for (int i = 0; i <= set->GetMaxXYZPoint(); ++i) {
        const std::string* x = set->GetXDataPoint(i);
        const std::string* y = set->GetYDataPoint(i);
        const std::string* xBack = back->GetXDataPoint(i);
        const std::string* yBack = back->GetYDataPoint(i);
        if ((x && (!xBack || *x != *xBack)) || (y && (!yBack || *y != *yBack)))
            std::abort();
    }
    const std::string* z = set->GetZDataPoint();
    const std::string* zBack = back->GetZDataPoint();
    if (z && (!zBack || *z != *zBack))
        std::abort();
    if (saved(*back, scratchFolder() + "second.txt") != first)
        std::abort();
    return 0;
}
