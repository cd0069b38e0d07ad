// The chart functions: creating, showing and destroying charts, their properties,
// legend and value labels, and picking.
#include "platform/chart/chartapi.h"

#include "platform/chart/chart2d.h"
#include "platform/chart/chartcalls.h"
#include "platform/chart/chartdata.h"
#include "platform/chart/chartgeometry.h"
#include "platform/chart/chartoutput.h"
#include "platform/chart/chartproperties2d.h"

#include <climits>
#include <cmath>

using namespace xrt;

namespace {

// Runs the 2-D chart calls on the chart behind a handle. Property reads are answered from the
// data's extents or from a freshly built ChartGeometry where the value is computed, and otherwise
// from the stored props. Property and label writes change the chart and then call changed(), while
// a data update drops the kept picture and repaints. Picking builds the same geometry at the
// current view size, tries pie slices first where there are any, and falls back on the nearest
// point. Creation, output and labels go through helpers shared with the 3-D functions.
Chart2D* chartOf(XrtHandle handle) {
    return HandleTable::instance().find<Chart2D>(handle);
}

// Properties whose value the chart works out rather than keeps.
bool answerComputed(const Chart2D& chart, int id, const XrtOut& out) {
    using namespace xrt2d;
    // Answers true so that each case can write its value and report the id as handled in one
    // return.
    auto answer = [&](double v) {
        writeOut(out, v, nullptr, nullptr);
        return true;
    };
    switch (id) {
    case XDataMin:
    case XDataMax:
    case YDataMin:
    case YDataMax: {
        const ChartData* data = chart.data();
        // No data object and a data object without usable points look the same from here on: both
        // give empty extents, and all four limits read as 0.
        const Extents e = data ? data->extents() : Extents{};
        if (e.empty)
            return answer(0);
        return answer(id == XDataMin   ? e.xMin
                      : id == XDataMax ? e.xMax
                      : id == YDataMin ? e.yMin
                                       : e.yMax);
    }
    default:
        break;
    }
    static const int geometryIds[] = {HeaderX,      HeaderY,    HeaderWidth,   HeaderHeight,
                                      FooterX,      FooterY,    FooterWidth,   FooterHeight,
                                      PlotAreaX,    PlotAreaY,  PlotAreaWidth, PlotAreaHeight,
                                      MarginBottom, MarginLeft, MarginRight,   MarginTop,
                                      XAxisMin,     XAxisMax,   YAxisMin,      YAxisMax};
    // Only ids in this list pay for a layout; the rest return false and are read from the stored
    // properties.
    if (std::find(std::begin(geometryIds), std::end(geometryIds), id) == std::end(geometryIds))
        return false;
    const ChartGeometry g(chart, chart.viewSize());
    switch (id) {
    case HeaderX:
        return answer(std::round(g.titles.header.x()));
    case HeaderY:
        return answer(std::round(g.titles.header.y()));
    case HeaderWidth:
        return answer(std::round(g.titles.header.width()));
    case HeaderHeight:
        return answer(std::round(g.titles.header.height()));
    case FooterX:
        return answer(std::round(g.titles.footer.x()));
    case FooterY:
        return answer(std::round(g.titles.footer.y()));
    case FooterWidth:
        return answer(std::round(g.titles.footer.width()));
    case FooterHeight:
        return answer(std::round(g.titles.footer.height()));
    case PlotAreaX:
        return answer(std::round(g.graph.x()));
    case PlotAreaY:
        return answer(std::round(g.graph.y()));
    case PlotAreaWidth:
        return answer(std::round(g.graph.width()));
    case PlotAreaHeight:
        return answer(std::round(g.graph.height()));
    case MarginBottom:
        // The margins array runs bottom, left, right, top. These values and the axis limits are
        // answered unrounded, unlike the boxes above.
        return answer(g.margins[0]);
    case MarginLeft:
        return answer(g.margins[1]);
    case MarginRight:
        return answer(g.margins[2]);
    case MarginTop:
        return answer(g.margins[3]);
    case XAxisMin:
        return answer(g.xAxis.min());
    case XAxisMax:
        return answer(g.xAxis.max());
    case YAxisMin:
        return answer(g.yAxis.min());
    // Only YAxisMax is left at this point. An id added to geometryIds without a case of its own
    // would be answered with the y axis maximum.
    default:
        return answer(g.yAxis.max());
    }
}

// Region and nearest point of a pie chart: a click inside a slice is on its point.
bool pickPie(const ChartGeometry& g, QPointF at, XrtPickResult& result) {
    for (const auto& pie : g.pies) {
        const QPointF d = at - pie.center;
        if (std::hypot(d.x(), d.y()) > pie.radius)
            continue;
        // Window y grows downwards, so it is negated to get the usual counterclockwise angle: 10
        // right and 10 up of the centre gives 45 degrees.
        double angle = std::atan2(-d.y(), d.x()) * 180 / M_PI;
        for (const auto& slice : pie.slices) {
            // Slices run clockwise from their start: compare in that direction.
            const double from = slice.startDegrees;
            // The clockwise way from the slice's start to the click. std::fmod keeps the sign of
            // its first argument, so a negative result is moved into 0 to 360: from 90 to a click
            // at 135 gives -45, then 315.
            double offset = std::fmod(from - angle, 360.0);
            if (offset < 0)
                offset += 360;
            // Spans are negative for clockwise slices. A slice from 90 with span -90 takes the
            // click at 45 (offset 45) but not the one at 135 (offset 315). A click exactly on a
            // shared edge goes to the slice listed first. A slice with a negative set has no data
            // point to answer and is passed over.
            if (offset <= -slice.spanDegrees && slice.set >= 0) {
                result = {slice.set, pie.point, 0};
                return true;
            }
        }
    }
    return false;
}

} // namespace

