/*
 * Paints the background, grid lines, axes, tick labels and axis titles of a 2-D chart from a
 * ChartGeometry that already holds the plot rectangle, scales and label positions. paintDataArea
 * draws the walls and the grid, and paintAxes draws the lines, ticks and text along the left and
 * bottom edges. Both turn values into pixels through AxisScale::fraction, measured from the left
 * for x and from the bottom for y. The painter's pen and other settings stay changed afterwards.
 */
#include "platform/chart/chartpainter.h"

#include "platform/chart/chart2d.h"
#include "platform/chart/chartproperties2d.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace xrt {

namespace {

constexpr double tickLength = 5;

// Values at which grid lines of one axis are drawn, or none when its grid is off.
std::vector<double> gridValues(const PropertyStore& props, const AxisScale& axis, int shownId,
                               int autoId, int spacingId) {
    std::vector<double> out;
    if (props.integer(shownId, 0) == 0)
        return out;
    const double spacing = props.real(spacingId, 0);
    // Tick values also stand in for a spacing of zero or less, and for a logarithmic axis, where
    // equal steps in value would crowd together at the upper end.
    if (props.integer(autoId, 1) != 0 || spacing <= 0 || axis.logarithmic()) {
        for (const auto& t : axis.ticks())
            out.push_back(t.value);
        return out;
    }
    const double range = axis.max() - axis.min();
    // More than 2000 intervals gives no grid instead of a solid block of lines: a range of 100
    // with spacing 0.01 would need 10000.
    if (range / spacing > 2000)
        return out;
    // Lines sit on multiples of the spacing, not at offsets from the lower bound: with bounds 3 to
    // 9 and spacing 2, ceil(1.5) * 2 gives 4, then 6 and 8. The 1e-9 terms keep a multiple that
    // rounding has pushed just past a bound.
    for (double v = std::ceil(axis.min() / spacing - 1e-9) * spacing;
         v <= axis.max() + 1e-9 * range; v += spacing)
        out.push_back(v);
    return out;
}

} // namespace

void paintDataArea(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    const auto& props = g.chart.props;
    const QColor background = colorProperty(props, DataAreaBackground, Qt::white);
    const QColor foreground = colorProperty(props, DataAreaForeground, Qt::black);
    const QColor gridColor = blend(foreground, background, 0.3);
    const QRectF f = g.front;
    const QPointF d = g.depth;
    const QRectF back = f.translated(d);

    if (g.hasDepth()) {
        // Back wall, floor and the side wall nearest the viewer's left.
        const double side = d.x() >= 0 ? f.left() : f.right();
        const QPolygonF floor(
            {f.bottomLeft(), f.bottomRight(), f.bottomRight() + d, f.bottomLeft() + d});
        const QPolygonF wall({QPointF(side, f.top()), QPointF(side, f.bottom()),
                              QPointF(side, f.bottom()) + d, QPointF(side, f.top()) + d});
        // The walls come before the grid so that its lines stay visible on them. Floor and side
        // wall get darker shades than the back wall to set the planes apart.
        painter.setPen(QPen(foreground, 1));
        painter.setBrush(background);
        painter.drawRect(back);
        painter.setBrush(background.darker(112));
        painter.drawPolygon(floor);
        painter.setBrush(background.darker(106));
        painter.drawPolygon(wall);
    } else {
        painter.fillRect(f, background);
    }

    painter.setPen(QPen(gridColor, 1));
    painter.setBrush(Qt::NoBrush);
    for (double v : gridValues(props, g.xAxis, XGridShown, XGridAuto, XGridSpacing)) {
        const double fx = g.xAxis.fraction(v);
        // The negated test also drops NaN, which fraction gives for zero or less on a logarithmic
        // axis. The small margin keeps lines that lie on the bounds.
        if (!(fx >= -1e-9 && fx <= 1 + 1e-9))
            continue;
        const double x = f.left() + fx * f.width();
        // The rectangle `back` already contains the vertical part of the depth, so d.x() is the
        // one shift still to add.
        painter.drawLine(QPointF(x, back.top()) + QPointF(d.x(), 0),
                         QPointF(x, back.bottom()) + QPointF(d.x(), 0));
        if (g.hasDepth())
            painter.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom()) + d);
    }
    for (double v : gridValues(props, g.yAxis, YGridShown, YGridAuto, YGridSpacing)) {
        const double fy = g.yAxis.fraction(v);
        if (!(fy >= -1e-9 && fy <= 1 + 1e-9))
            continue;
        const double y = f.bottom() - fy * f.height();
        painter.drawLine(QPointF(back.left(), y + d.y()), QPointF(back.right(), y + d.y()));
        if (g.hasDepth()) {
            // Must pick the same side as the wall painted above, or these lines would run where no
            // wall is.
            const double side = d.x() >= 0 ? f.left() : f.right();
            painter.drawLine(QPointF(side, y), QPointF(side, y) + d);
        }
    }
    // Comes after the grid so that the frame covers the ends of its lines. The brush is still
    // empty here, so the rectangle does not fill over them.
    if (!g.hasDepth()) {
        painter.setPen(QPen(foreground, 1));
        painter.drawRect(f);
    }
}

