// Where a document's sheet goes when a graph it answered is drawn: wholly on the screen
// that holds the graph window, covering as little of the graph's plot area as it can.
#pragma once

#include <QPoint>
#include <QRect>

// The top-left corner of the sheet's frame `sheet` (its size kept) inside `screen` (the
// room a window may take there) so that it covers as little of `plot` (where the chart
// draws its data, in screen pixels) as it can. A sheet that is inside the screen and off
// the plot area stays. Otherwise it may keep its x or y, or go beside the plot area
// (right, left, below, above) or to the screen's edges, in any pairing: the place that
// covers least of the plot area wins. When every place covers some of it, a corner of the
// screen goes before other places that cover as much (the middle of a plot is what a graph
// is read for); then the nearest wins. A sheet larger than the screen keeps its top-left
// corner on it.
QPoint SheetPlaceOffGraph(const QRect& screen, const QRect& plot, const QRect& sheet);
