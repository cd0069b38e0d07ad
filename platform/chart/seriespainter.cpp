/*
 * Draws the data of a chart that has x and y axes: lines or ribbons, filled areas, bars, high-low
 * and candle figures, and point markers. paintCartesianSeries clips to the data area and picks one
 * painter by chart family, while paintCartesianMarkers is a separate pass for plots that sets no
 * clip of its own. The painters get pixel positions from ChartGeometry, which yields no point for
 * a value it cannot place, and look up the style by set number. Their loops report work through
 * g.stopAfter and end early when it answers true.
 */
#include "platform/chart/chartpainter.h"

#include "platform/chart/chart2d.h"
#include "platform/chart/chartdata.h"
#include "platform/chart/chartproperties2d.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace xrt {

namespace {

// Runs of drawable points of one set: a hole ends a run.
std::vector<QPolygonF> runsOf(const ChartGeometry& g, int set) {
    // Starting with one empty run keeps back() valid from the first point on.
    std::vector<QPolygonF> runs(1);
    const int n = g.pointCount(set);
    runs.back().reserve(n);
    for (int i = 0; i < n; ++i) {
        const auto p = g.map(g.x(set, i), g.y(set, i));
        // Only a run that has points is closed, so several holes in a row make one break: A, B,
        // hole, hole, C gives {A, B} and {C}.
        if (p)
            runs.back() << *p;
        else if (!runs.back().isEmpty())
            runs.emplace_back();
    }
    // A set without drawable points, or one ending in a hole, leaves an empty last run. Dropping
    // it means each returned run has a point, which paintArea needs for front() and back().
    if (runs.back().isEmpty())
        runs.pop_back();
    return runs;
}

// A line through many points per pixel column looks the same drawn through only the
// first, lowest, highest and last point of each column; long runs of rising x are cut
// down so before they are stroked.
QPolygonF thinned(const QPolygonF& run, double deviceScale) {
    if (run.size() < 4000)
        return run;
    // Grouping by column needs x that does not fall. A run that turns back anywhere is returned
    // whole; equal x values are fine.
    for (int i = 1; i < run.size(); ++i)
        if (run[i].x() < run[i - 1].x())
            return run;
    QPolygonF out;
    out.reserve(4000);
    int i = 0;
    while (i < run.size()) {
        // Columns are counted in device pixels: at scale 2, x 10.3 is in column 20 and x 10.6 in
        // column 21.
        const double column = std::floor(run[i].x() * deviceScale);
        int first = i, low = i, high = i, last = i;
        while (i < run.size() && std::floor(run[i].x() * deviceScale) == column) {
            if (run[i].y() < run[low].y())
                low = i;
            if (run[i].y() > run[high].y())
                high = i;
            last = i++;
        }
        // Sorting low and high keeps the points in their original order and puts equal indexes
        // side by side, so comparing with the previous one drops repeats. With first 5, low 8,
        // high 5 and last 9 the list is 5, 5, 8, 9, and points 5, 8 and 9 are kept.
        int keep[4] = {first, std::min(low, high), std::max(low, high), last};
        for (int k = 0; k < 4; ++k)
            if (k == 0 || keep[k] != keep[k - 1])
                out << run[keep[k]];
    }
    return out;
}

// Draws one set's markers at positions rounded to whole device pixels. Raster painters get the
// prepared stamp; other paint engines get each shape drawn anew.
void paintMarkers(QPainter& painter, const ChartGeometry& g, int set, const SeriesStyle& style) {
    if (!style.hasPoint())
        return;
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const bool stamp =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    const MarkerStamp marker(style.shape, style.pointSize, style.point, scale);
    // Markers on the same device pixel draw the same picture: each is drawn once.
    const int w = static_cast<int>(std::ceil(g.size.width() * scale)) + 1;
    // The extra row and column hold points that land on the far edge: a width of 100 at scale 1
    // has positions 0 to 100, which is 101 columns.
    const int h = static_cast<int>(std::ceil(g.size.height() * scale)) + 1;
    // The map has a flag for each device pixel of the chart, so it is made only for sets of more
    // than 2000 points and stays empty otherwise.
    const bool dedupe = g.pointCount(set) > 2000 && w > 0 && h > 0;
    std::vector<bool> seen(dedupe ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0);
    for (int i = 0; i < g.pointCount(set) && !g.stopAfter(1); ++i) {
        const auto p = g.map(g.x(set, i), g.y(set, i));
        // The test is on the marker's centre, with one pixel to spare for points on the edge. A
        // marker centred inside is not cut here, even where its shape reaches over the edge.
        if (!p || !g.dataArea.adjusted(-1, -1, 1, 1).contains(*p))
            continue;
        // Rounds to the device pixel grid and back to logical units: 10.3 at scale 2 becomes 20.6,
        // then 21, then 10.5.
        const QPointF at(std::round(p->x() * scale) / scale, std::round(p->y() * scale) / scale);
        if (dedupe) {
            // Row times row width plus column: with w 101 at scale 1, the position (5, 2) has
            // index 2 * 101 + 5 = 207.
            const auto index = static_cast<std::size_t>(std::lround(at.y() * scale)) *
                                   static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(std::lround(at.x() * scale));
            if (index >= seen.size() || seen[index])
                continue;
            seen[index] = true;
        }
        if (stamp)
            marker.draw(painter, at);
        else // vector output (printing) gets true shapes
            MarkerStamp::drawShape(painter, style.shape, at, style.pointSize, style.point);
    }
}

// Sets are drawn in order, so a later line covers an earlier one. Within a set, all ribbons come
// before the front line that gives them their edge.
void paintLines(QPainter& painter, const ChartGeometry& g) {
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (int set = 0; set < g.setCount(); ++set) {
        const SeriesStyle style = seriesStyle(g.chart.props, set);
        if (style.hasLine()) {
            const auto runs = runsOf(g, set);
            if (g.hasDepth()) { // ribbons reaching back to the wall
                // Many small quads: without antialiasing and on columns three pixels wide
                // they fill fast, and the front line drawn over them gives the exact edge.
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.setPen(Qt::NoPen);
                painter.setBrush(style.line.lighter(150));
                for (const auto& run : runs) {
                    // A third of the scale makes the wider columns: at scale 1, x 10 and x 11 both
                    // fall in column 3.
                    const QPolygonF line = thinned(run, scale / 3);
                    for (int i = 1; i < line.size() && !g.stopAfter(1); ++i) {
                        // Two neighbouring points and the same two moved by the depth make a
                        // parallelogram, which meets drawConvexPolygon's demand for a convex
                        // shape.
                        const QPointF quad[4] = {line[i - 1], line[i], line[i] + g.depth,
                                                 line[i - 1] + g.depth};
                        painter.drawConvexPolygon(quad, 4);
                    }
                }
                // Brings antialiasing back before the front line is stroked.
                painter.restore();
            }
            painter.setPen(style.pen());
            painter.setBrush(Qt::NoBrush);
            for (const auto& run : runs) {
                // In slices that share their end points, so the line has no gaps.
                const QPolygonF line = thinned(run, scale);
                const int slice = ChartGeometry::pointsPerSlice;
                // Each step moves on by slice, but slice + 1 points are drawn. If slice were 3, a
                // line of 8 points would be drawn as 0 to 3, 3 to 6 and 6 to 7. A run of a single
                // point draws no line.
                for (int first = 0; first + 1 < line.size(); first += slice) {
                    const int count = std::min<int>(slice + 1, line.size() - first);
                    painter.drawPolyline(line.constData() + first, count);
                    if (g.stopAfter(count - 1))
                        break;
                }
            }
        }
        // Asked after each set, also one without a line, and with a count of 0 because the points
        // were already reported above.
        if (g.stopAfter(0))
            return;
    }
}

} // namespace

