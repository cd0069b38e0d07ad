// What every chart, 2-D or 3-D, has: its properties, its text areas, the widget that
// shows it and the size it is laid out in. Output, the widget and the text-area
// functions work on this base, so both kinds of chart print, copy and draw alike.
#pragma once

#include "platform/chart/handletable.h"
#include "platform/chart/propertystore.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <vector>

class QMouseEvent;
class QPainter;

namespace xrt {

class ChartObject : public HandleObject {
public:
    explicit ChartObject(const PropSchema& schema) : props(schema) {}
    ~ChartObject() override;

    // Draws the whole chart into a picture of `size` logical pixels.
    virtual void paint(QPainter& painter, QSizeF size) const = 0;
    // The handle of the data the chart shows, 0 for none.
    virtual XrtHandle dataHandle() const = 0;
    // A mouse event of the window the chart is shown in. The window receives it all
    // the same; a chart may follow it (the 3-D chart turns its view on modified drags).
    virtual void windowMouse(const QMouseEvent&) {}

    // Shows the chart in `window`: a child widget that fills it and follows its size.
    // A null window only takes the chart out of the one it was in.
    void attach(XrtHandle self, QWidget* window);
    // The size the chart is laid out in: its window's, else the last drawn size.
    QSize viewSize() const;
    // Schedules a repaint of the widget.
    void changed() const;

    PropertyStore props;
    std::vector<XrtHandle> textAreas; // in creation order
    QPointer<QWidget> widget;
    mutable QSize lastSize{640, 480};
};

// Charts showing the data of `data` draw again after a change of its shape.
void redrawChartsOf(XrtHandle data);

// A note or label drawn over a chart.
class TextArea : public HandleObject {
public:
    TextArea(XrtHandle chart, const PropSchema& schema) : chart(chart), props(schema) {}
    XrtHandle chart;
    PropertyStore props;
};

} // namespace xrt
