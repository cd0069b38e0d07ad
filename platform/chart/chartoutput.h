// Printing, copying to the clipboard and rendering into an image, for charts of either
// kind.
#pragma once

#include "platform/chart/chartobject.h"

#include <QImage>

namespace xrt {

// Finds the chart of a handle when it is of the caller's kind.
using ChartLookup = const ChartObject* (*)(XrtHandle);
template <typename T> const ChartObject* lookupChart(XrtHandle handle) {
    return HandleTable::instance().find<T>(handle);
}

// As XrtPrint; the chart is looked up again after the print hook or dialog, which may
// have destroyed it.
int printChart(XrtHandle handle, ChartLookup lookup, int placement, int margin, int left, int top,
               int width, int height);
// As XrtDrawToClipboard.
int copyChart(const ChartObject* chart);
// As XrtDrawToImage.
QImage drawChart(const ChartObject* chart, int width, int height, double scale);

} // namespace xrt
