/*
 * Draws point markers, either directly onto a painter or by way of a small prepared image.
 * drawShape() builds a path around the given centre and paints it. The MarkerStamp constructor
 * runs it once on a transparent image with the marker in the middle, and draw() then only copies
 * that image, shifted so that its middle falls on the point.
 */
#include "platform/chart/chartpainter.h"

#include "platform/chart/chartproperties2d.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace xrt {

// Changes the painter's pen and brush and does not restore them, except for PointNone, which
// returns before touching either. Callers set their own again before they draw on.
void MarkerStamp::drawShape(QPainter& painter, int shape, QPointF at, double size,
                            const QColor& color) {
    using namespace xrt2d;
    const double r = size / 2;
    QPainterPath path;
    bool filled = true;
    // Corners are given in units of the half size with y pointing down: at size 10 the upward
    // triangle has its tip 5.75 above the centre.
    auto polygon = [&](std::initializer_list<QPointF> points) {
        QPolygonF poly;
        for (const QPointF& p : points)
            poly << at + p * r;
        poly << poly.front();
        path.addPolygon(poly);
    };
    switch (shape) {
    case PointNone:
        return;
    case PointBox:
    case PointOpenBox:
        path.addRect(QRectF(at.x() - r, at.y() - r, size, size));
        filled = shape == PointBox;
        break;
    case PointTriangle:
    case PointOpenTriangle:
        polygon({{0, -1.15}, {1, 0.7}, {-1, 0.7}});
        filled = shape == PointTriangle;
        break;
    case PointTriangleDown:
    case PointOpenTriangleDown:
        polygon({{0, 1.15}, {1, -0.7}, {-1, -0.7}});
        filled = shape == PointTriangleDown;
        break;
    case PointDiamond:
    case PointOpenDiamond:
        polygon({{0, -1.25}, {1.25, 0}, {0, 1.25}, {-1.25, 0}});
        filled = shape == PointDiamond;
        break;
    case PointStar:
        // Three strokes through the centre, at 90, 150 and 210 degrees, make the six arms.
        for (int k = 0; k < 3; ++k) {
            const double a = k * M_PI / 3 + M_PI / 2;
            path.moveTo(at + QPointF(std::cos(a), std::sin(a)) * r);
            path.lineTo(at - QPointF(std::cos(a), std::sin(a)) * r);
        }
        filled = false;
        break;
    case PointCross:
        path.moveTo(at + QPointF(-r, -r));
        path.lineTo(at + QPointF(r, r));
        path.moveTo(at + QPointF(-r, r));
        path.lineTo(at + QPointF(r, -r));
        filled = false;
        break;
    case PointPlus:
        path.moveTo(at + QPointF(-r, 0));
        path.lineTo(at + QPointF(r, 0));
        path.moveTo(at + QPointF(0, -r));
        path.lineTo(at + QPointF(0, r));
        filled = false;
        break;
    case PointHorizontalBar:
        path.addRect(QRectF(at.x() - r, at.y() - r / 3, size, size / 3));
        break;
    case PointVerticalBar:
        path.addRect(QRectF(at.x() - r / 3, at.y() - r, size / 3, size));
        break;
    case PointCircle:
        path.addEllipse(at, r, r);
        filled = false;
        break;
    default: // PointDot and shapes the chart does not know
        path.addEllipse(at, r, r);
        break;
    }
    // Open shapes and strokes have no filling to carry the colour, so their line is wider.
    painter.setPen(QPen(color, filled ? 0.8 : 1.4));
    painter.setBrush(filled ? QBrush(color) : Qt::NoBrush);
    painter.drawPath(path);
}

MarkerStamp::MarkerStamp(int shape, int size, const QColor& color, double deviceScale) {
    // The margin of 2 leaves room for the outline and for corners beyond the half size: at size 8
    // a diamond reaches 5 of the 6 available.
    half_ = size / 2.0 + 2;
    // Counted in device pixels and rounded up: size 8 at a scale of 1.5 gives 2 * 6 * 1.5 = 18.
    const int side = static_cast<int>(std::ceil(2 * half_ * deviceScale));
    image_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(deviceScale);
    // A new QImage has undefined pixels, which would show around the marker.
    image_.fill(Qt::transparent);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    drawShape(p, shape, QPointF(half_, half_), size, color);
}

void MarkerStamp::draw(QPainter& painter, QPointF at) const {
    painter.drawImage(QPointF(at.x() - half_, at.y() - half_), image_);
}

} // namespace xrt
