// List cells that hold numbers: a text too long for its cell loses digits from the end of
// its decimal fractions, never its exponent, its sign or the words between its numbers, so
// "3.314065656565656e-09" becomes "3.3140…e-09", not "3.314065656…".
#pragma once

#include <QString>

class QFontMetrics;
class QTreeWidget;
class QWidget;

// `text` shortened to at most `width` pixels in `metrics`: the longest decimal fraction
// loses its last digit (an ellipsis marks the cut) until the text fits or every fraction
// is down to one digit; then the end of the text is cut as usual.
QString ElideKeepingExponents(const QString& text, const QFontMetrics& metrics, int width);

// A report-view list whose cells are shortened so (the list view controls of the dialogs).
QTreeWidget* MakeListView(QWidget* parent, bool multiSelect);
