// A 3-D chart: its properties, data labels and text areas, and the view that the
// user turns with modified mouse drags.
#pragma once

#include "platform/chart/chartobject.h"

#include <QPointF>

#include <map>
#include <string>

namespace xrt {

class GridData;

const PropSchema& chartSchema3d();
const PropSchema& textAreaSchema3d();

class Chart3D : public ChartObject {
public:
    // A chart with the default view and display (a mesh with hidden lines removed).
    Chart3D();

    void paint(QPainter& painter, QSizeF size) const override;
    XrtHandle dataHandle() const override;
    long long valueCount() const override;
    void windowMouse(const QMouseEvent& event) override;
    // The grid the chart shows (property Data), null when none or destroyed.
    const GridData* data() const;

    std::map<int, std::string> dataLabels;

private:
    // Changes the view for a drag of `delta` pixels with `modifiers` held.
    void dragView(QPointF delta, Qt::KeyboardModifiers modifiers);

    bool dragging_ = false;
    QPointF dragFrom_;
};

class TextArea3D : public TextArea {
public:
    explicit TextArea3D(XrtHandle chart) : TextArea(chart, textAreaSchema3d()) {}
};

} // namespace xrt
