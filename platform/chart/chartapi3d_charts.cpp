// The 3-D chart functions: creating, showing and destroying charts, their properties
// and data labels, output, picking and mapping, and their text areas.
#include "platform/chart/chartapi3d.h"

#include "platform/chart/chart3d.h"
#include "platform/chart/chart3dgeometry.h"
#include "platform/chart/chartcalls.h"
#include "platform/chart/chartoutput.h"
#include "platform/chart/chartproperties3d.h"
#include "platform/chart/griddata.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace xrt;

namespace {

// Turns handles into live 3-D charts and runs each call on them, leaving much of the work to
// helpers that the 2-D functions use as well. Property writes go into the chart's props and then
// report a change; reads first try the values worked out from a fresh Chart3DGeometry and only
// then the stored ones. Picking lays the chart out the same way at its current view size, and
// mapping is a second pick at the same position. No chart pointer is kept between calls, so the
// handle is looked up again each time.
Chart3D* chartOf(XrtHandle handle) {
    return HandleTable::instance().find<Chart3D>(handle);
}

// The box's picture: the smallest rectangle holding its eight corners as drawn.
QRectF boxOnScreen(const Chart3DGeometry& g) {
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    // The bits of corner pick the signs: bit 0 for x, bit 1 for y, bit 2 for z, so corner 5
    // (binary 101) is (1, -1, 1). Which corners lie outermost depends on the view, so all eight
    // are projected.
    for (int corner = 0; corner < 8; ++corner) {
        const QPointF p =
            g.screen({corner & 1 ? 1.0 : -1.0, corner & 2 ? 1.0 : -1.0, corner & 4 ? 1.0 : -1.0});
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The header and footer boxes and the plot area of the last layout.
bool answerGeometry(const Chart3D& chart, int id, const XrtOut& out) {
    using namespace xrt3d;
    static const int ids[] = {HeaderX,   HeaderY,   HeaderWidth,   HeaderHeight,
                              FooterX,   FooterY,   FooterWidth,   FooterHeight,
                              PlotAreaX, PlotAreaY, PlotAreaWidth, PlotAreaHeight};
    // Tested before the geometry is built, so reading an ordinary property costs no layout. False
    // sends the caller on to the stored properties.
    if (std::find(std::begin(ids), std::end(ids), id) == std::end(ids))
        return false;
    const Chart3DGeometry g(chart, chart.viewSize());
    const bool header = id == HeaderX || id == HeaderY || id == HeaderWidth || id == HeaderHeight;
    const bool footer = id == FooterX || id == FooterY || id == FooterWidth || id == FooterHeight;
    const QRectF box = header ? g.titles.header : footer ? g.titles.footer : boxOnScreen(g);
    // Height is the fallback for whatever is not matched above it, as the plot area is for the
    // box. An id added to the list needs its place in these choices too.
    const double value = id == HeaderX || id == FooterX || id == PlotAreaX   ? box.x()
                         : id == HeaderY || id == FooterY || id == PlotAreaY ? box.y()
                         : id == HeaderWidth || id == FooterWidth || id == PlotAreaWidth
                             ? box.width()
                             : box.height();
    // Position and size are rounded separately: a box from 10.4 with width 20.4 reads as 10 and
    // 20, though its right edge at 30.8 would round to 31.
    writeOut(out, std::round(value), nullptr, nullptr);
    return true;
}

} // namespace

XrtHandle Xrt3dCreate(QWidget* parent) {
    return createChart<Chart3D>(parent);
}

void Xrt3dAttachWindow(XrtHandle chart, QWidget* window) {
    attachChart<Chart3D>(chart, window);
}

void Xrt3dDestroy(XrtHandle chart) {
    HandleTable::instance().remove<Chart3D>(chart);
}

QWidget* Xrt3dGetWidget(XrtHandle chart) {
    return chartWidget<Chart3D>(chart);
}

void Xrt3dSetValue(XrtHandle handle, int id, const XrtValue& value) {
    if (Chart3D* chart = chartOf(handle)) {
        chart->props.set(id, value);
        // Runs once for each property, so Xrt3dSetValues with five pairs gets here five times.
        chart->changed();
    }
}

// A handle without a chart still writes 0, so the caller's variable does not keep its old content.
void Xrt3dGetValue(XrtHandle handle, int id, XrtOut out) {
    const Chart3D* chart = chartOf(handle);
    if (chart == nullptr)
        writeOut(out, 0.0, nullptr, nullptr);
    else if (!answerGeometry(*chart, id, out))
        chart->props.get(id, out);
}

void Xrt3dSetPropString(XrtHandle handle, int id, const char* text) {
    if (chartOf(handle) != nullptr)
        Xrt3dSetValue(handle, id, valueFromText(chartSchema3d(), id, text));
}

void Xrt3dSetNthDataLabel(XrtHandle chart, int, int index, const char* text) {
    setLabel(chart, &Chart3D::dataLabels, index, text);
}

const char* Xrt3dGetNthDataLabel(XrtHandle chart, int, int index) {
    return labelOf(chart, &Chart3D::dataLabels, index);
}

int Xrt3dPrint(XrtHandle chart, int placement, int margin, int left, int top, int width,
               int height) {
    return printChart(chart, lookupChart<Chart3D>, placement, margin, left, top, width, height);
}

int Xrt3dDrawToClipboard(XrtHandle chart, int) {
    return copyChart(chartOf(chart));
}

QImage Xrt3dDrawToImage(XrtHandle chart, int width, int height, double scale) {
    return drawChart(chartOf(chart), width, height, scale);
}

int Xrt3dPick(XrtHandle handle, int x, int y, Xrt3dPickResult* result) {
    // The map values are simply the window position, filled in even when no chart or point is
    // found.
    Xrt3dPickResult found{x, y, -1, -1, INT_MAX};
    const Chart3D* chart = chartOf(handle);
    int region = XrtRegionNone;
    if (chart != nullptr) {
        const Chart3DGeometry g(*chart, chart->viewSize());
        const QPointF at(x, y);
        const auto hit = g.hit(at);
        // A negative row means nothing was hit, and found keeps its -1, -1 and INT_MAX. The
        // distance is capped before rounding so that it fits an int.
        if (hit.row >= 0)
            found = {x, y, hit.row, hit.column,
                     static_cast<int>(std::lround(std::min(hit.distance, double{INT_MAX})))};
        region = regionAt(g.titles, g.legend.rect, g.graph, at);
    }
    if (result)
        *result = found;
    return region;
}

// Picks again at the stored position instead of remembering a grid point. If the view was turned
// since the first pick, the same map values can lead to another point.
int Xrt3dMap(XrtHandle handle, int mapX, int mapY, Xrt3dMapResult* result) {
    Xrt3dPickResult pick{};
    const int region = Xrt3dPick(handle, mapX, mapY, &pick);
    const Chart3D* chart = chartOf(handle);
    const GridData* data = chart ? chart->data() : nullptr;
    // The grid's own hole marks "no point" here, so callers must compare with that value;
    // XrtDefaultHole stands in only when there are no data.
    const double hole = data ? data->hole : XrtDefaultHole;
    Xrt3dMapResult found{hole, hole, hole};
    if (data != nullptr && data->contains(pick.row, pick.column))
        found = {data->x[static_cast<std::size_t>(pick.row)],
                 data->y[static_cast<std::size_t>(pick.column)], data->at(pick.row, pick.column)};
    if (result)
        *result = found;
    return region;
}

XrtHandle Xrt3dTextCreate(XrtHandle chart) {
    return createTextArea<TextArea3D, Chart3D>(chart);
}

void Xrt3dTextDestroy(XrtHandle text) {
    destroyTextArea<TextArea3D>(text);
}

void Xrt3dTextSetValue(XrtHandle text, int id, const XrtValue& value) {
    setTextAreaValue<TextArea3D>(text, id, value);
}

void Xrt3dTextGetValue(XrtHandle text, int id, XrtOut out) {
    getTextAreaValue<TextArea3D>(text, id, out);
}
