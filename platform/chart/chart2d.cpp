/*
 * Lists the type of each property of a 2-D chart and of its text areas, and connects a chart to
 * the data it shows. The data is known by the handle in the Data property and looked up in the
 * HandleTable at each use, so the chart stores no pointer to it. Each paint builds a new
 * ChartGeometry from the chart's current state.
 */
#include "platform/chart/chart2d.h"

#include "platform/chart/chartdata.h"
#include "platform/chart/chartpainter.h"
#include "platform/chart/chartproperties2d.h"

namespace xrt {

const PropSchema& chartSchema2d() {
    using namespace xrt2d;
    // Built once, at the first call, and shared by reference after that.
    static const PropSchema schema = [] {
        PropSchema s;
        for (int id : {XDataMin, YDataMin, XDataMax, YDataMax, PieMinSlicePercent, XGridSpacing,
                       YGridSpacing, XAxisMax, YAxisMax, XAxisMin, YAxisMin, XAnnotationAngle})
            s[id] = PropType::Real;
        for (int id : {LegendFont, HeaderFont, FooterFont, AxisTitleFont, AxisFont, XAxisTitle,
                       YAxisTitle, Name})
            s[id] = PropType::Text;
        s[HeaderStrings] = PropType::TextList;
        s[FooterStrings] = PropType::TextList;
        s[DataStyles] = PropType::Styles;
        // Relies on consecutive ids: a property of another type placed inside this run would be
        // registered as an integer, even if it was given its own type above.
        for (int id = Background; id <= DataAreaForeground; ++id)
            s[id] = PropType::Integer;
        for (int id : {XAxisLogarithmic, YAxisLogarithmic, Data, Type, Depth, Rotation, Inclination,
                       MarginBottom, MarginLeft, MarginRight, MarginTop})
            s[id] = PropType::Integer;
        return s;
    }();
    return schema;
}

const PropSchema& textAreaSchema2d() {
    using namespace xrt2d;
    static const PropSchema schema = [] {
        PropSchema s;
        s[TextStrings] = PropType::TextList;
        s[TextFont] = PropType::Text;
        for (int id : {TextBorder, TextBackground, TextForeground, AttachSet, AttachPoint,
                       AttachOffset, TextX, TextY, TextAnchor})
            s[id] = PropType::Integer;
        return s;
    }();
    return schema;
}

Chart2D::Chart2D() : ChartObject(chartSchema2d()) {}

void Chart2D::paint(QPainter& painter, QSizeF size) const {
    paintChart(painter, ChartGeometry(*this, size));
}

XrtHandle Chart2D::dataHandle() const {
    return static_cast<XrtHandle>(props.integer(xrt2d::Data, 0));
}

long long Chart2D::valueCount() const {
    long long count = 0;
    // Missing or destroyed data counts as no values.
    if (const ChartData* shown = data())
        for (int set = 0; set < static_cast<int>(shown->sets.size()); ++set)
            count += shown->pointCount(set);
    return count;
}

const ChartData* Chart2D::data() const {
    return HandleTable::instance().find<ChartData>(dataHandle());
}

} // namespace xrt
