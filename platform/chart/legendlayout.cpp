/*
 * Reserves a strip beside a chart's graph for the legend and paints it there. The caller fills in
 * title, entries, font and sample kind. place() then works out the box with its rows and columns
 * and cuts the strip off body, so whatever is laid out inside body has to come after it.
 * paintLegend() works from the same struct and needs the font, the entries and the sizes to be as
 * place() left them.
 */
#include "platform/chart/legendlayout.h"

#include "platform/chart/chartpainter.h"
#include "platform/chart/titleboxes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace xrt {

namespace {

constexpr double sampleWidth = 26; // an entry's line or box

} // namespace

void LegendLayout::place(QRectF& body) {
    // Cleared first, so a legend that has lost its entries is not painted at its old place; body
    // then keeps its full width.
    rect = QRectF();
    if (entries.empty())
        return;
    const QFontMetricsF metrics(font);
    rowHeight = std::max(metrics.height(), 14.0) + 4;
    double textMax = 0;
    for (const auto& e : entries)
        textMax = std::max(textMax, metrics.horizontalAdvance(QString::fromStdString(e.label)));
    const double titleWidth = metrics.horizontalAdvance(QString::fromStdString(title));
    const int titleRows = title.empty() ? 0 : 1;
    // The legend takes its own strip beside the graph, so it never covers the data; a
    // long label is cut rather than letting the legend take more than 40 % of the width.
    const double maxWidth = body.width() * 0.4;
    columnWidth = std::min(
        std::max(sampleWidth + 3 * chartPad + textMax, titleWidth + 2 * chartPad), maxWidth);
    // Allows for the title and one entry row even when body is lower than that, so the row count
    // never starts from nothing.
    const double available = std::max(body.height() - 2 * chartPad, rowHeight * (1 + titleRows));
    const int rows = std::max(1, static_cast<int>(available / rowHeight) - titleRows);
    // Rounded up: 10 entries with room for 4 rows need (10 + 3) / 4 = 3 columns.
    columns = (static_cast<int>(entries.size()) + rows - 1) / rows;
    while (columns > 1 && columns * columnWidth > maxWidth)
        --columns; // too many to show: the last rows are dropped
    // Shares the entries out among the columns, which keeps the box low: 5 entries with room for 4
    // rows become 2 columns of 3 rows instead of 4 and 1.
    const int shownRows =
        std::min(rows, (static_cast<int>(entries.size()) + columns - 1) / columns);
    const double w = columns * columnWidth + chartPad;
    const double h = (shownRows + titleRows) * rowHeight + chartPad;
    rect = QRectF(body.right() - w, body.center().y() - h / 2, w, h);
    body.setRight(rect.left() - chartPad);
}

void paintLegend(QPainter& painter, const LegendLayout& legend, const QColor& text,
                 const QColor& background) {
    if (legend.rect.isEmpty())
        return;
    painter.setPen(QPen(text, 1));
    painter.setBrush(background);
    painter.drawRect(legend.rect);
    painter.setFont(legend.font);
    const QFontMetricsF metrics(legend.font);
    double top = legend.rect.top() + 3;
    if (!legend.title.empty()) {
        const double width = legend.rect.width() - 2 * chartPad;
        painter.drawText(
            QRectF(legend.rect.left() + chartPad, top, width, legend.rowHeight),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(QString::fromStdString(legend.title), Qt::ElideRight, width));
        top += legend.rowHeight;
    }
    // Recovers the row count of place() from the box height. What is left below the title is the
    // rows plus chartPad less the two margins of 3, and the rounding absorbs that difference while
    // it is under half a row. Changing a margin here or in place() can therefore move entries to
    // other cells.
    const int rows =
        std::max(1, static_cast<int>((legend.rect.bottom() - 3 - top) / legend.rowHeight + 0.5));
    for (std::size_t k = 0; k < legend.entries.size(); ++k) {
        // Entries run down a column before the next one starts: with 3 rows, entry 5 lands in
        // column 1, row 2.
        const int column = static_cast<int>(k) / rows;
        const int row = static_cast<int>(k) % rows;
        if (column >= legend.columns)
            break;
        const auto& entry = legend.entries[k];
        const double left = legend.rect.left() + chartPad + column * legend.columnWidth;
        const double rowTop = top + row * legend.rowHeight;
        const QPointF mid(left + sampleWidth / 2, rowTop + legend.rowHeight / 2);
        if (legend.boxes) {
            painter.setPen(QPen(entry.style.line.darker(130), 1));
            painter.setBrush(entry.style.line);
            painter.drawRect(QRectF(mid.x() - 8, mid.y() - 5, 16, 10));
        } else {
            if (entry.style.hasLine()) {
                painter.setPen(entry.style.pen());
                painter.drawLine(QPointF(mid.x() - sampleWidth / 2, mid.y()),
                                 QPointF(mid.x() + sampleWidth / 2, mid.y()));
            }
            // The size is capped at 12 so that a large marker stays within its row, which is at
            // least 18 high.
            if (entry.style.hasPoint())
                MarkerStamp::drawShape(painter, entry.style.shape, mid,
                                       std::min(entry.style.pointSize, 12), entry.style.point);
        }
        painter.setPen(text);
        const double textLeft = left + sampleWidth + chartPad;
        const double textWidth = legend.columnWidth - sampleWidth - 2 * chartPad;
        painter.drawText(
            QRectF(textLeft, rowTop, textWidth, legend.rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(QString::fromStdString(entry.label), Qt::ElideRight, textWidth));
    }
}

} // namespace xrt
