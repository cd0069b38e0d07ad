#include "worksheet/sheetplacement.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

long long CoveredArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// The corner that puts the sheet at `wanted` as near as the screen lets it.
QPoint Inside(const QRect& screen, const QSize& size, QPoint wanted) {
    const int right = std::max(screen.left(), screen.right() + 1 - size.width());
    const int bottom = std::max(screen.top(), screen.bottom() + 1 - size.height());
    return {std::clamp(wanted.x(), screen.left(), right),
            std::clamp(wanted.y(), screen.top(), bottom)};
}

} // namespace

QPoint SheetPlaceOffGraph(const QRect& screen, const QRect& graph, const QRect& sheet) {
    const QSize size = sheet.size();
    if (screen.contains(sheet) && !sheet.intersects(graph))
        return sheet.topLeft();
    const int w = size.width(), h = size.height();
    const std::array<QPoint, 9> wanted = {
        sheet.topLeft(),                          // where it is
        QPoint(graph.right() + 1, sheet.top()),   // right of the graph
        QPoint(graph.left() - w, sheet.top()),    // left of it
        QPoint(sheet.left(), graph.bottom() + 1), // below it
        QPoint(sheet.left(), graph.top() - h),    // above it
        QPoint(screen.left(), screen.top()),      // the screen's corners
        QPoint(screen.right() + 1 - w, screen.top()),
        QPoint(screen.left(), screen.bottom() + 1 - h),
        QPoint(screen.right() + 1 - w, screen.bottom() + 1 - h),
    };
    QPoint best;
    std::pair<long long, long long> least{std::numeric_limits<long long>::max(), 0};
    for (const QPoint& place : wanted) {
        const QPoint corner = Inside(screen, size, place);
        const QPoint move = corner - sheet.topLeft();
        const std::pair<long long, long long> cost{CoveredArea(QRect(corner, size), graph),
                                                   static_cast<long long>(move.x()) * move.x() +
                                                       static_cast<long long>(move.y()) * move.y()};
        if (cost < least) {
            least = cost;
            best = corner;
        }
    }
    return best;
}
