// Drawing a laid-out 2-D chart. One function per part of the picture; paintChart draws
// them all in order.
#pragma once

#include "platform/chart/chartgeometry.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <vector>

class QPainter;

namespace xrt {

void paintChart(QPainter& painter, const ChartGeometry& g);

// Parts of paintChart, each in the file of its concern.
void paintDataArea(QPainter& painter, const ChartGeometry& g); // walls and grid
void paintAxes(QPainter& painter, const ChartGeometry& g);
void paintCartesianSeries(QPainter& painter, const ChartGeometry& g);
// Point markers go over the axes and are drawn whole on the data area's edge.
void paintCartesianMarkers(QPainter& painter, const ChartGeometry& g);
void paintRadial(QPainter& painter, const ChartGeometry& g);
void paintTextAreas(QPainter& painter, const ChartGeometry& g);

// Point markers: stamped from a small picture drawn once per style, since a chart may
// show a hundred thousand of them.
class MarkerStamp {
public:
    MarkerStamp(int shape, int size, const QColor& color, double deviceScale);
    void draw(QPainter& painter, QPointF at) const;
    static void drawShape(QPainter& painter, int shape, QPointF at, double size,
                          const QColor& color);

private:
    QImage image_;
    double half_ = 0;
};

// The sets in drawing order for filled shapes: the largest (by `size`) at the back, so
// a smaller shape is never hidden behind a larger one.
std::vector<int> largestFirst(const ChartGeometry& g, const std::function<double(int)>& size);

} // namespace xrt
