/*
 * Paints the round chart families: pies on their own path, and polar, radar and filled radar
 * charts as a grid with the series on top. paintRadial() picks the path from the family.
 * Positions, radii and axis scaling come ready from ChartGeometry, and colours and styles from the
 * chart's properties. The helpers share one painter and leave pen, brush and font changed, so each
 * step sets what it needs before drawing.
 */
#include "platform/chart/chartpainter.h"

#include "platform/chart/chart2d.h"
#include "platform/chart/chartdata.h"
#include "platform/chart/chartproperties2d.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace xrt {

namespace {

// align names the side of the text that touches the point: with AlignLeft the text starts at it,
// with AlignBottom it stands on it. The text is measured with the painter's current font, so the
// font has to be set before the call.
void drawLabel(QPainter& painter, QPointF at, const QString& text, Qt::Alignment align) {
    const QFontMetricsF m(painter.font());
    const double w = m.horizontalAdvance(text) + 2, h = m.height();
    double left = at.x() - w / 2, top = at.y() - h / 2;
    if (align & Qt::AlignLeft)
        left = at.x();
    if (align & Qt::AlignRight)
        left = at.x() - w;
    if (align & Qt::AlignTop)
        top = at.y();
    if (align & Qt::AlignBottom)
        top = at.y() - h;
    painter.drawText(QRectF(left, top, w, h), Qt::AlignCenter, text);
}

// Alignment that keeps a label outside the circle at `angle` degrees.
Qt::Alignment outward(double angleDegrees) {
    const double c = std::cos(angleDegrees * M_PI / 180), s = std::sin(angleDegrees * M_PI / 180);
    Qt::Alignment a;
    // An angle of 90 is taken as straight up. At 0 degrees the label starts right of the point and
    // is centred in height; at 30 both values exceed 0.3 and it moves right and up. The limit
    // keeps labels within about 17 degrees of an axis centred on it.
    a |= c > 0.3 ? Qt::AlignLeft : c < -0.3 ? Qt::AlignRight : Qt::AlignHCenter;
    a |= s > 0.3 ? Qt::AlignBottom : s < -0.3 ? Qt::AlignTop : Qt::AlignVCenter;
    return a;
}

void paintPies(QPainter& painter, const ChartGeometry& g) {
    const auto& props = g.chart.props;
    const QColor edge = colorProperty(props, xrt2d::DataAreaBackground, Qt::white);
    painter.setFont(g.axisFont);
    for (const auto& pie : g.pies) {
        const QRectF box(pie.center.x() - pie.radius, pie.center.y() - pie.radius, 2 * pie.radius,
                         2 * pie.radius);
        for (const auto& slice : pie.slices) {
            // A negative set number has no series style to look up, so such a slice gets a fixed
            // grey.
            const QColor color =
                slice.set >= 0 ? seriesStyle(props, slice.set).line : QColor(160, 160, 160);
            painter.setPen(QPen(edge, 1));
            painter.setBrush(color);
            // drawPie counts in sixteenths of a degree, so a quarter circle is a span of 1440.
            painter.drawPie(box, static_cast<int>(std::lround(slice.startDegrees * 16)),
                            static_cast<int>(std::lround(slice.spanDegrees * 16)));
        }
        painter.setPen(colorProperty(props, xrt2d::GraphForeground, Qt::black));
        drawLabel(painter, QPointF(pie.center.x(), box.bottom() + 2),
                  QString::fromStdString(pie.label), Qt::AlignHCenter | Qt::AlignTop);
    }
}

void paintRadialGrid(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    const auto& props = g.chart.props;
    const QColor background = colorProperty(props, DataAreaBackground, Qt::white);
    const QColor foreground = colorProperty(props, DataAreaForeground, Qt::black);
    const QColor text = colorProperty(props, GraphForeground, Qt::black);
    const bool polar = g.family == Family::Polar;
    const int spokes = polar ? 12 : g.spokes;
    // The outline of equal value: a circle on a polar chart, otherwise a polygon with one corner
    // on each spoke. The polygon has to be closed explicitly, or its last side would be missing
    // from the outline.
    auto ring = [&](double value) {
        QPolygonF poly;
        if (polar) {
            const double r = std::max(0.0, g.yAxis.fraction(value)) * g.radius;
            QPainterPath path;
            path.addEllipse(g.center, r, r);
            return path;
        }
        for (int k = 0; k < spokes; ++k)
            poly << g.radial(g.radarAngle(k), value);
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        return path;
    };
    // The outermost ring goes first, since its filling forms the background for all the rest.
    painter.setPen(QPen(foreground, 1));
    painter.setBrush(background);
    painter.drawPath(ring(g.yAxis.max()));
    painter.setPen(QPen(blend(foreground, background, 0.3), 1));
    // Without this, a filled ring would cover the rings already drawn inside it.
    painter.setBrush(Qt::NoBrush);
    const auto ticks = g.yAxis.ticks();
    for (const auto& t : ticks)
        if (t.value > g.yAxis.min())
            painter.drawPath(ring(t.value));
    painter.setFont(g.axisFont);
    static const char* piLabels[] = {"0", "π/6",  "π/3",  "π/2",  "2π/3", "5π/6",
                                     "π", "7π/6", "4π/3", "3π/2", "5π/3", "11π/6"};
    const bool inRadians = props.integer(AngleUnit, Degrees) == Radians;
    for (int k = 0; k < spokes; ++k) {
        // Polar charts have twelve fixed spokes 30 degrees apart, which must match the number of
        // entries in piLabels: k = 4 is 120 degrees, or 2π/3.
        const double angle = polar ? 30.0 * k : g.radarAngle(k);
        painter.setPen(QPen(blend(foreground, background, 0.3), 1));
        painter.drawLine(g.center, g.radial(angle, g.yAxis.max()));
        QString label;
        if (polar) {
            label = inRadians ? QString::fromUtf8(piLabels[k])
                              : QString::number(30 * k) + QChar(0x00B0);
        } else if (g.data && !g.data->sets.empty() && k < g.pointCount(0)) {
            // Radar spokes are named after the x values of the first set. A label registered for
            // exactly that value wins, then a hole gives no text, and otherwise the number itself
            // is shown. Spokes beyond the first set's points stay unnamed.
            const double xv = g.x(0, k);
            auto it = g.chart.valueLabels[0].find(xv);
            label = it != g.chart.valueLabels[0].end() ? QString::fromStdString(it->second)
                    : g.isHole(xv)                     ? QString()
                                   : QString::fromStdString(AxisScale::plain(xv));
        }
        painter.setPen(text);
        const QPointF end = g.radial(angle, g.yAxis.max());
        // Moves the label 4 units outwards along the spoke when the spoke is as long as the
        // radius: at radius 200 the factor is 0.02. The lower limit of 1 avoids a division by zero
        // in a tiny chart.
        const QPointF out = end + (end - g.center) * (4.0 / std::max(g.radius, 1.0));
        drawLabel(painter, out, label, outward(angle));
    }
    painter.setPen(text);
    // Distances along the first spoke, beside it; on a polar chart inside the circle, so
    // the outermost one keeps clear of the angle label.
    const double labelAngle = polar ? 0 : g.radarAngle(0);
    const QPointF nudge = polar ? QPointF(-3, 2) : QPointF(4, 1);
    for (const auto& t : ticks)
        drawLabel(painter, g.radial(labelAngle, t.value) + nudge, QString::fromStdString(t.label),
                  (polar ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

void paintRadialSeries(QPainter& painter, const ChartGeometry& g) {
    const auto& props = g.chart.props;
    const bool filled = g.family == Family::FilledRadar;
    const bool closed = g.family != Family::Polar;
    std::vector<int> order;
    if (filled) {
        // Filled polygons hide what was painted before them, so their order matters; the lambda
        // supplies the area each set covers on screen. Unfilled sets are simply painted by number.
        order = largestFirst(g, [&](int s) {
            QPolygonF poly;
            for (int i = 0; i < g.pointCount(s); ++i)
                if (const auto p = g.pointPosition(s, i))
                    poly << *p;
            // Sums the cross products of neighbouring corners: the square (0,0), (2,0), (2,2),
            // (0,2) gives 8, and half of that is its area 4. fabs makes the direction of travel
            // irrelevant.
            double area = 0;
            for (int i = 0; i < poly.size(); ++i) {
                const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
                area += a.x() * b.y() - b.x() * a.y();
            }
            return std::fabs(area) / 2;
        });
    } else {
        for (int s = 0; s < g.setCount(); ++s)
            order.push_back(s);
    }
    for (int set : order) {
        const SeriesStyle style = seriesStyle(props, set);
        const int n = g.pointCount(set);
        std::vector<std::optional<QPointF>> points(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            points[static_cast<std::size_t>(i)] = g.pointPosition(set, i);
        if (filled) {
            // Points without a position are left out, so the outline runs straight between their
            // neighbours. Filled sets get neither markers nor the line drawing below.
            QPolygonF poly;
            for (const auto& p : points)
                if (p)
                    poly << *p;
            painter.setPen(QPen(style.line.darker(150), 1));
            painter.setBrush(style.fill());
            painter.drawPolygon(poly);
            continue;
        }
        painter.setPen(style.pen());
        painter.setBrush(Qt::NoBrush);
        // A closed chart takes one step more, where i % n returns to point 0: with 4 points the
        // lines are 0-1, 1-2, 2-3 and 3-0. With no points the loop does not run, so the modulo
        // never divides by zero. A point without a position breaks the line on both of its sides.
        for (int i = 1; i < n + (closed ? 1 : 0); ++i) {
            const auto& a = points[static_cast<std::size_t>(i - 1)];
            const auto& b = points[static_cast<std::size_t>(i % n)];
            if (a && b && style.hasLine())
                painter.drawLine(*a, *b);
        }
        // Markers follow once all lines of the set are drawn, so that no line crosses over them.
        if (style.hasPoint())
            for (const auto& p : points)
                if (p)
                    MarkerStamp::drawShape(painter, style.shape, *p, style.pointSize, style.point);
    }
}

} // namespace

void paintRadial(QPainter& painter, const ChartGeometry& g) {
    if (g.family == Family::Pie) {
        paintPies(painter, g);
        return;
    }
    // The grid is painted even without data; its spoke labels check for that themselves.
    paintRadialGrid(painter, g);
    if (g.data != nullptr)
        paintRadialSeries(painter, g);
}

} // namespace xrt