// Calls size once for each set and sorts the stored results, so a costly measure is not repeated
// in comparisons. Sizes 5, 9, 5 for sets 0, 1, 2 give the order 1, 2, 0; painted so, set 0 ends up
// on top.
std::vector<int> largestFirst(const ChartGeometry& g, const std::function<double(int)>& size) {
    std::vector<std::pair<double, int>> sizes;
    for (int set = 0; set < g.setCount(); ++set)
        sizes.push_back({size(set), set});
    // Larger first; of equal ones the first set last, so it is in front.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second > b.second);
    });
    std::vector<int> order;
    for (const auto& s : sizes)
        order.push_back(s.second);
    return order;
}

namespace {

// Fills each run down, or up, to a common base line, the largest set first so that smaller ones
// are not hidden behind it.
void paintArea(QPainter& painter, const ChartGeometry& g) {
    // Areas stand on zero, or on the axis end nearest to it: an axis from 10 to 50 gives 10, one
    // from -20 to -5 gives -5. A logarithmic axis has no zero, so its minimum serves.
    const double baseValue =
        g.yAxis.logarithmic() ? g.yAxis.min() : std::clamp(0.0, g.yAxis.min(), g.yAxis.max());
    // Pixel y grows downwards, so the fraction is taken off the bottom: bottom 300, height 200 and
    // fraction 0.25 give 250.
    const double base = g.front.bottom() - g.yAxis.fraction(baseValue) * g.front.height();
    for (int set : largestFirst(g, [&](int s) {
             // Sums trapezoids between the run and the base. With base 100, the points (0, 60) and
             // (10, 80) add 10 * (200 - 80 - 60) / 2 = 300. Parts below the base count as
             // negative.
             double area = 0;
             for (const auto& run : runsOf(g, s))
                 for (int i = 1; i < run.size(); ++i)
                     area += (run[i].x() - run[i - 1].x()) *
                             (2 * base - run[i].y() - run[i - 1].y()) / 2;
             // The sign is dropped only at the end, so a set wholly below the base ranks like its
             // mirror image above it.
             return std::fabs(area);
         })) {
        const SeriesStyle style = seriesStyle(g.chart.props, set);
        for (const auto& run : runsOf(g, set)) {
            if (g.stopAfter(static_cast<int>(run.size())))
                return;
            QPolygonF area = run;
            // One corner on the base at each end turns the run into a closed shape.
            area.prepend(QPointF(run.front().x(), base));
            area.append(QPointF(run.back().x(), base));
            // The back copy goes first, so the front shape covers it where they overlap.
            if (g.hasDepth()) {
                painter.setPen(QPen(style.line.darker(140), 1));
                painter.setBrush(style.line.darker(125));
                painter.drawPolygon(area.translated(g.depth));
            }
            painter.setPen(style.hasLine() ? QPen(style.line.darker(150), 1) : QPen(Qt::NoPen));
            painter.setBrush(style.fill());
            painter.drawPolygon(area);
        }
    }
}

// Gathers the bars of all sets before drawing, because their depth order follows position and not
// set number.
void paintBars(QPainter& painter, const ChartGeometry& g) {
    struct Bar {
        QRectF rect;
        int set;
    };
    std::vector<Bar> bars;
    for (int set = 0; set < g.setCount(); ++set)
        for (int i = 0; i < g.pointCount(set); ++i)
            if (auto r = g.barRect(set, i))
                bars.push_back({*r, set});
    // Bars further right are nearer when the depth goes right: draw them later.
    std::stable_sort(bars.begin(), bars.end(), [&](const Bar& a, const Bar& b) {
        // The sort is stable, so bars with the same left edge keep the order of their sets.
        return g.depth.x() >= 0 ? a.rect.left() < b.rect.left() : a.rect.left() > b.rect.left();
    });
    for (const Bar& bar : bars) {
        if (g.stopAfter(1))
            return;
        const SeriesStyle style = seriesStyle(g.chart.props, bar.set);
        const QRectF& r = bar.rect;
        painter.setPen(QPen(style.line.darker(150), 1));
        // The top and side faces are drawn before the front rectangle. The side face is the one
        // towards the depth: right when d.x() is zero or more, else left.
        if (g.hasDepth()) {
            const QPointF d = g.depth;
            painter.setBrush(style.line.lighter(125));
            painter.drawPolygon(
                QPolygonF({r.topLeft(), r.topRight(), r.topRight() + d, r.topLeft() + d}));
            painter.setBrush(style.line.darker(130));
            const double side = d.x() >= 0 ? r.right() : r.left();
            painter.drawPolygon(
                QPolygonF({QPointF(side, r.top()), QPointF(side, r.bottom()),
                           QPointF(side, r.bottom()) + d, QPointF(side, r.top()) + d}));
        }
        painter.setBrush(style.fill());
        painter.drawRect(r);
    }
}

// HiLo, HiLo-open-close and candle charts: sets in groups of 2 or 4 (high, low, open,
// close); each group drawn in the style of its first set.
void paintHiLo(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    const int group = g.family == Family::HiLo ? 2 : 4;
    const auto& props = g.chart.props;
    const bool showOpen = props.integer(HiLoShowOpen, 1) != 0;
    const bool showClose = props.integer(HiLoShowClose, 1) != 0;
    const bool showHiLo = props.integer(HiLoShowHiLo, 1) != 0;
    // Length in pixels of 0.3 of the x spacing, at least 3. It is measured at the point itself, so
    // it also holds where the axis is not linear: a fraction difference of 0.02 on a width of 400
    // gives 8, one of 0.005 gives 2 and is raised to 3.
    const auto tickAt = [&](double xv) {
        const double f = g.xAxis.fraction(xv + g.xSpacing() * 0.3) - g.xAxis.fraction(xv);
        return std::max(3.0, std::fabs(f) * g.front.width());
    };
    // Only whole groups are drawn: of 6 sets in groups of 4, sets 4 and 5 are left out.
    for (int first = 0; first + group <= g.setCount(); first += group) {
        const SeriesStyle style = seriesStyle(props, first);
        QPen pen = style.pen();
        pen.setStyle(Qt::SolidLine);
        pen.setWidthF(std::max(1, style.width));
        for (int i = 0; i < g.pointCount(first) && !g.stopAfter(1); ++i) {
            // The sets of a group may differ in length. The loop runs over the high set, so a
            // shorter set answers with no value instead of being read past its end.
            auto value = [&](int k) -> std::optional<QPointF> {
                const int s = first + k;
                if (i >= g.pointCount(s))
                    return std::nullopt;
                return g.map(g.x(s, i), g.y(s, i));
            };
            const auto high = value(0), low = value(1);
            if (!high || !low)
                continue;
            // The figure stands at the x of its high point; the other values give only their y.
            const double x = high->x();
            const double tick = tickAt(g.x(first, i));
            painter.setPen(pen);
            if (g.family == Family::Candle) {
                const auto open = value(2), close = value(3);
                painter.drawLine(QPointF(x, high->y()), QPointF(x, low->y()));
                // Without open or close, a candle is just its vertical line.
                if (!open || !close)
                    continue;
                // Pixel y grows downwards, so a close at 150 below an open at 120 is a falling
                // point with height 30. The other way round the height is -30, which normalized()
                // turns into a proper rectangle. The body covers the part of the vertical line
                // behind it.
                const QRectF body(QPointF(x - tick, open->y()), QPointF(x + tick, close->y()));
                // A falling point (close below open) is filled, a rising one hollow.
                painter.setBrush(close->y() > open->y() ? QBrush(style.line) : QBrush(Qt::white));
                painter.drawRect(body.normalized());
                continue;
            }
            // The switch for the vertical line counts only for HiLoOpenClose; a HiLo chart has
            // nothing else to show.
            if (g.family == Family::HiLo || showHiLo)
                painter.drawLine(QPointF(x, high->y()), QPointF(x, low->y()));
            if (g.family == Family::HiLoOpenClose) {
                // The open tick points left and the close tick right, each left out alone when its
                // value is a hole.
                if (const auto open = value(2); open && showOpen)
                    painter.drawLine(QPointF(x - tick, open->y()), QPointF(x, open->y()));
                if (const auto close = value(3); close && showClose)
                    painter.drawLine(QPointF(x, close->y()), QPointF(x + tick, close->y()));
            }
        }
    }
}

} // namespace

void paintCartesianSeries(QPainter& painter, const ChartGeometry& g) {
    // Returning before save() keeps save and restore paired.
    if (g.data == nullptr)
        return;
    // Values beyond the axis bounds are cut at the data area.
    painter.save();
    // The extra pixel leaves room for strokes that run along the edge itself.
    painter.setClipRect(g.dataArea.adjusted(-1, -1, 1, 1));
    switch (g.family) {
    case Family::Plot:
        paintLines(painter, g);
        break;
    case Family::Area:
        paintArea(painter, g);
        break;
    case Family::Bar:
    case Family::StackingBar:
        paintBars(painter, g);
        break;
    case Family::HiLo:
    case Family::HiLoOpenClose:
    case Family::Candle:
        paintHiLo(painter, g);
        break;
    // Other families draw nothing here but still reach restore().
    default:
        break;
    }
    painter.restore();
}

void paintCartesianMarkers(QPainter& painter, const ChartGeometry& g) {
    if (g.data == nullptr || g.family != Family::Plot)
        return;
    for (int set = 0; set < g.setCount(); ++set)
        paintMarkers(painter, g, set, seriesStyle(g.chart.props, set));
}

} // namespace xrt
