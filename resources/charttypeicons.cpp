/*
 * Paints a miniature chart for a bitmap id on a 24 by 18 pixmap. DrawChartTypeIcon checks the id,
 * lays down a framed white card and hands the painter to drawChart, which picks the drawing by id.
 * Related kinds share one helper and differ by its flags. The helpers work on the same painter and
 * don't restore its pen or brush, so each has to set what it needs or rely on the empty brush left
 * after the card is drawn. Coordinates are pixels with y growing downwards, so a smaller y stands
 * higher in the picture.
 */
#include "resources/charttypeicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace qv::res {

namespace {

// The shapes below use fixed coordinates made for this size, so another width or height would
// change the card but not scale the charts.
constexpr int width = 24, height = 18;
const QColor paper(0xff, 0xff, 0xff), edge(0x7f, 0x8f, 0x9f), axis(0x5f, 0x5f, 0x5f),
    first(0x2f, 0x5f, 0xbf), second(0xcf, 0x3f, 0x2f), third(0x3f, 0x9f, 0x4f),
    fourth(0xdf, 0xaf, 0x2f);

// The corners of a polygon around (cx, cy) at equal angles, the first straight up; each
// at its own radius.
QPolygonF star(double cx, double cy, const std::initializer_list<double>& radii) {
    QPolygonF polygon;
    const double step = 2 * std::numbers::pi / static_cast<double>(radii.size());
    // With y growing downwards, -pi/2 points up and growing angles run clockwise. Five radii give
    // steps of 72 degrees; a first radius of 7.5 around (12, 9.5) puts the first corner at (12,
    // 2).
    double angle = -std::numbers::pi / 2;
    for (double radius : radii) {
        polygon << QPointF(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        angle += step;
    }
    return polygon;
}

// The x-y charts: a pair of axes along the left and lower edges.
void drawAxes(QPainter& p) {
    // The axis pen stays set on return, so callers choose their own pen before they draw lines.
    // The half-pixel positions centre the one-pixel lines on whole pixels.
    p.setPen(QPen(axis, 1));
    p.drawLine(QPointF(3.5, 2), QPointF(3.5, 15.5));
    p.drawLine(QPointF(3.5, 15.5), QPointF(22, 15.5));
}

void drawBars(QPainter& p, bool stacked) {
    drawAxes(p);
    // These are y positions, not heights: the bar with top 5 is 10 high, since all bars stand on y
    // = 15. When stacked, its second part covers y 2 to 5.
    const int tops[] = {9, 5, 11, 7};
    for (int i = 0; i < 4; ++i) {
        const QRectF bar(5.5 + 4.25 * i, tops[i], 3, 15 - tops[i]);
        p.fillRect(bar, first);
        if (stacked)
            p.fillRect(QRectF(bar.left(), tops[i] - 3, 3, 3), second);
    }
}

// With both flags false only the vertical high-to-low lines appear, and candle wins over ticks if
// both are set.
void drawHiLo(QPainter& p, bool ticks, bool candle) {
    drawAxes(p);
    const int highs[] = {4, 6, 3, 5}, lows[] = {13, 14, 11, 13};
    p.setPen(QPen(first, 1));
    for (int i = 0; i < 4; ++i) {
        const double x = 7.5 + 4.25 * i;
        p.drawLine(QPointF(x, highs[i]), QPointF(x, lows[i]));
        // Open lies 2 below the high and close 2 above the low; the first line, from 4 to 13, gets
        // 6 and 11.
        const double open = highs[i] + 2, close = lows[i] - 2;
        if (candle) {
            const QRectF body(x - 1.5, i % 2 ? close : open, 3, std::fabs(close - open) * 0.5 + 2);
            // The fill comes after the vertical line so that it hides the line inside the body,
            // leaving the even candles hollow. drawRect then adds only an outline, because the
            // brush is still the empty one set in DrawChartTypeIcon; a solid brush would paint
            // over this fill.
            p.fillRect(body, i % 2 ? first : paper);
            p.drawRect(body);
        } else if (ticks) {
            // The open tick points left of the line and the close tick right.
            p.drawLine(QPointF(x - 2, open), QPointF(x, open));
            p.drawLine(QPointF(x, close), QPointF(x + 2, close));
        }
    }
}

void drawRadar(QPainter& p, bool filled) {
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    // Frame and data polygon have the same centre and five corners each, so every data corner
    // falls on a spoke.
    const QPolygonF frame = star(12, 9.5, {7.5, 7.5, 7.5, 7.5, 7.5});
    p.drawPolygon(frame);
    for (const QPointF& corner : frame)
        p.drawLine(QPointF(12, 9.5), corner);
    p.setPen(QPen(first, 1.2));
    // Alpha 150 of 255 lets the frame and spokes show through the fill. Without filled, the empty
    // brush set above leaves just the outline.
    if (filled)
        p.setBrush(QColor(first.red(), first.green(), first.blue(), 150));
    p.drawPolygon(star(12, 9.5, {6, 3.5, 5.5, 2.5, 4.5}));
}

void drawSurface(QPainter& p) {
    // A gently curved sheet of 4 by 4 cells seen from above at an angle.
    auto at = [](double u, double v) {
        // The lift is half a sine wave along u, zero at u = 0 and u = 4, and it changes sign as v
        // grows. For u = 2, v = 0 it is 3, giving the point (9, 11); the far corner u = v = 4
        // lands near (23.2, 7.2), still inside the pixmap.
        const double lift = 3 * std::sin(u * std::numbers::pi / 4) * std::cos(v * 0.6);
        return QPointF(2 + 3.5 * u + 1.8 * v, 14 - 1.7 * v - lift);
    };
    for (int v = 0; v < 4; ++v)
        for (int u = 0; u < 4; ++u) {
            // Corners reach u + 1 and v + 1, so 4 by 4 cells use 5 by 5 points, and neighbours
            // share their edges exactly.
            const QPolygonF cell({at(u, v), at(u + 1, v), at(u + 1, v + 1), at(u, v + 1)});
            p.setBrush((u + v) % 2 ? third : third.lighter(130));
            p.setPen(QPen(third.darker(160), 0.6));
            p.drawPolygon(cell);
        }
}

void drawBars3D(QPainter& p) {
    const int heights[] = {6, 10, 4};
    for (int i = 0; i < 3; ++i) {
        // Fronts start at x 3, 9.5 and 16. Each is 4 wide plus 2 for the slanted side, so the last
        // one ends at 22. The middle bar, 10 high, has its front top at y 6 and its roof edge at y
        // 4.
        const double x = 3 + 6.5 * i, bottom = 16, top = bottom - heights[i];
        const QRectF front(x, top, 4, heights[i]);
        p.setPen(QPen(first.darker(160), 0.6));
        p.setBrush(first.lighter(140));
        p.drawPolygon(QPolygonF({front.topLeft(), front.topLeft() + QPointF(2, -2),
                                 front.topRight() + QPointF(2, -2), front.topRight()}));
        p.setBrush(first.darker(130));
        p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + QPointF(2, -2),
                                 front.bottomRight() + QPointF(2, -2), front.bottomRight()}));
        p.setBrush(first);
        p.drawRect(front);
    }
}

