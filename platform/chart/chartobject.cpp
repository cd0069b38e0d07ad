#include "platform/chart/chartobject.h"

#include "platform/chart/chartwidget.h"

#include <QCoreApplication>

namespace xrt {

ChartObject::~ChartObject() {
    for (XrtHandle area : textAreas)
        HandleTable::instance().remove<TextArea>(area);
    if (QCoreApplication::instance() != nullptr)
        delete widget.data();
}

void ChartObject::attach(XrtHandle self, QWidget* window) {
    delete widget.data();
    if (window != nullptr)
        widget = new ChartWidget(self, window);
}

QSize ChartObject::viewSize() const {
    // The widget fills its window; the window's size is right even before a hidden
    // window has passed its resize on.
    const QWidget* window = widget ? widget->parentWidget() : nullptr;
    if (window && window->width() > 0 && window->height() > 0)
        lastSize = window->size();
    return lastSize;
}

void ChartObject::changed() const {
    if (widget)
        widget->update();
}

void redrawChartsOf(XrtHandle data) {
    HandleTable::instance().forEach<ChartObject>([&](XrtHandle, const ChartObject& chart) {
        if (chart.dataHandle() == data)
            chart.changed();
    });
}

} // namespace xrt
