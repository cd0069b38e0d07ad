/*
 * Writes chart data as text and reads it back. Saving builds the whole text first and then hands
 * it to the file writer. Loading goes through the sections in the fixed order layout, hole, sets,
 * points, end, and gives up at the first line that does not fit, so a caller gets complete data or
 * null.
 */
#include "platform/chart/chartdatafile.h"

#include "platform/chart/datafiletext.h"

namespace xrt {

namespace {

constexpr const char* magic = "QuarvelChartData";
constexpr int version = 2;
// Counts above these are taken for a damaged file rather than allocated.
constexpr long long maxSets = 100000;
// Applies to the points of all sets together, not to each set.
constexpr long long maxPoints = 50000000;

} // namespace

std::string chartDataText(const ChartData& data) {
    DataFileWriter out;
    out.line({magic, " ", std::to_string(version)});
    out.line({"layout ", std::to_string(data.layout)});
    out.numbers("hole", &data.hole, 1);
    out.line({"sets ", std::to_string(data.sets.size())});
    for (std::size_t s = 0; s < data.sets.size(); ++s) {
        const DataSet& set = data.sets[s];
        out.line({"set ", std::to_string(s), " ", std::to_string(set.y.size())});
        for (std::size_t i = 0; i < set.y.size(); ++i) {
            // A set with fewer x than y values is padded with the hole, because the reader demands
            // two numbers on each point line.
            const double point[2] = {i < set.x.size() ? set.x[i] : data.hole, set.y[i]};
            out.numbers("", point, 2);
        }
    }
    out.line({"end"});
    return out.text();
}

bool saveChartData(const ChartData& data, const std::string& path) {
    return saveDataFileText(chartDataText(data), path);
}

namespace {

std::unique_ptr<ChartData> readChartData(DataFileReader& in, const std::string& path) {
    if (!in.open(path, magic, version, "chart data file"))
        return nullptr;
    auto layoutLine = in.expect("layout", 1);
    int layout = 0;
    // The empty test comes first, so that field 1 is read only from a line that was accepted.
    if (layoutLine.empty() || !parseField(layoutLine[1], layout) ||
        (layout != XrtLayoutSharedX && layout != XrtLayoutPerSetX))
        return in.fail("expected \"layout 1\" or \"layout 2\"");
    auto holeLine = in.expect("hole", 1);
    double hole = 0;
    if (holeLine.empty() || !parseField(holeLine[1], hole))
        return in.fail("expected \"hole\" and a number");
    auto setsLine = in.expect("sets", 1);
    long long setCount = -1;
    if (setsLine.empty() || !parseField(setsLine[1], setCount) || setCount < 0 ||
        setCount > maxSets)
        return in.fail("expected \"sets\" and a number of sets");

    // Starts with no sets and grows as lines are read, so the counts a file claims do not by
    // themselves allocate memory.
    auto data = std::make_unique<ChartData>(layout, 0, 0);
    data->hole = hole;
    long long total = 0;
    std::vector<std::string_view> f;
    std::vector<double> point;
    for (long long s = 0; s < setCount; ++s) {
        auto setLine = in.expect("set", 2);
        long long index = -1, points = -1;
        // Indices must run 0, 1, 2 without gaps. The running total is updated inside the
        // condition: two sets of 30000000 points pass singly, but the second brings the total to
        // 60000000 and fails.
        if (setLine.empty() || !parseField(setLine[1], index) || index != s ||
            !parseField(setLine[2], points) || points < 0 || (total += points) > maxPoints)
            return in.fail("expected \"set " + std::to_string(s) + "\" and a number of points");
        DataSet set;
        for (long long i = 0; i < points; ++i) {
            if (!in.next(f))
                return in.fail("the file ends inside set " + std::to_string(s));
            if (f.size() != 2 || !parseNumbers(f, 0, point))
                return in.fail("expected two numbers");
            set.x.push_back(point[0]);
            set.y.push_back(point[1]);
        }
        data->sets.push_back(std::move(set));
    }
    // The closing line is required, so a file cut off after a complete set is still refused.
    if (in.expect("end", 0).empty())
        return in.fail("expected \"end\"");
    return data;
}

} // namespace

std::unique_ptr<ChartData> loadChartData(const std::string& path, std::string& error,
                                         const std::function<bool()>& stop) {
    DataFileReader in(stop);
    auto data = readChartData(in, path);
    // On success `error` keeps whatever the caller had in it.
    if (!data)
        error = in.error();
    return data;
}

} // namespace xrt
