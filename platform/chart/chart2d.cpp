#include "chart2d.h"

#include "chartdata.h"
#include "xrtprops2d.h"

#include <QCoreApplication>

#include <algorithm>

namespace xrt {

const PropSchema& chartSchema2d() {
    using namespace xrt2d;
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

Chart2D::Chart2D() : props(chartSchema2d()) {}

Chart2D::~Chart2D() {
    for (XrtHandle area : textAreas)
        HandleTable::instance().remove<TextArea2D>(area);
    if (QCoreApplication::instance() != nullptr)
        delete widget.data();
}

const ChartData* Chart2D::data() const {
    const auto handle = static_cast<XrtHandle>(props.integer(xrt2d::Data, 0));
    return HandleTable::instance().find<ChartData>(handle);
}

QSize Chart2D::viewSize() const {
    // The widget fills its window; the window's size is right even before a hidden
    // window has passed its resize on.
    const QWidget* window = widget ? widget->parentWidget() : nullptr;
    if (window && window->width() > 0 && window->height() > 0)
        lastSize = window->size();
    return lastSize;
}

void Chart2D::changed() const {
    if (widget)
        widget->update();
}

TextArea2D::TextArea2D(XrtHandle chart) : chart(chart), props(textAreaSchema2d()) {}

} // namespace xrt
