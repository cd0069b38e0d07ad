/*
 * Finds a place for the sheet by trying each pairing of five x and five y positions. Inside first
 * pulls a candidate onto the screen, then its cost is compared as a tuple: covered area, corner,
 * distance.
 */
#include "worksheet/sheetplacement.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace {

long long CoveredArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    // Widened before the multiplication, so a large area does not overflow int.
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// The corner that puts the sheet at `wanted` as near as the screen lets it.
QPoint Inside(const QRect& screen, const QSize& size, QPoint wanted) {
    // QRect::right() is the last column inside, hence the + 1: on columns 0 to 1919 a sheet 400
    // wide goes no further than 1520. The max keeps the upper bound from falling below the lower
    // one, which std::clamp requires, when the sheet is wider than the screen.
    const int right = std::max(screen.left(), screen.right() + 1 - size.width());
    const int bottom = std::max(screen.top(), screen.bottom() + 1 - size.height());
    return {std::clamp(wanted.x(), screen.left(), right),
            std::clamp(wanted.y(), screen.top(), bottom)};
}

bool InScreenCorner(const QRect& screen, const QRect& placed) {
    const bool side = placed.left() == screen.left() || placed.right() == screen.right();
    const bool end = placed.top() == screen.top() || placed.bottom() == screen.bottom();
    return side && end;
}

} // namespace

QPoint SheetPlaceOffGraph(const QRect& screen, const QRect& plot, const QRect& sheet) {
    const QSize size = sheet.size();
    if (screen.contains(sheet) && !sheet.intersects(plot))
        return sheet.topLeft();
    const int w = size.width(), h = size.height();
    // Flush beside the plot: a right edge at 899 gives x 900, and a left edge at 500 with width
    // 400 gives 100.
    const std::array<int, 5> xs = {sheet.left(), plot.right() + 1, plot.left() - w, screen.left(),
                                   screen.right() + 1 - w};
    const std::array<int, 5> ys = {sheet.top(), plot.bottom() + 1, plot.top() - h, screen.top(),
                                   screen.bottom() + 1 - h};
    QPoint best = sheet.topLeft();
    // Covered area, then 1 for a place off the screen's corners while it covers some, then
    // the square of the distance moved.
    using Cost = std::tuple<long long, int, long long>;
    Cost least{std::numeric_limits<long long>::max(), 0, 0};
    for (const int y : ys)
        for (const int x : xs) {
            const QPoint corner = Inside(screen, size, QPoint(x, y));
            const QRect placed(corner, size);
            const long long covered = CoveredArea(placed, plot);
            const QPoint move = corner - sheet.topLeft();
            const Cost cost{covered, covered > 0 && !InScreenCorner(screen, placed) ? 1 : 0,
                            static_cast<long long>(move.x()) * move.x() +
                                static_cast<long long>(move.y()) * move.y()};
            // On equal cost the candidate tried earlier stays.
            if (cost < least) {
                least = cost;
                best = corner;
            }
        }
    return best;
}
