// Columns and cells wide enough for the values a page shows: a table's columns take the
// width of their widest text at the page's precision (the list's width shared among them
// when they need less), and a cell that cannot grow shows its whole text in a tool tip.
#pragma once

#include <vector>

class TListWindow;
class TWindow;

namespace qv::tools {

// The widths of columns that need `needed` pixels each in a list `room` pixels wide: each
// its need, and the room they leave shared out evenly (the last takes the odd pixels).
std::vector<int> ShareColumnWidths(const std::vector<int>& needed, int room);

// Widens or narrows each column of the list to its heading and texts as its font draws
// them (ShareColumnWidths over the room beside the vertical scroll bar).
void FitColumnsToTexts(TListWindow& list);

// A one-line edit whose text is wider than its box shows the whole text in its tool tip;
// one whose text fits has none.
void ToolTipWhenCut(TWindow& edit);

} // namespace qv::tools
