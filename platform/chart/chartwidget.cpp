#include "chartwidget.h"

#include "chart2d.h"
#include "chartpainter.h"

#include <QEvent>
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
    if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        setGeometry(parentWidget()->rect());
    return false;
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto* chart = HandleTable::instance().find<Chart2D>(chart_);
    if (chart == nullptr) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    paintChart(painter, ChartGeometry(*chart, size()));
}

} // namespace xrt
