// A chart's legend: a box at the right of the graph with one row per entry, a sample
// (a line with its point marker, or a filled box) and a label. Entries that do not
// fit are dropped.
#pragma once

#include "platform/chart/chartstyle.h"

#include <QFont>
#include <QRectF>

#include <string>
#include <vector>

class QPainter;

namespace xrt {

struct LegendEntry {
    int set;
    std::string label;
    SeriesStyle style;
};

struct LegendLayout {
    std::string title; // a first row above the entries, none when empty
    std::vector<LegendEntry> entries;
    QFont font;
    bool boxes = false; // filled boxes as samples, else lines and markers

    QRectF rect; // empty without entries
    int columns = 1;
    double rowHeight = 0, columnWidth = 0;

    // Takes a strip at the right of `body` for the entries and narrows `body` by it.
    void place(QRectF& body);
};

void paintLegend(QPainter& painter, const LegendLayout& legend, const QColor& text,
                 const QColor& background);

} // namespace xrt
