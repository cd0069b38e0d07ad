// Where everything of a 2-D chart goes at one size: the header, footer, legend, graph
// and data areas, the axes, the depth look, and the pixel of every data point. Drawing
// and picking both work from it, so a click finds what is drawn.
#pragma once

#include "platform/chart/axisscale.h"
#include "platform/chart/chartstyle.h"
#include "platform/chart/legendlayout.h"
#include "platform/chart/titleboxes.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <string>
#include <vector>

namespace xrt {

class Chart2D;
class ChartData;

// How a chart type is drawn.
enum class Family {
    Plot,
    Area,
    Bar,
    StackingBar,
    HiLo,
    HiLoOpenClose,
    Candle,
    Pie,
    Polar,
    Radar,
    FilledRadar
};
Family familyOf(long long type);
const TitleIds& titleIds2d();

struct AxisAnnotation {
    double position; // pixel along the axis
    std::string text;
};

// One slice of a pie: the sets of one point index share a pie.
struct PieSlice {
    int set; // -1 for the slice that gathers the small ones
    double value;
    double startDegrees, spanDegrees;
};
struct PieGeometry {
    int point;
    QPointF center;
    double radius;
    std::string label;
    std::vector<PieSlice> slices;
};

class ChartGeometry {
public:
    ChartGeometry(const Chart2D& chart, QSizeF size);

    const Chart2D& chart;
    const ChartData* data;
    Family family;
    QSizeF size;

    TitleBoxes titles;
    LegendLayout legend;
    QFont axisFont, titleFont;
    QRectF graph, dataArea;
    // The face of the data area on which data are drawn, and the offset of its back
    // wall when the depth look is on (zero otherwise).
    QRectF front;
    QPointF depth;
    int margins[4] = {0, 0, 0, 0}; // bottom, left, right, top: as drawn

    AxisScale xAxis, yAxis;
    std::vector<AxisAnnotation> xAnnotations, yAnnotations;
    double xAnnotationAngle = 0; // degrees
    std::string xTitle, yTitle;

    // Radial charts: the circle they are drawn in.
    QPointF center;
    double radius = 0;
    int spokes = 0; // radar
    std::vector<PieGeometry> pies;

    bool cartesian() const;
    bool hasDepth() const { return depth.x() != 0 || depth.y() != 0; }
    // Pixel of data value (x, y) on the front face; nullopt for a hole or a value a
    // logarithmic axis cannot show.
    std::optional<QPointF> map(double x, double y) const;
    // Where point `point` of set `set` is drawn (a bar's end, a slice's middle).
    std::optional<QPointF> pointPosition(int set, int point) const;
    // A bar's rectangle on the front face; nullopt when it is not drawn.
    std::optional<QRectF> barRect(int set, int point) const;
    // Radar and polar: the pixel of a value on spoke `angleDegrees` (mathematical angle).
    QPointF radial(double angleDegrees, double value) const;
    double polarAngle(double x) const; // x of a polar chart in degrees
    double radarAngle(int spoke) const;

    bool isHole(double v) const;
    // Smallest gap between the x values of set 0 (1 without one): bar and tick widths.
    double xSpacing() const { return spacing_; }
    double x(int set, int point) const;
    double y(int set, int point) const;
    int setCount() const;
    int pointCount(int set) const;

    // A large series is drawn a slice at a time: a painter calls this for the points it
    // has drawn, and after each `pointsPerSlice` of them the chart's paintStop is asked.
    // True once it said stop; the drawing then ends where it is.
    static constexpr int pointsPerSlice = 20000;
    bool stopAfter(int points) const;

private:
    void layoutLegend(QRectF& body);
    void makeScales(QRectF area);
    void layoutMargins();
    void layoutDepth();
    void layoutRadial();
    void layoutPies();
    void annotate();
    double barBaseline() const;
    double computeSpacing() const;
    void valueRange(double& xMin, double& xMax, double& yMin, double& yMax) const;

    double spacing_ = 1;        // smallest gap between the x values of set 0
    mutable int sliceFill_ = 0; // points drawn since the stop request was last asked
    mutable bool stopped_ = false;
};

} // namespace xrt
