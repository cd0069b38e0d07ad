// The 3-D data functions: making, filling, reading and saving grids.
#include "platform/chart/chartapi3d.h"

#include "platform/chart/chartobject.h"
#include "platform/chart/griddata.h"
#include "platform/chart/griddatafile.h"

using namespace xrt;

namespace {

// Keeps grids of values in the shared HandleTable and gives callers access to them by handle. A
// new grid is size-checked or read from a file, then moved into the table, which owns it until it
// is destroyed. Element and coordinate access checks the handle and the index first and reports
// failure as 0 without touching the grid or the output. Replacing coordinates or destroying a grid
// also redraws the charts that use its handle, while storing a single value does not.
GridData* gridOf(XrtHandle handle) {
    return HandleTable::instance().find<GridData>(handle);
}

bool sizeAllowed(int rows, int columns) {
    // The product is taken in 64 bits, since 100000 x 100000 would overflow an int. Rows and
    // columns are also limited one by one: with 0 columns the product is 0 for any number of rows,
    // yet each row still needs its x.
    constexpr long long most = GridData::MostValues;
    return rows >= 0 && columns >= 0 && static_cast<long long>(rows) * columns <= most &&
           rows <= most && columns <= most;
}

int setCoordinates(XrtHandle handle, std::vector<double> GridData::*axis, const double* values,
                   int count) {
    // The member pointer selects x or y, so both axes share these checks. A regular grid is
    // refused because its coordinates come from spaceEvenly. The values are copied, and the caller
    // keeps its array.
    GridData* data = gridOf(handle);
    if (data == nullptr || data->kind == Xrt3dRegularGrid || values == nullptr ||
        count != static_cast<int>((data->*axis).size()))
        return 0;
    (data->*axis).assign(values, values + count);
    redrawChartsOf(handle);
    return 1;
}

int getCoordinate(XrtHandle handle, const std::vector<double> GridData::*axis, int index,
                  double* value) {
    const GridData* data = gridOf(handle);
    // The index is checked while still signed; cast first, -1 would become a huge std::size_t.
    if (data == nullptr || value == nullptr || index < 0 ||
        index >= static_cast<int>((data->*axis).size()))
        return 0;
    *value = (data->*axis)[static_cast<std::size_t>(index)];
    return 1;
}

} // namespace

XrtHandle Xrt3dMakeGridData(int rows, int columns, double hole, double xStep, double yStep,
                            double xFirst, double yFirst, int) {
    if (!sizeAllowed(rows, columns))
        return 0;
    auto data = std::make_unique<GridData>(Xrt3dRegularGrid, rows, columns, hole);
    // The steps and first values come in another order here than in the parameter list, and as all
    // are doubles a mix-up would still compile. With xFirst 10 and xStep 0.5, row 3 lies at 11.5.
    data->spaceEvenly(xFirst, xStep, yFirst, yStep);
    return HandleTable::instance().add(std::move(data));
}

XrtHandle Xrt3dMakeIrGridData(int rows, int columns, double hole, int) {
    if (!sizeAllowed(rows, columns))
        return 0;
    return HandleTable::instance().add(
        std::make_unique<GridData>(Xrt3dIrregularGrid, rows, columns, hole));
}

XrtHandle Xrt3dMakeDataFromFile(const char* path, int) {
    if (path == nullptr)
        return 0;
    // The reason for a failure is dropped here; callers that want to show it use
    // Xrt3dReadDataFile.
    std::string error;
    return Xrt3dReadDataFile(path, error);
}

XrtHandle Xrt3dReadDataFile(const char* path, std::string& error,
                            const std::function<bool()>& stop) {
    auto data = loadGridData(path, error, stop);
    return data ? HandleTable::instance().add(std::move(data)) : 0;
}

int Xrt3dSaveDataToFile(XrtHandle handle, const char* path, int) {
    const GridData* data = gridOf(handle);
    return data != nullptr && path != nullptr && saveGridData(*data, path) ? 1 : 0;
}

std::string Xrt3dDataFileText(XrtHandle handle) {
    const GridData* data = gridOf(handle);
    return data != nullptr ? gridDataText(*data) : std::string();
}

void Xrt3dDestroyData(XrtHandle data, int) {
    if (gridOf(data) == nullptr)
        return;
    // The grid goes first, so that charts redrawn afterwards no longer find it under the handle.
    // The handle is only a number and still serves to find those charts.
    HandleTable::instance().remove<GridData>(data);
    redrawChartsOf(data);
}

int Xrt3dGetGridInfo(XrtHandle handle, Xrt3dGridInfo* info) {
    const GridData* data = gridOf(handle);
    if (data == nullptr || info == nullptr)
        return 0;
    *info = {data->kind, data->rows, data->columns, data->hole};
    return 1;
}

int Xrt3dSetGridValue(XrtHandle handle, int row, int column, double value) {
    GridData* data = gridOf(handle);
    if (data == nullptr || !data->contains(row, column))
        return 0;
    data->at(row, column) = value;
    return 1;
}

int Xrt3dGetGridValue(XrtHandle handle, int row, int column, double* value) {
    const GridData* data = gridOf(handle);
    if (data == nullptr || value == nullptr || !data->contains(row, column))
        return 0;
    *value = data->at(row, column);
    return 1;
}

int Xrt3dSetIrGridXValues(XrtHandle data, const double* values, int count) {
    return setCoordinates(data, &GridData::x, values, count);
}

int Xrt3dSetIrGridYValues(XrtHandle data, const double* values, int count) {
    return setCoordinates(data, &GridData::y, values, count);
}

int Xrt3dGetGridXValue(XrtHandle data, int row, double* value) {
    return getCoordinate(data, &GridData::x, row, value);
}

int Xrt3dGetGridYValue(XrtHandle data, int column, double* value) {
    return getCoordinate(data, &GridData::y, column, value);
}
