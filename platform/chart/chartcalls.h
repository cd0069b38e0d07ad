// The functions that both kinds of chart offer, written once: each kind of handle
// reaches only its own kind of object, and a 2-D chart takes only 2-D text areas and a
// 3-D chart only 3-D ones.
#pragma once

#include "platform/chart/chartobject.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace xrt {

template <typename Chart> XrtHandle createChart(QWidget* parent) {
    const XrtHandle handle = HandleTable::instance().add(std::make_unique<Chart>());
    if (parent != nullptr)
        HandleTable::instance().find<Chart>(handle)->attach(handle, parent);
    return handle;
}

template <typename Chart> void attachChart(XrtHandle handle, QWidget* window) {
    if (Chart* chart = HandleTable::instance().find<Chart>(handle))
        chart->attach(handle, window);
}

template <typename Chart> QWidget* chartWidget(XrtHandle handle) {
    const Chart* chart = HandleTable::instance().find<Chart>(handle);
    return chart ? chart->widget.data() : nullptr;
}

// Sets (or with a null text removes) the label of `index` in a chart's `labels`.
template <typename Chart>
void setLabel(XrtHandle handle, std::map<int, std::string> Chart::*labels, int index,
              const char* text) {
    Chart* chart = HandleTable::instance().find<Chart>(handle);
    if (chart == nullptr || index < 0)
        return;
    if (text == nullptr)
        (chart->*labels).erase(index);
    else
        (chart->*labels)[index] = text;
    chart->changed();
}

// The label of `index`, owned by the chart; null without one.
template <typename Chart>
const char* labelOf(XrtHandle handle, std::map<int, std::string> Chart::*labels, int index) {
    const Chart* chart = HandleTable::instance().find<Chart>(handle);
    if (chart == nullptr)
        return nullptr;
    auto it = (chart->*labels).find(index);
    return it == (chart->*labels).end() ? nullptr : it->second.c_str();
}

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
