/*
 * Paints a laid-out chart back to front, so each part covers what was drawn before it. Positions
 * come from the geometry, colours from the chart's properties. Cartesian charts go through walls,
 * series, axes and markers, the others through one radial step; the legend and then the text areas
 * end up on top.
 */
#include "platform/chart/chartpainter.h"

#include "platform/chart/chart2d.h"
#include "platform/chart/chartproperties2d.h"
#include "platform/chart/handletable.h"
#include "platform/chart/textbox.h"

#include <QFontMetricsF>
#include <QPainter>

namespace xrt {

void paintChart(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    const auto& props = g.chart.props;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), g.size), colorProperty(props, Background, Qt::white));
    // Also the fallback for the legend's text, so setting only Foreground recolours both.
    const QColor text = colorProperty(props, Foreground, Qt::black);
    paintTitles(painter, g.titles, props, titleIds2d(), text);
    // Without this property nothing is filled, and the chart's background shows through.
    if (props.has(GraphBackground))
        painter.fillRect(g.graph, colorFromRef(props.integer(GraphBackground, 0)));
    if (g.cartesian()) {
        paintDataArea(painter, g);
        paintCartesianSeries(painter, g);
        paintAxes(painter, g);
        paintCartesianMarkers(painter, g);
    } else {
        paintRadial(painter, g);
    }
    paintLegend(painter, g.legend, colorProperty(props, LegendForeground, text),
                colorProperty(props, LegendBackground, Qt::white));
    paintTextAreas(painter, g);
}

// Later areas in the list cover earlier ones. Each handle is looked up anew, and one that no
// longer finds a text area is skipped.
void paintTextAreas(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    for (XrtHandle handle : g.chart.textAreas) {
        const auto* area = HandleTable::instance().find<TextArea2D>(handle);
        if (area == nullptr)
            continue;
        const auto& p = area->props;
        TextBox box =
            readTextBox(p, TextStrings, TextFont, TextForeground, TextBackground, TextBorder);
        // Both indices must be set to attach an area: set 0 with point -1 still leaves it free,
        // placed by TextX and TextY.
        const int set = static_cast<int>(p.integer(AttachSet, -1));
        const int point = static_cast<int>(p.integer(AttachPoint, -1));
        if (set >= 0 && point >= 0) {
            // Asked at every paint, so an attached area follows its point when the scales or the
            // size change.
            box.point = g.pointPosition(set, point);
            if (!box.point)
                continue; // its point is not drawn
            box.offset = static_cast<double>(p.integer(AttachOffset, 10));
            box.anchor = static_cast<int>(p.integer(TextAnchor, AnchorNorthEast));
        } else {
            box.topLeft = QPointF(static_cast<double>(p.integer(TextX, 0)),
                                  static_cast<double>(p.integer(TextY, 0)));
        }
        paintTextBox(painter, box, g.size);
    }
}

} // namespace xrt
