/*
 * Sizes list columns to their texts and gives cut-off line edits a tooltip with the full text.
 * Column fitting measures headings and cells, shares out any leftover width, then sets the results
 * on the list. Both work on the text and size at the time of the call, so callers repeat them
 * after a change.
 */
#include "tools/columnfit.h"

#include "platform/owl/listwindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>

namespace qv::tools {

namespace {

// Room a cell needs beside its text: the item's margins and the header's separator.
constexpr int CellPadding = 16;
// The line edit's own margins beside its text, within its frame.
constexpr int EditPadding = 4;

} // namespace

std::vector<int> ShareColumnWidths(const std::vector<int>& needed, int room) {
    std::vector<int> widths = needed;
    const int used = std::accumulate(needed.begin(), needed.end(), 0);
    // Columns are never narrowed: widths that already fill the room come back unchanged. The empty
    // test also keeps the division below from dividing by zero.
    if (widths.empty() || used >= room)
        return widths;
    const int count = static_cast<int>(widths.size());
    const int spare = room - used;
    for (int& width : widths)
        width += spare / count;
    // The last column takes the division's remainder, so the sum is exactly the room: 50, 70, 40
    // in 200 become 63, 83, 54.
    widths.back() += spare % count;
    return widths;
}

void FitColumnsToTexts(TListWindow& list) {
    auto* view = qobject_cast<QTreeWidget*>(list.GetHandle());
    if (!view)
        return;
    const QFontMetrics items = view->fontMetrics();
    const QFontMetrics headings = view->header()->fontMetrics();
    const int columns = list.GetColumnCount();
    const int rows = list.GetItemCount();
    std::vector<int> needed(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        int widest = headings.horizontalAdvance(view->headerItem()->text(c));
        for (int row = 0; row < rows; ++row)
            widest = std::max(
                widest, items.horizontalAdvance(QString::fromStdString(list.GetItemText(row, c))));
        needed[static_cast<std::size_t>(c)] = widest + CellPadding;
    }
    // The scroll bar's width is held back even while no bar shows.
    const int room = view->contentsRect().width() -
                     view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const std::vector<int> widths = ShareColumnWidths(needed, room);
    for (int c = 0; c < columns; ++c)
        list.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void ToolTipWhenCut(TWindow& edit) {
    auto* line = qobject_cast<QLineEdit*>(edit.GetHandle());
    if (!line)
        return;
    const int frame =
        line->hasFrame()
            ? 2 * line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line)
            : 0;
    const int room = line->contentsRect().width() - frame - EditPadding;
    const QString text = line->text();
    // An empty string removes a tooltip left from an earlier, longer text.
    line->setToolTip(line->fontMetrics().horizontalAdvance(text) > room ? text : QString());
}

} // namespace qv::tools
