// A 2-D chart: its properties, legend labels, axis value labels and text areas.
#pragma once

#include "platform/chart/chartobject.h"

#include <map>
#include <string>

namespace xrt {

class ChartData;

const PropSchema& chartSchema2d();
const PropSchema& textAreaSchema2d();

class Chart2D : public ChartObject {
public:
    Chart2D();

    void paint(QPainter& painter, QSizeF size) const override;
    XrtHandle dataHandle() const override;
    long long valueCount() const override;
    // The data the chart shows (property Data), null when none or destroyed.
    const ChartData* data() const;

    std::map<int, std::string> setLabels;
    std::map<double, std::string> valueLabels[2]; // x axis, y axis
};

class TextArea2D : public TextArea {
public:
    explicit TextArea2D(XrtHandle chart) : TextArea(chart, textAreaSchema2d()) {}
};

} // namespace xrt