void drawChart(QPainter& p, int id) {
    switch (id) {
    case LineIcon:
    case PlotIcon: {
        drawAxes(p);
        const QPolygonF line({{5, 12}, {9, 6}, {13, 10}, {17, 4}, {21, 8}});
        p.setPen(QPen(first, 1.3));
        p.drawPolyline(line);
        // The plot is the line chart with 3 by 3 markers centred on its points, painted last so
        // that they cover the line.
        if (id == PlotIcon) {
            p.setPen(Qt::NoPen);
            p.setBrush(second);
            for (const QPointF& point : line)
                p.drawRect(QRectF(point - QPointF(1.5, 1.5), QSizeF(3, 3)));
        }
        break;
    }
    case AreaIcon: {
        drawAxes(p);
        p.setPen(QPen(first.darker(140), 1));
        p.setBrush(first.lighter(120));
        // The first and last points lie on y = 15, so the closing edge runs flat just above the
        // axis.
        p.drawPolygon(QPolygonF({{4, 15}, {4, 11}, {9, 6}, {14, 9}, {18, 4}, {22, 7}, {22, 15}}));
        break;
    }
    case BarIcon:
    case StackingBarIcon:
        drawBars(p, id == StackingBarIcon);
        break;
    case ScatterIcon: {
        drawAxes(p);
        p.setPen(Qt::NoPen);
        const QPointF dots[] = {{6, 12}, {8, 9},  {10, 11}, {12, 7}, {14, 9},
                                {15, 5}, {17, 7}, {19, 4},  {20, 8}};
        int i = 0;
        for (const QPointF& dot : dots) {
            // The count is tested before it grows, so the first dot takes the second colour and
            // the two then alternate.
            p.setBrush(i++ % 2 ? first : second);
            p.drawEllipse(dot, 1.3, 1.3);
        }
        break;
    }
    case HiLoIcon:
    case HiLoOpenCloseIcon:
    case CandleIcon:
        drawHiLo(p, id == HiLoOpenCloseIcon, id == CandleIcon);
        break;
    case PolarIcon: {
        p.setPen(QPen(edge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 9.5), 7.5, 7.5);
        p.drawEllipse(QPointF(12, 9.5), 4, 4);
        p.drawLine(QPointF(4, 9.5), QPointF(20, 9.5));
        p.drawLine(QPointF(12, 2), QPointF(12, 17));
        QPainterPath spiral;
        for (int step = 0; step <= 24; ++step) {
            // 24 steps of 22.5 degrees make one and a half turns, and the radius ends at 7.2, just
            // inside the outer circle of 7.5. Subtracting the sine below turns the spiral
            // anticlockwise on screen.
            const double angle = step * std::numbers::pi / 8, radius = 0.3 * step;
            const QPointF point(12 + radius * std::cos(angle), 9.5 - radius * std::sin(angle));
            step == 0 ? spiral.moveTo(point) : spiral.lineTo(point);
        }
        p.setPen(QPen(first, 1.2));
        p.drawPath(spiral);
        break;
    }
    case RadarIcon:
    case RadarFilledIcon:
        drawRadar(p, id == RadarFilledIcon);
        break;
    case PieIcon: {
        const QRectF disc(4.5, 1.5, 15, 15);
        const QColor slices[] = {first, second, third, fourth};
        // The spans are degrees and must add up to 360 (130 + 90 + 80 + 60) to close the disc.
        // drawPie counts in sixteenths of a degree, hence the factor 16, and runs anticlockwise
        // from 90, the top.
        const int spans[] = {130, 90, 80, 60};
        int start = 90;
        p.setPen(QPen(paper, 0.8));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(slices[i]);
            p.drawPie(disc, start * 16, spans[i] * 16);
            start += spans[i];
        }
        break;
    }
    case SurfaceIcon:
        drawSurface(p);
        break;
    case Bar3DIcon:
        drawBars3D(p);
        break;
    default:
        break;
    }
}

} // namespace

QPixmap DrawChartTypeIcon(int id) {
    // The test relies on LineIcon and Bar3DIcon being the lowest and highest ids. An id added
    // between them without a case in drawChart would yield the empty card.
    if (id < LineIcon || id > Bar3DIcon)
        return {};
    QPixmap pixmap(width, height);
    // A new pixmap's content is undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(paper);
    painter.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    // The card's white brush must not reach the charts: the candle outlines rely on finding no
    // brush here.
    painter.setBrush(Qt::NoBrush);
    drawChart(painter, id);
    return pixmap;
}

} // namespace qv::res
