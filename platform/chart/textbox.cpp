/*
 * Reads a text box's look from a property store and draws the box with its frame, background and
 * lines. A box with a point is placed beside it and joined to it by a line; otherwise its given
 * corner is used. Either way it is then moved inside the chart.
 */
#include "platform/chart/textbox.h"

#include "platform/chart/chartstyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace xrt {

TextBox readTextBox(const PropertyStore& props, int stringsId, int fontId, int foregroundId,
                    int backgroundId, int borderId) {
    TextBox box;
    box.lines = props.lines(stringsId);
    box.font = fontProperty(props, fontId, defaultFont(9));
    box.foreground = colorProperty(props, foregroundId, Qt::black);
    box.background = colorProperty(props, backgroundId, QColor(255, 255, 128));
    box.border = props.integer(borderId, 1) != 0;
    return box;
}

void paintTextBox(QPainter& painter, const TextBox& text, QSizeF size) {
    using namespace xrt2d;
    const QFontMetricsF metrics(text.font);
    double w = 0;
    for (const auto& line : text.lines)
        w = std::max(w, metrics.horizontalAdvance(QString::fromStdString(line)));
    // Leaves 4 pixels at each side and 2 above and below, and is at least one line high: two lines
    // of height 12 give 28.
    const QSizeF box(
        w + 8,
        metrics.height() * static_cast<double>(std::max<std::size_t>(text.lines.size(), 1)) + 4);
    QPointF topLeft = text.topLeft;
    if (text.point) {
        // Unit direction from the point to the box for each anchor.
        static const QPointF directions[] = {{1, -1}, {0, -1}, {1, -1}, {1, 0},  {1, 1},
                                             {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
        // An anchor outside 0 to 8 falls back to entry 2, up and to the right.
        const QPointF d = directions[text.anchor >= 0 && text.anchor <= 8 ? text.anchor : 2];
        const QPointF corner = *text.point + d * text.offset;
        // The box extends away from the point, or is centred on an axis whose direction is 0.
        // Point (100, 50), offset 10, direction (1, 0) and a 40 by 20 box give the corner (110,
        // 40).
        topLeft = QPointF(d.x() > 0   ? corner.x()
                          : d.x() < 0 ? corner.x() - box.width()
                                      : corner.x() - box.width() / 2,
                          d.y() > 0   ? corner.y()
                          : d.y() < 0 ? corner.y() - box.height()
                                      : corner.y() - box.height() / 2);
    }
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires; a box
    // larger than the chart starts at 0.
    topLeft.setX(std::clamp(topLeft.x(), 0.0, std::max(0.0, size.width() - box.width() - 1)));
    topLeft.setY(std::clamp(topLeft.y(), 0.0, std::max(0.0, size.height() - box.height() - 1)));
    const QRectF rect(topLeft, box);
    if (text.point) {
        painter.setPen(QPen(text.foreground, 1));
        // Clamping the point to the rectangle finds the nearest spot on the box.
        const QPointF nearest(std::clamp(text.point->x(), rect.left(), rect.right()),
                              std::clamp(text.point->y(), rect.top(), rect.bottom()));
        painter.drawLine(*text.point, nearest);
    }
    painter.setPen(text.border ? QPen(text.foreground, 1) : QPen(Qt::NoPen));
    painter.setBrush(text.background);
    painter.drawRect(rect);
    painter.setPen(text.foreground);
    painter.setFont(text.font);
    double y = rect.top() + 2;
    for (const auto& line : text.lines) {
        painter.drawText(QRectF(rect.left() + 4, y, w + 1, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(line));
        y += metrics.height();
    }
}

} // namespace xrt
