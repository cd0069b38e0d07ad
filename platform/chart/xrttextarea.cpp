// The text-area functions: notes and point labels drawn over a chart.
#include "xrt.h"

#include "chart2d.h"

#include <algorithm>

using namespace xrt;

namespace {

// Callers must test the result for null before use.
TextArea2D* areaOf(XrtHandle handle) {
    return HandleTable::instance().find<TextArea2D>(handle);
}

// The area holds its chart as a handle, which is looked up anew each time; if no chart is found,
// nothing is redrawn.
void redrawOwner(const TextArea2D& area) {
    if (const auto* chart = HandleTable::instance().find<Chart2D>(area.chart))
        chart->changed();
}

} // namespace

XrtHandle XrtTextAreaCreate(XrtHandle chartHandle) {
    Chart2D* chart = HandleTable::instance().find<Chart2D>(chartHandle);
    if (chart == nullptr)
        return 0;
    const XrtHandle handle = HandleTable::instance().add(std::make_unique<TextArea2D>(chartHandle));
    // The chart lists its areas by handle, so the area has to be in the table first.
    chart->textAreas.push_back(handle);
    chart->changed();
    return handle;
}

void XrtTextAreaDestroy(XrtHandle handle) {
    TextArea2D* area = areaOf(handle);
    if (area == nullptr)
        return;
    // The area is removed even when its chart is no longer found. Otherwise its handle leaves the
    // chart's list first, so the list does not keep a handle to a removed area.
    if (auto* chart = HandleTable::instance().find<Chart2D>(area->chart)) {
        std::erase(chart->textAreas, handle);
        chart->changed();
    }
    HandleTable::instance().remove<TextArea2D>(handle);
}

void XrtTextAreaSetValue(XrtHandle handle, int id, const XrtValue& value) {
    TextArea2D* area = areaOf(handle);
    if (area == nullptr)
        return;
    area->props.set(id, value);
    redrawOwner(*area);
}

void XrtTextAreaGetValue(XrtHandle handle, int id, XrtOut out) {
    const TextArea2D* area = areaOf(handle);
    // An unknown handle still writes a zero result to out.
    if (area == nullptr)
        writeOut(out, 0.0, nullptr, nullptr);
    else
        area->props.get(id, out);
}
