#include "platform/chart/chartwidget.h"

#include "platform/chart/chartobject.h"

#include <QMouseEvent>
#include <QPainter>

namespace xrt {

ChartWidget::ChartWidget(XrtHandle chart, QWidget* window) : QWidget(window), chart_(chart) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(window->rect());
    window->installEventFilter(this);
    lower(); // controls the window holds stay above the chart
    show();
}

bool ChartWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent())
        return false;
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
        setGeometry(parentWidget()->rect());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (auto* chart = HandleTable::instance().find<ChartObject>(chart_))
            chart->windowMouse(*static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    return false;
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto* chart = HandleTable::instance().find<ChartObject>(chart_);
    if (chart == nullptr) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // While the chart is drawn ahead, the waiting messages that drawing lets through may
    // ask for a paint: it must not draw the chart a second time inside the first.
    if (chart->paintStop) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    if (const QImage& picture = chart->widgetPicture(); !picture.isNull())
        painter.drawImage(QPointF(0, 0), picture);
    else
        chart->paint(painter, size());
}

} // namespace xrt
