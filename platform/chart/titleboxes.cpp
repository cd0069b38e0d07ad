/*
 * Lays out and draws a chart's header and footer and tells which region a position falls in. The
 * lines and fonts must be read first, since place measures them; place then sets the two
 * rectangles that paintTitles and regionAt use. A title whose lines are blank keeps an empty
 * rectangle, takes no room and is not drawn.
 */
#include "platform/chart/titleboxes.h"

#include "platform/chart/chartstyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace xrt {

namespace {

// True for an empty list too, as all_of is for an empty range.
bool blank(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](auto& l) { return l.empty(); });
}

// Adds chartPad at each side but only half of it above and below: two lines of height 15 give 30 +
// 6 = 36.
QSizeF boxSize(const std::vector<std::string>& lines, const QFont& font) {
    const QFontMetricsF metrics(font);
    double w = 0;
    for (const auto& line : lines)
        w = std::max(w, metrics.horizontalAdvance(QString::fromStdString(line)));
    return QSizeF(w + 2 * chartPad,
                  metrics.height() * static_cast<double>(lines.size()) + chartPad);
}

void paintTitleBox(QPainter& painter, const QRectF& box, const std::vector<std::string>& lines,
                   const QFont& font, const PropertyStore& props, int backgroundId,
                   const QColor& foreground) {
    if (box.isEmpty())
        return;
    // Without the property no background is filled, and what lies under the title shows through.
    if (props.has(backgroundId))
        painter.fillRect(box, colorFromRef(props.integer(backgroundId, 0)));
    painter.setPen(foreground);
    painter.setFont(font);
    const double h = QFontMetricsF(font).height();
    // Centres the lines as a block; each is then centred across the box on its own.
    double y = box.top() + (box.height() - h * static_cast<double>(lines.size())) / 2;
    for (const auto& line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), h), Qt::AlignCenter,
                         QString::fromStdString(line));
        y += h;
    }
}

} // namespace

void TitleBoxes::read(const PropertyStore& props, const TitleIds& ids) {
    headerFont = fontProperty(props, ids.headerFont, defaultFont(14, true));
    footerFont = fontProperty(props, ids.footerFont, defaultFont(11, true));
    headerLines = props.lines(ids.headerStrings);
    footerLines = props.lines(ids.footerStrings);
}

QRectF TitleBoxes::place(QSizeF size) {
    // Clears the rectangles of an earlier layout, so a title that has become blank gives up its
    // room.
    header = footer = QRectF();
    if (!blank(headerLines)) {
        const QSizeF s = boxSize(headerLines, headerFont);
        header = QRectF((size.width() - s.width()) / 2, chartPad, s.width(), s.height());
    }
    if (!blank(footerLines)) {
        const QSizeF s = boxSize(footerLines, footerFont);
        footer = QRectF((size.width() - s.width()) / 2, size.height() - chartPad - s.height(),
                        s.width(), s.height());
    }
    // In a chart 300 high, a header of height 36 spans 6 to 42 and the body starts at 48; without
    // a footer the body ends at 294.
    QRectF body(chartPad, header.isEmpty() ? chartPad : header.bottom() + chartPad,
                size.width() - 2 * chartPad, 0);
    // setBottom moves only the lower edge, so the zero height given above is replaced and the top
    // stays.
    body.setBottom(footer.isEmpty() ? size.height() - chartPad : footer.top() - chartPad);
    return body;
}

void paintTitles(QPainter& painter, const TitleBoxes& titles, const PropertyStore& props,
                 const TitleIds& ids, const QColor& text) {
    paintTitleBox(painter, titles.header, titles.headerLines, titles.headerFont, props,
                  ids.headerBackground, colorProperty(props, ids.headerForeground, text));
    paintTitleBox(painter, titles.footer, titles.footerLines, titles.footerFont, props,
                  ids.footerBackground, colorProperty(props, ids.footerForeground, text));
}

// The first match wins, so a legend lying over the graph is found before it. An empty rectangle
// contains no position.
int regionAt(const TitleBoxes& titles, const QRectF& legend, const QRectF& graph, QPointF at) {
    if (titles.header.contains(at))
        return XrtRegionHeader;
    if (titles.footer.contains(at))
        return XrtRegionFooter;
    if (legend.contains(at))
        return XrtRegionLegend;
    if (graph.contains(at))
        return XrtRegionPlotArea;
    return XrtRegionNone;
}

} // namespace xrt
