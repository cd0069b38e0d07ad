// A 2-D chart: its properties, legend labels, axis value labels, text areas and the
// widget that shows it.
#pragma once

#include "handletable.h"
#include "propertystore.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace xrt {

class ChartData;

const PropSchema& chartSchema2d();
const PropSchema& textAreaSchema2d();

class Chart2D : public HandleObject {
public:
    Chart2D();
    ~Chart2D() override;

    // The data the chart shows (property Data), null when none or destroyed.
    const ChartData* data() const;
    // The size the chart is laid out in: its widget's, else the last drawn size.
    QSize viewSize() const;
    // Schedules a repaint of the widget.
    void changed() const;

    PropertyStore props;
    std::map<int, std::string> setLabels;
    std::map<double, std::string> valueLabels[2]; // x axis, y axis
    std::vector<XrtHandle> textAreas;             // in creation order
    QPointer<QWidget> widget;
    mutable QSize lastSize{640, 480};
};

class TextArea2D : public HandleObject {
public:
    explicit TextArea2D(XrtHandle chart);
    XrtHandle chart;
    PropertyStore props;
};

} // namespace xrt
