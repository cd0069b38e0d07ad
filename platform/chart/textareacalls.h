// The text-area functions of both kinds of chart, written once: a 2-D chart takes only
// 2-D text areas and a 3-D chart only 3-D ones, and each kind of handle reaches only its
// own kind of object.
#pragma once

#include "chartobject.h"

#include <algorithm>
#include <memory>

namespace xrt {

template <typename Area, typename Chart> XrtHandle createTextArea(XrtHandle chartHandle) {
    Chart* chart = HandleTable::instance().find<Chart>(chartHandle);
    if (chart == nullptr)
        return 0;
    const XrtHandle handle = HandleTable::instance().add(std::make_unique<Area>(chartHandle));
    chart->textAreas.push_back(handle);
    chart->changed();
    return handle;
}

template <typename Area> void destroyTextArea(XrtHandle handle) {
    Area* area = HandleTable::instance().find<Area>(handle);
    if (area == nullptr)
        return;
    if (auto* chart = HandleTable::instance().find<ChartObject>(area->chart)) {
        std::erase(chart->textAreas, handle);
        chart->changed();
    }
    HandleTable::instance().remove<Area>(handle);
}

template <typename Area> void setTextAreaValue(XrtHandle handle, int id, const XrtValue& value) {
    Area* area = HandleTable::instance().find<Area>(handle);
    if (area == nullptr)
        return;
    area->props.set(id, value);
    if (const auto* chart = HandleTable::instance().find<ChartObject>(area->chart))
        chart->changed();
}

template <typename Area> void getTextAreaValue(XrtHandle handle, int id, XrtOut out) {
    if (const Area* area = HandleTable::instance().find<Area>(handle))
        area->props.get(id, out);
    else
        writeOut(out, 0.0, nullptr, nullptr);
}

} // namespace xrt
