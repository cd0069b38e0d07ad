// Where everything of a 3-D chart goes at one size: the header, footer and legend, the
// box of the data turned by the view and fitted into the graph area, its axes, the
// contour levels and zones, and the pixel of every grid point. Drawing and picking both
// work from it, so a click finds what is drawn.
#pragma once

#include "platform/chart/axisscale.h"
#include "platform/chart/legendlayout.h"
#include "platform/chart/projection3d.h"
#include "platform/chart/titleboxes.h"

#include <QColor>
#include <QFont>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace xrt {

class Chart3D;
class GridData;

const TitleIds& titleIds3d();

struct Display3D {
    bool mesh = true, shaded = false, contours = false, zoned = false, hidden = true;
    bool bars = false;
    int projectTop = 0, projectBottom = 0; // xrt3d::Projection
};

// A face of an axis-aligned box: its corners in order around it, and its outward
// normal along `axis` (0 x, 1 y, 2 z) to the `side` (-1 or 1).
struct Face3D {
    Vec3 corners[4];
    int axis, side;
    Vec3 normal() const;
};

// An annotated axis: the box edge it runs along (values rising from `from` to `to`)
// and the direction on screen that points away from the box there.
struct AxisEdge3D {
    Vec3 from, to;
    QPointF outward;
};

class Chart3DGeometry {
public:
    Chart3DGeometry(const Chart3D& chart, QSizeF size);

    const Chart3D& chart;
    const GridData* data;
    QSizeF size;

    TitleBoxes titles;
    LegendLayout legend;
    QFont axisFont, titleFont;
    QRectF graph; // the box with its annotation and axis titles
    Display3D display;
    Projection3D view;
    AxisScale axes[3];   // x, y, z
    AxisEdge3D edges[3]; // where each axis is annotated
    std::string axisTitles[3];
    double contourStep = 1;     // in values
    std::vector<double> levels; // contour levels in box z, rising
    std::vector<QColor> zones;  // one per band between levels, lowest first
    QColor surfaceBottom, surfaceTop, meshBottom, meshTop, wall, foreground, axisColor;

    int rows() const;
    int columns() const;
    // Grid point (row, column) in box coordinates; nullopt for a missing one.
    std::optional<Vec3> point(int row, int column) const;
    // Where a grid point is drawn (a bar's top); nullopt for a missing one.
    std::optional<QPointF> pixel(int row, int column) const;
    QPointF screen(const Vec3& p) const { return view.screen(p); }

    // Box coordinate of an x, y or z value.
    double toBox(int axis, double value) const;
    // The band of a box height, 0 below the first level.
    int zoneOf(double z) const;
    // Colours ramped from bottom to top over the box's height.
    QColor surfaceColor(double z) const;
    QColor meshColor(double z) const;

    // The corners of the cell from (row, column) to (row + 1, column + 1) in order
    // around it; false when one is missing.
    bool cell(int row, int column, Vec3 corners[4]) const;
    // The box of the bar of a grid point: opposite corners, `low` on the base.
    bool bar(int row, int column, Vec3& low, Vec3& high) const;
    static void boxFaces(const Vec3& low, const Vec3& high, Face3D faces[6]);
    bool seen(const Face3D& face) const;
    QPolygonF outline(const Vec3* corners, int count) const;

    // Cells (of a surface) or bars, as row * columns + column, farthest first.
    const std::vector<int>& farToNear() const { return order_; }

    // The grid point that a pixel is on: the nearest corner of the nearest cell or the
    // bar under it, else the nearest drawn point; row -1 when none is drawn.
    struct Hit {
        int row = -1, column = -1;
        double distance = 0;
    };
    Hit hit(QPointF at) const;

private:
    void readProperties();
    void findRanges();
    void makeZoneLegend(QRectF& body);
    // The axes over the data ranges; with keepBounds only their ticks change.
    void makeAxes(const double pixels[3], double xPerTick, bool keepBounds);
    void placeBox();
    void chooseEdges();
    void makeLevels();
    void order();

    std::vector<Vec3> points_;
    std::vector<unsigned char> valid_;
    std::vector<QPointF> pixels_;
    std::vector<int> order_;
    std::vector<double> levelValues_;               // the contour levels in values
    double range_[3][2] = {{0, 1}, {0, 1}, {0, 1}}; // data ranges of x, y and z
};

void paintChart3D(QPainter& painter, const Chart3DGeometry& g);

} // namespace xrt
