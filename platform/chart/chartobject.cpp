#include "platform/chart/chartobject.h"

#include "platform/chart/chartwidget.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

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
    keptPicture = QImage();
    if (widget)
        widget->update();
}

bool ChartObject::drawAhead(const std::function<bool()>& stop) {
    keptPicture = QImage();
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return true;
    const double scale = widget->devicePixelRatioF();
    QImage picture(static_cast<int>(std::ceil(widget->width() * scale)),
                   static_cast<int>(std::ceil(widget->height() * scale)),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) // too large: the widget draws it itself
        return true;
    picture.setDevicePixelRatio(scale);
    bool stopped = false;
    paintStop = [&] { return stopped = stopped || (stop && stop()); };
    {
        QPainter painter(&picture);
        paint(painter, widget->size());
    }
    paintStop = nullptr;
    // The widget painted nothing meanwhile (see ChartWidget::paintEvent).
    if (widget)
        widget->update();
    if (stopped)
        return false;
    // What `stop` ran may have resized the widget: the widget then draws anew.
    if (widget && picture.size() == widget->size() * scale)
        keptPicture = std::move(picture);
    return true;
}

void redrawChartsOf(XrtHandle data) {
    HandleTable::instance().forEach<ChartObject>([&](XrtHandle, const ChartObject& chart) {
        if (chart.dataHandle() == data)
            chart.changed();
    });
}

} // namespace xrt