void paintAxes(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    const auto& props = g.chart.props;
    const QColor color =
        colorProperty(props, GraphForeground, colorProperty(props, Foreground, Qt::black));
    const QRectF f = g.front;
    painter.setPen(QPen(color, 1));
    painter.drawLine(f.bottomLeft(), f.bottomRight());
    painter.drawLine(f.bottomLeft(), f.topLeft());
    painter.setFont(g.axisFont);
    const QFontMetricsF metrics(g.axisFont);
    const double lh = metrics.height();

    // minorTicks gives values strictly inside the bounds, and none for a linear axis, so no range
    // check is needed here.
    for (double v : g.xAxis.minorTicks()) {
        const double x = f.left() + g.xAxis.fraction(v) * f.width();
        painter.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + 3));
    }
    for (double v : g.yAxis.minorTicks()) {
        const double y = f.bottom() - g.yAxis.fraction(v) * f.height();
        painter.drawLine(QPointF(f.left() - 3, y), QPointF(f.left(), y));
    }
    // Tracks the bottom of the lowest label, so that the x title clears labels of any height or
    // angle. The start value places the title when there are no labels.
    double lowest = f.bottom() + tickLength + 3;
    for (const auto& a : g.xAnnotations) {
        painter.drawLine(QPointF(a.position, f.bottom()),
                         QPointF(a.position, f.bottom() + tickLength));
        const QString text = QString::fromStdString(a.text);
        const double w = metrics.horizontalAdvance(text);
        if (g.xAnnotationAngle == 0) {
            painter.drawText(QRectF(a.position - w / 2 - 1, f.bottom() + tickLength + 3, w + 2, lh),
                             Qt::AlignCenter, text);
            lowest = std::max(lowest, f.bottom() + tickLength + 3 + lh);
        } else {
            // Turned labels end at their tick, reading upwards to the right.
            painter.save();
            // The origin moves to the tick before the turn, so the text box, which ends at x = 0,
            // swings about its own end. Without save and restore the turn would carry over to the
            // next label.
            painter.translate(a.position, f.bottom() + tickLength + 3);
            painter.rotate(-g.xAnnotationAngle);
            painter.drawText(QRectF(-w - 2, -lh / 2, w + 2, lh), Qt::AlignRight | Qt::AlignVCenter,
                             text);
            painter.restore();
            // A turned label reaches down by the sine of its width plus the cosine of half its
            // line height: for 30 degrees, w = 40 and lh = 12 that is 20 + 5.2 pixels.
            const double angle = g.xAnnotationAngle * M_PI / 180;
            lowest = std::max(lowest, f.bottom() + tickLength + 3 + std::fabs(std::sin(angle)) * w +
                                          std::fabs(std::cos(angle)) * lh / 2);
        }
    }
    // Moves left with the widest y label, so that the y title stays clear of them all.
    double leftmost = f.left() - tickLength - 4;
    for (const auto& a : g.yAnnotations) {
        painter.drawLine(QPointF(f.left() - tickLength, a.position), QPointF(f.left(), a.position));
        const QString text = QString::fromStdString(a.text);
        const double w = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(f.left() - tickLength - 4 - w - 2, a.position - lh / 2, w + 2, lh),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        leftmost = std::min(leftmost, f.left() - tickLength - 4 - w);
    }
    painter.setFont(g.titleFont);
    const double th = QFontMetricsF(g.titleFont).height();
    if (!g.xTitle.empty())
        painter.drawText(QRectF(f.left() - 200, lowest + 3, f.width() + 400, th), Qt::AlignCenter,
                         QString::fromStdString(g.xTitle));
    if (!g.yTitle.empty()) {
        painter.save();
        // The turned title is centred on this origin, so th / 2 keeps its near side 4 pixels from
        // the labels.
        painter.translate(leftmost - 4 - th / 2, f.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-f.height(), -th / 2, 2 * f.height(), th), Qt::AlignCenter,
                         QString::fromStdString(g.yTitle));
        painter.restore();
    }
}

} // namespace xrt
