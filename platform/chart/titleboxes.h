// The header and footer of a chart: lines of text centred at its top and bottom.
#pragma once

#include "platform/chart/propertystore.h"

#include <QColor>
#include <QFont>
#include <QRectF>

#include <string>
#include <vector>

class QPainter;

namespace xrt {

// Space between the regions of a chart and around its edge, in pixels.
inline constexpr double chartPad = 6;

// The property ids of a kind of chart's header and footer.
struct TitleIds {
    int headerStrings, footerStrings, headerFont, footerFont;
    int headerBackground, headerForeground, footerBackground, footerForeground;
};

struct TitleBoxes {
    // The lines and fonts from a chart's properties.
    void read(const PropertyStore& props, const TitleIds& ids);

    std::vector<std::string> headerLines, footerLines;
    QFont headerFont, footerFont;
    QRectF header, footer; // empty when their lines are blank

    // Places both in a chart of `size`; answers the room left between them.
    QRectF place(QSizeF size);
};

// Draws both boxes: their backgrounds where set, and their lines centred in their
// colour or else in `text`.
void paintTitles(QPainter& painter, const TitleBoxes& titles, const PropertyStore& props,
                 const TitleIds& ids, const QColor& text);

// Which region of a chart a window position is in (XrtRegion).
int regionAt(const TitleBoxes& titles, const QRectF& legend, const QRectF& graph, QPointF at);

} // namespace xrt
