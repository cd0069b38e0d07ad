// A note or label as drawn: a box of text lines, either free at a position or beside
// the point it belongs to, with a line from the point to the box.
#pragma once

#include "platform/chart/chartproperties2d.h"
#include "platform/chart/propertystore.h"

#include <QColor>
#include <QFont>
#include <QPointF>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace xrt {

struct TextBox {
    std::vector<std::string> lines;
    QFont font;
    QColor foreground, background;
    bool border = true;
    // Attached boxes sit `offset` pixels from their point in the direction of `anchor`
    // (xrt2d::Anchor); free ones have their top left corner at `topLeft`.
    std::optional<QPointF> point;
    int anchor = xrt2d::AnchorNorthEast;
    double offset = 10;
    QPointF topLeft;
};

// A box's lines, font, colours and frame from a text area's properties of these ids;
// without them a light yellow box with black text and a frame.
TextBox readTextBox(const PropertyStore& props, int stringsId, int fontId, int foregroundId,
                    int backgroundId, int borderId);

// Draws the box, moved in from the edges of a chart of `size` rather than cut off.
void paintTextBox(QPainter& painter, const TextBox& box, QSizeF size);

} // namespace xrt
