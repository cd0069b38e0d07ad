// Where a document's sheet goes when a graph it answered is drawn: wholly on the screen
// that holds the graph window, covering as little of the graph as it can.
#pragma once

#include <QPoint>
#include <QRect>

// The top-left corner of the sheet's frame `sheet` (its size kept) inside `screen` (the
// room a window may take there) so that it covers as little of `graph` as it can. A sheet
// that is inside the screen and off the graph stays. Otherwise it may go beside the graph
// (right, left, below, above), into a corner of the screen, or stay where it is (brought
// wholly onto the screen): the place that covers least of the graph, and of those the
// nearest. A sheet larger than the screen keeps its top-left corner on it.
QPoint SheetPlaceOffGraph(const QRect& screen, const QRect& graph, const QRect& sheet);
