// The widget that shows a chart inside the window it was attached to. It fills that
// window and follows its size; mouse events pass through to the window, and the chart
// sees them on their way.
#pragma once

#include "platform/chart/chartapi.h"

#include <QWidget>

namespace xrt {

class ChartWidget : public QWidget {
public:
    ChartWidget(XrtHandle chart, QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    XrtHandle chart_;
};

} // namespace xrt
