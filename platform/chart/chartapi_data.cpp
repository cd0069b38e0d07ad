// The data functions: making, filling, reading and saving chart data.
#include "platform/chart/chartapi.h"

#include "platform/chart/chartdata.h"
#include "platform/chart/chartdatafile.h"
#include "platform/chart/chartobject.h"

using namespace xrt;

namespace {

// Larger requests are refused rather than allocated.
constexpr long long maxValues = 50000000;

// Gives null when the table yields no ChartData for the handle, so each caller tests the result
// before using it.
ChartData* dataOf(XrtHandle handle) {
    return HandleTable::instance().find<ChartData>(handle);
}

// Holds the index checks for the four element functions. The point is checked against the chosen
// vector itself, because x and y are separate vectors. The pointer leads into that vector, so use
// it at once: removing a set or destroying the data leaves it dangling.
double* element(XrtHandle handle, int set, int point, bool wantX) {
    ChartData* data = dataOf(handle);
    if (data == nullptr || set < 0 || set >= static_cast<int>(data->sets.size()) || point < 0)
        return nullptr;
    auto& values = wantX ? data->sets[static_cast<std::size_t>(set)].x
                         : data->sets[static_cast<std::size_t>(set)].y;
    return point < static_cast<int>(values.size()) ? &values[static_cast<std::size_t>(point)]
                                                   : nullptr;
}

} // namespace

XrtHandle XrtDataCreate(int layout, int sets, int points) {
    // The product is computed as long long, so 100000 sets of 100000 points gives 10000000000 and
    // is refused instead of overflowing int. The separate test of sets is for points == 0, where
    // the product is 0 for any number of sets.
    if (sets < 0 || points < 0 || static_cast<long long>(sets) * points > maxValues ||
        sets > maxValues)
        return 0;
    // A value other than XrtLayoutPerSetX falls back to the shared layout rather than failing.
    if (layout != XrtLayoutPerSetX)
        layout = XrtLayoutSharedX;
    return HandleTable::instance().add(std::make_unique<ChartData>(layout, sets, points));
}

XrtHandle XrtDataCreateFromFile(const char* path, int) {
    if (path == nullptr)
        return 0;
    std::string error;
    return XrtDataReadFile(path, error);
}

XrtHandle XrtDataReadFile(const char* path, std::string& error, const std::function<bool()>& stop) {
    auto data = loadChartData(path, error, stop);
    // A result of 0 covers both a bad file and a reading ended by `stop`; the text in `error`
    // tells them apart.
    return data ? HandleTable::instance().add(std::move(data)) : 0;
}

int XrtDataSaveToFile(XrtHandle handle, const char* path, int) {
    const ChartData* data = dataOf(handle);
    return data != nullptr && path != nullptr && saveChartData(*data, path) ? 1 : 0;
}

std::string XrtDataFileText(XrtHandle handle) {
    const ChartData* data = dataOf(handle);
    return data != nullptr ? chartDataText(*data) : std::string();
}

void XrtDataDestroy(XrtHandle data) {
    if (dataOf(data) == nullptr)
        return;
    // Removal comes before the redraw request, so the redraw is asked for once the data has left
    // the table.
    HandleTable::instance().remove<ChartData>(data);
    redrawChartsOf(data);
}

void XrtDataSetHole(XrtHandle handle, double hole) {
    if (ChartData* data = dataOf(handle)) {
        // Stored values are not rewritten. After the hole changes from 1e308 to -1, a stored 1e308
        // counts as an ordinary value and a stored -1 as missing.
        data->hole = hole;
        redrawChartsOf(handle);
    }
}

int XrtDataGetHoleIndirect(XrtHandle handle, double* hole) {
    const ChartData* data = dataOf(handle);
    if (data == nullptr || hole == nullptr)
        return 0;
    *hole = data->hole;
    return 1;
}

int XrtDataSetXElement(XrtHandle data, int set, int point, double value) {
    double* e = element(data, set, point, true);
    // The comma expression stores the value and yields 1. The element setters request no redraw
    // themselves.
    return e ? (*e = value, 1) : 0;
}

int XrtDataSetYElement(XrtHandle data, int set, int point, double value) {
    double* e = element(data, set, point, false);
    return e ? (*e = value, 1) : 0;
}

int XrtDataGetXElementIndirect(XrtHandle data, int set, int point, double* value) {
    const double* e = element(data, set, point, true);
    if (e == nullptr || value == nullptr)
        return 0;
    *value = *e;
    return 1;
}

int XrtDataGetYElementIndirect(XrtHandle data, int set, int point, double* value) {
    const double* e = element(data, set, point, false);
    if (e == nullptr || value == nullptr)
        return 0;
    *value = *e;
    return 1;
}

int XrtDataGetNSets(XrtHandle handle) {
    const ChartData* data = dataOf(handle);
    return data ? static_cast<int>(data->sets.size()) : 0;
}

int XrtDataGetNPoints(XrtHandle handle, int set) {
    const ChartData* data = dataOf(handle);
    return data ? data->pointCount(set) : 0;
}

int XrtDataRemoveSet(XrtHandle handle, int set) {
    ChartData* data = dataOf(handle);
    if (data == nullptr || set < 0 || set >= static_cast<int>(data->sets.size()))
        return 0;
    // Later sets move down by one: after removing set 1 of three, the former set 2 answers to
    // index 1.
    data->sets.erase(data->sets.begin() + set);
    redrawChartsOf(handle);
    return 1;
}
