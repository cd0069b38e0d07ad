// The header and footer of a chart: lines of text centred at its top and bottom.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace xrt {

// Space between the regions of a chart and around its edge, in pixels.
inline constexpr double chartPad = 6;

struct TitleBoxes {
    std::vector<std::string> headerLines, footerLines;
    QFont headerFont, footerFont;
    QRectF header, footer; // empty when their lines are blank

    // Places both in a chart of `size`; answers the room left between them.
    QRectF place(QSizeF size);
};

// Draws one title box: its background when it has one, and its lines centred.
void paintTitleBox(QPainter& painter, const QRectF& box, const std::vector<std::string>& lines,
                   const QFont& font, std::optional<QColor> background, const QColor& foreground);

} // namespace xrt
