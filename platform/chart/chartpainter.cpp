#include "chartpainter.h"

#include "chart2d.h"
#include "handletable.h"
#include "xrtprops2d.h"

#include <QFontMetricsF>
#include <QPainter>

namespace xrt {

namespace {

void paintTitleBox(QPainter& painter, const QRectF& box, const std::vector<std::string>& lines,
                   const QFont& font, const PropertyStore& props, int backgroundId,
                   int foregroundId) {
    if (box.isEmpty())
        return;
    if (props.has(backgroundId))
        painter.fillRect(box, colorFromRef(props.integer(backgroundId, 0)));
    painter.setPen(
        colorProperty(props, foregroundId, colorProperty(props, xrt2d::Foreground, Qt::black)));
    painter.setFont(font);
    const double h = QFontMetricsF(font).height();
    double y = box.top() + (box.height() - h * static_cast<double>(lines.size())) / 2;
    for (const auto& line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), h), Qt::AlignCenter,
                         QString::fromStdString(line));
        y += h;
    }
}

} // namespace

void paintChart(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    const auto& props = g.chart.props;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), g.size), colorProperty(props, Background, Qt::white));
    paintTitleBox(painter, g.header, g.headerLines, g.headerFont, props, HeaderBackground,
                  HeaderForeground);
    paintTitleBox(painter, g.footer, g.footerLines, g.footerFont, props, FooterBackground,
                  FooterForeground);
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
    paintLegend(painter, g);
    paintTextAreas(painter, g);
}

void paintLegend(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    if (g.legend.isEmpty())
        return;
    const auto& props = g.chart.props;
    const QColor text =
        colorProperty(props, LegendForeground, colorProperty(props, Foreground, Qt::black));
    painter.setPen(QPen(text, 1));
    painter.setBrush(colorProperty(props, LegendBackground, Qt::white));
    painter.drawRect(g.legend);
    painter.setFont(g.legendFont);
    const QFontMetricsF metrics(g.legendFont);
    const int rows = static_cast<int>((g.legend.height() - 6) / g.legendRowHeight + 0.5);
    const bool boxes = g.family == Family::Bar || g.family == Family::StackingBar ||
                       g.family == Family::Area || g.family == Family::Pie ||
                       g.family == Family::FilledRadar;
    for (std::size_t k = 0; k < g.legendEntries.size(); ++k) {
        const int column = static_cast<int>(k) / std::max(rows, 1);
        const int row = static_cast<int>(k) % std::max(rows, 1);
        if (column >= g.legendColumns)
            break;
        const auto& entry = g.legendEntries[k];
        const double left = g.legend.left() + 6 + column * g.legendColumnWidth;
        const double top = g.legend.top() + 3 + row * g.legendRowHeight;
        const QPointF mid(left + 13, top + g.legendRowHeight / 2);
        if (boxes) {
            painter.setPen(QPen(entry.style.line.darker(130), 1));
            painter.setBrush(entry.style.line);
            painter.drawRect(QRectF(mid.x() - 8, mid.y() - 5, 16, 10));
        } else {
            if (entry.style.hasLine()) {
                painter.setPen(entry.style.pen());
                painter.drawLine(QPointF(mid.x() - 13, mid.y()), QPointF(mid.x() + 13, mid.y()));
            }
            if (entry.style.hasPoint())
                MarkerStamp::drawShape(painter, entry.style.shape, mid,
                                       std::min(entry.style.pointSize, 12), entry.style.point);
        }
        painter.setPen(text);
        const double textLeft = left + 26 + 6;
        const double textWidth = g.legendColumnWidth - 26 - 12;
        painter.drawText(
            QRectF(textLeft, top, textWidth, g.legendRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(QString::fromStdString(entry.label), Qt::ElideRight, textWidth));
    }
}

void paintTextAreas(QPainter& painter, const ChartGeometry& g) {
    using namespace xrt2d;
    for (XrtHandle handle : g.chart.textAreas) {
        const auto* area = HandleTable::instance().find<TextArea2D>(handle);
        if (area == nullptr)
            continue;
        const auto& p = area->props;
        const auto lines = p.lines(TextStrings);
        const QFont font = fontProperty(p, TextFont, defaultFont(9));
        const QFontMetricsF metrics(font);
        double w = 0;
        for (const auto& line : lines)
            w = std::max(w, metrics.horizontalAdvance(QString::fromStdString(line)));
        const QSizeF box(
            w + 8,
            metrics.height() * static_cast<double>(std::max<std::size_t>(lines.size(), 1)) + 4);
        const int set = static_cast<int>(p.integer(AttachSet, -1));
        const int point = static_cast<int>(p.integer(AttachPoint, -1));
        QPointF topLeft;
        std::optional<QPointF> anchorPoint;
        if (set >= 0 && point >= 0) {
            anchorPoint = g.pointPosition(set, point);
            if (!anchorPoint)
                continue; // its point is not drawn
            const double offset = static_cast<double>(p.integer(AttachOffset, 10));
            const auto anchor = p.integer(TextAnchor, AnchorNorthEast);
            // Unit direction from the point to the box for each anchor.
            static const QPointF directions[] = {{1, -1}, {0, -1}, {1, -1}, {1, 0},  {1, 1},
                                                 {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
            const QPointF d = directions[anchor >= 0 && anchor <= 8 ? anchor : 2];
            const QPointF corner = *anchorPoint + d * offset;
            topLeft = QPointF(d.x() > 0   ? corner.x()
                              : d.x() < 0 ? corner.x() - box.width()
                                          : corner.x() - box.width() / 2,
                              d.y() > 0   ? corner.y()
                              : d.y() < 0 ? corner.y() - box.height()
                                          : corner.y() - box.height() / 2);
        } else {
            topLeft = QPointF(static_cast<double>(p.integer(TextX, 0)),
                              static_cast<double>(p.integer(TextY, 0)));
        }
        // A label near the chart's edge is moved in rather than cut off.
        topLeft.setX(std::clamp(topLeft.x(), 0.0, std::max(0.0, g.size.width() - box.width() - 1)));
        topLeft.setY(
            std::clamp(topLeft.y(), 0.0, std::max(0.0, g.size.height() - box.height() - 1)));
        const QRectF rect(topLeft, box);
        const QColor fg = colorProperty(p, TextForeground, Qt::black);
        if (anchorPoint) {
            painter.setPen(QPen(fg, 1));
            const QPointF nearest(std::clamp(anchorPoint->x(), rect.left(), rect.right()),
                                  std::clamp(anchorPoint->y(), rect.top(), rect.bottom()));
            painter.drawLine(*anchorPoint, nearest);
        }
        painter.setPen(p.integer(TextBorder, 1) != 0 ? QPen(fg, 1) : QPen(Qt::NoPen));
        painter.setBrush(colorProperty(p, TextBackground, QColor(255, 255, 128)));
        painter.drawRect(rect);
        painter.setPen(fg);
        painter.setFont(font);
        double y = rect.top() + 2;
        for (const auto& line : lines) {
            painter.drawText(QRectF(rect.left() + 4, y, w + 1, metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(line));
            y += metrics.height();
        }
    }
}

} // namespace xrt
