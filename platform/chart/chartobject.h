// What every chart, 2-D or 3-D, has: its properties, its text areas, the widget that
// shows it and the size it is laid out in. Output, the widget and the text-area
// functions work on this base, so both kinds of chart print, copy and draw alike.
#pragma once

#include "platform/chart/handletable.h"
#include "platform/chart/propertystore.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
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
    // How many values the chart draws: the points of its sets, or the cells of its grid.
    virtual long long valueCount() const = 0;
    // A mouse event of the window the chart is shown in. The window receives it all
    // the same; a chart may follow it (the 3-D chart turns its view on modified drags).
    virtual void windowMouse(const QMouseEvent&) {}

    // Shows the chart in `window`: a child widget that fills it and follows its size.
    // A null window only takes the chart out of the one it was in.
    void attach(XrtHandle self, QWidget* window);
    // The size the chart is laid out in: its window's, else the last drawn size.
    QSize viewSize() const;
    // Schedules a repaint of the widget; a picture drawn ahead is dropped.
    void changed() const;
    // Draws the chart for its widget ahead of the widget's first paint, asking `stop`
    // between slices of a large series (see ChartGeometry::stopAfter). The widget then
    // shows that picture while the chart is unchanged and of the same size. False, and
    // no picture kept, when `stop` stopped it; without a widget (or of no size) nothing
    // is drawn and the answer is true.
    bool drawAhead(const std::function<bool()>& stop);
    // The picture the widget shows in place of drawing the chart: the one kept while it
    // fits the widget, else, for a chart of many values, one drawn now and kept. Null for
    // a chart of fewer values, which the widget draws in about the time a picture takes.
    const QImage& widgetPicture() const;

    // A picture of the widget's size costs milliseconds to make (its memory is new); from
    // this many values on, drawing the chart costs more, and grows with them.
    static constexpr long long ValuesWorthAPicture = 20000;

    PropertyStore props;
    std::vector<XrtHandle> textAreas; // in creation order
    QPointer<QWidget> widget;
    mutable QSize lastSize{640, 480};
    // Asked between slices of a drawing: true stops it there, leaving what was drawn.
    std::function<bool()> paintStop;
    // The picture drawAhead or a paint of a chart of many values made, shown by the widget
    // in place of drawing again: a repaint of an unchanged chart (its window uncovered or
    // disabled behind a dialog, a control over it gone) costs a copy, not a drawing of all
    // its points.
    mutable QImage keptPicture;

private:
    // The widget's size in device pixels; empty without a widget of some size.
    QSize pictureSize() const;
    // The chart drawn in a picture of that size; null when there is none or it is too large.
    QImage widgetDrawing() const;
    bool keptPictureFits() const;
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