XrtHandle XrtCreate(QWidget* parent) {
    return createChart<Chart2D>(parent);
}

void XrtAttachWindow(XrtHandle chart, QWidget* window) {
    attachChart<Chart2D>(chart, window);
}

void XrtDestroy(XrtHandle chart) {
    HandleTable::instance().remove<Chart2D>(chart);
}

QWidget* XrtGetWidget(XrtHandle chart) {
    return chartWidget<Chart2D>(chart);
}

void XrtSetValue(XrtHandle handle, int id, const XrtValue& value) {
    using namespace xrt2d;
    Chart2D* chart = chartOf(handle);
    if (chart == nullptr)
        return;
    // The line below relies on the four margin ids and their four Auto ids being numbered in the
    // same order: MarginBottom + 2 clears MarginBottomAuto + 2. Without it the chart would still
    // count the margin as automatic.
    chart->props.set(id, value);
    // A margin given is a margin fixed.
    if (id >= MarginBottom && id <= MarginTop)
        chart->props.setInteger(MarginBottomAuto + (id - MarginBottom), 0);
    chart->changed();
}

// Computed values win over stored ones, so a margin or axis limit reads back as the layout uses
// it, not as it was last set.
void XrtGetValue(XrtHandle handle, int id, XrtOut out) {
    const Chart2D* chart = chartOf(handle);
    if (chart == nullptr) {
        writeOut(out, 0.0, nullptr, nullptr);
        return;
    }
    if (!answerComputed(*chart, id, out))
        chart->props.get(id, out);
}

void XrtSetPropString(XrtHandle handle, int id, const char* text) {
    if (chartOf(handle) != nullptr)
        XrtSetValue(handle, id, valueFromText(chartSchema2d(), id, text));
}

void XrtSetNthSetLabel(XrtHandle chart, int set, const char* text) {
    setLabel(chart, &Chart2D::setLabels, set, text);
}

const char* XrtGetNthSetLabel(XrtHandle chart, int set) {
    return labelOf(chart, &Chart2D::setLabels, set);
}

void XrtSetValueLabel(XrtHandle handle, int axis, const XrtValueLabel* label) {
    Chart2D* chart = chartOf(handle);
    // The axis is an index into valueLabels, so anything but 0 and 1 must stop here.
    if (chart == nullptr || label == nullptr || axis < 0 || axis > 1)
        return;
    // Labels are keyed by the exact double: a second label at the same value replaces the first,
    // and removing one needs the very same number.
    if (label->text == nullptr)
        chart->valueLabels[axis].erase(label->value);
    else
        chart->valueLabels[axis][label->value] = label->text;
    chart->changed();
}

void XrtArrDataFastUpdate(XrtHandle handle, int, int) {
    Chart2D* chart = chartOf(handle);
    if (chart == nullptr)
        return;
    // The data changed under the chart: the picture it kept shows the old values.
    chart->keptPicture = QImage();
    // repaint() paints before it returns, where update() would only queue a paint. A hidden widget
    // is left alone, and with the kept picture gone it has no old values to show later.
    if (chart->widget && chart->widget->isVisible())
        chart->widget->repaint();
}

int XrtPick(XrtHandle handle, int, int x, int y, XrtPickResult* result, int focus) {
    XrtPickResult found{-1, -1, INT_MAX};
    const Chart2D* chart = chartOf(handle);
    if (chart == nullptr) {
        if (result)
            *result = found;
        return XrtRegionNone;
    }
    const ChartGeometry g(*chart, chart->viewSize());
    const QPointF at(x, y);
    // A click that misses the slices, or lands on one without a set, still gets the nearest point
    // from the loop below.
    if (!(g.family == Family::Pie && pickPie(g, at, found))) {
        double best = INFINITY;
        for (int set = 0; set < g.setCount(); ++set)
            for (int i = 0; i < g.pointCount(set); ++i) {
                const auto p = g.pointPosition(set, i);
                // Points without a position on the chart cannot be picked.
                if (!p)
                    continue;
                const double dx = std::fabs(p->x() - x), dy = std::fabs(p->y() - y);
                // For a point 3 pixels across and 4 down from the click, the distance is 3 with
                // XrtFocusX, 4 with XrtFocusY and 5 with any other focus value.
                const double d = focus == XrtFocusX   ? dx
                                 : focus == XrtFocusY ? dy
                                                      : std::hypot(dx, dy);
                // Strictly less, so among equally near points the lowest set and then the lowest
                // point index wins.
                if (d < best) {
                    best = d;
                    found = {
                        set, i,
                        static_cast<int>(std::min(std::lround(d), static_cast<long>(INT_MAX)))};
                }
            }
    }
    if (result)
        *result = found;
    // The region depends only on the position, not on the point found: a click on the header
    // answers the header and still reports the nearest point.
    return regionAt(g.titles, g.legend.rect, g.graph, at);
}

int XrtPrint(XrtHandle chart, int placement, int margin, int left, int top, int width, int height) {
    // The handle is passed with a lookup function instead of a chart pointer, so the chart can be
    // looked up where it is needed; the two drawing calls below resolve it at once.
    return printChart(chart, lookupChart<Chart2D>, placement, margin, left, top, width, height);
}

int XrtDrawToClipboard(XrtHandle chart, int) {
    return copyChart(chartOf(chart));
}

QImage XrtDrawToImage(XrtHandle chart, int width, int height, double scale) {
    return drawChart(chartOf(chart), width, height, scale);
}

bool XrtDrawAhead(XrtHandle handle, const std::function<bool()>& stop) {
    Chart2D* chart = chartOf(handle);
    return chart != nullptr && chart->drawAhead(stop);
}
