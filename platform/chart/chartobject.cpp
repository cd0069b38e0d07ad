#include "platform/chart/chartobject.h"

#include "platform/chart/chartoutput.h"
#include "platform/chart/chartwidget.h"

#include <QCoreApplication>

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

QSize ChartObject::pictureSize() const {
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return {};
    const double scale = widget->devicePixelRatioF();
    return {static_cast<int>(std::ceil(widget->width() * scale)),
            static_cast<int>(std::ceil(widget->height() * scale))};
}

QImage ChartObject::widgetDrawing() const {
    if (pictureSize().isEmpty())
        return {};
    return drawChart(this, widget->width(), widget->height(), widget->devicePixelRatioF());
}

bool ChartObject::keptPictureFits() const {
    return !keptPicture.isNull() && keptPicture.size() == pictureSize() &&
           keptPicture.devicePixelRatio() == widget->devicePixelRatioF();
}

const QImage& ChartObject::widgetPicture() const {
    if (!keptPictureFits())
        keptPicture = valueCount() >= ValuesWorthAPicture ? widgetDrawing() : QImage();
    return keptPicture;
}

bool ChartObject::drawAhead(const std::function<bool()>& stop) {
    keptPicture = QImage();
    if (pictureSize().isEmpty())
        return true;
    bool stopped = false;
    paintStop = [&] { return stopped = stopped || (stop && stop()); };
    // Null when too large: the widget then draws it itself.
    QImage picture = widgetDrawing();
    paintStop = nullptr;
    // The widget painted nothing meanwhile (see ChartWidget::paintEvent).
    if (widget)
        widget->update();
    if (stopped)
        return false;
    // What `stop` ran may have resized the widget: the widget then draws anew.
    keptPicture = std::move(picture);
    if (!keptPictureFits())
        keptPicture = QImage();
    return true;
}

void redrawChartsOf(XrtHandle data) {
    HandleTable::instance().forEach<ChartObject>([&](XrtHandle, const ChartObject& chart) {
        if (chart.dataHandle() == data)
            chart.changed();
    });
}

} // namespace xrt
