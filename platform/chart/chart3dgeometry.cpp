/*
 * Works out what is needed to draw a 3-D chart and to find the grid point under a pixel. The
 * constructor reads the properties, finds the data ranges, and makes axes and contour levels
 * before placeBox projects the result. Values go through toBox into a box from -1 to 1 on each
 * axis, and then through the fitted view to the screen. placeBox fills the point, pixel and
 * drawing order tables, indexed by row * columns() + column, which the lookups and hit then read.
 * Rows run along x and columns along y.
 */
#include "platform/chart/chart3dgeometry.h"

#include "platform/chart/chart3d.h"
#include "platform/chart/chartproperties3d.h"
#include "platform/chart/chartstyle.h"
#include "platform/chart/griddata.h"

#include <QFontMetricsF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace xrt {

namespace {

constexpr double tickLength = 5;
constexpr double labelGap = 3;
constexpr double barShare = 0.8; // of the space between grid points

double length(QPointF p) {
    return std::hypot(p.x(), p.y());
}

} // namespace

const TitleIds& titleIds3d() {
    using namespace xrt3d;
    // The initializer is positional, so this order must match the one TitleIds expects.
    static const TitleIds ids{HeaderStrings,    FooterStrings,    HeaderFont,
                              FooterFont,       HeaderBackground, HeaderForeground,
                              FooterBackground, FooterForeground};
    return ids;
}

Vec3 Face3D::normal() const {
    // Sets just the component along the face's own axis, to -1 or 1 according to its side.
    Vec3 n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = side;
    return n;
}

Chart3DGeometry::Chart3DGeometry(const Chart3D& chart, QSizeF size)
    : chart(chart), data(chart.data()), size(size) {
    readProperties();
    QRectF body = titles.place(size);
    findRanges();
    double nominal[3];
    // The box is not projected yet, so its edge lengths are unknown. Half the body height, at
    // least 50 pixels, stands in until placeBox makes the axes again.
    std::fill(std::begin(nominal), std::end(nominal), std::max(body.height() / 2, 50.0));
    makeAxes(nominal, 60, false);
    makeLevels();
    const bool zoneMap = display.zoned || display.projectTop == xrt3d::ProjectZones ||
                         display.projectBottom == xrt3d::ProjectZones;
    // The legend needs the zones from makeLevels and takes the body by reference, so it must come
    // after the levels and before the graph area is fixed.
    if (data != nullptr && zoneMap)
        makeZoneLegend(body);
    graph = body;
    placeBox();
}

void Chart3DGeometry::findRanges() {
    if (data == nullptr)
        return; // an empty unit box
    auto range = [&](const std::vector<double>& values, double(&out)[2]) {
        // When all values are holes, the output range keeps what it held before.
        bool any = false;
        for (double v : values)
            if (!data->isHole(v)) {
                out[0] = any ? std::min(out[0], v) : v;
                out[1] = any ? std::max(out[1], v) : v;
                any = true;
            }
    };
    range(data->x, range_[0]);
    range(data->y, range_[1]);
    // A height counts only if its row and column coordinates exist too, matching the points
    // placeBox accepts. Otherwise a point that is not drawn could stretch the z axis.
    std::vector<double> shown;
    for (int r = 0; r < data->rows; ++r)
        for (int c = 0; c < data->columns; ++c)
            if (!data->isHole(data->at(r, c)) && !data->isHole(data->x[r]) &&
                !data->isHole(data->y[c]))
                shown.push_back(data->at(r, c));
    range(shown, range_[2]);
    if (display.bars) { // bars grow from zero
        range_[2][0] = std::min(range_[2][0], 0.0);
        range_[2][1] = std::max(range_[2][1], 0.0);
    }
}

void Chart3DGeometry::makeZoneLegend(QRectF& body) {
    for (const auto& [index, label] : chart.dataLabels)
        if (!label.empty())
            legend.title += (legend.title.empty() ? "" : ", ") + label;
    legend.boxes = true;
    // The z bounds close the first and last zone, so n levels give n + 2 edges and n + 1 zones,
    // and zone k runs from edge k to edge k + 1. For z from 0 to 10 with step 1 the top entry
    // reads "9 to 10".
    std::vector<double> edges{axes[2].min()};
    edges.insert(edges.end(), levelValues_.begin(), levelValues_.end());
    edges.push_back(axes[2].max());
    for (std::size_t k = zones.size(); k-- > 0;) { // the highest zone on top
        SeriesStyle style;
        style.line = zones[k];
        legend.entries.push_back({static_cast<int>(k),
                                  AxisScale::format(edges[k], contourStep) + " to " +
                                      AxisScale::format(edges[k + 1], contourStep),
                                  style});
    }
    legend.place(body);
}

void Chart3DGeometry::readProperties() {
    using namespace xrt3d;
    const auto& p = chart.props;
    titles.read(p, titleIds3d());
    readAxisFonts(p, AxisFont, AxisTitleFont, axisFont, titleFont);
    // The axis font is the fallback here, so readAxisFonts has to run first.
    legend.font = fontProperty(p, LegendFont, axisFont);
    axisTitles[0] = p.text(XAxisTitle);
    axisTitles[1] = p.text(YAxisTitle);
    axisTitles[2] = p.text(ZAxisTitle);

    display.mesh = p.integer(Mesh, 1) != 0;
    display.shaded = p.integer(Shaded, 0) != 0;
    display.contours = p.integer(Contours, 0) != 0;
    display.zoned = p.integer(Zoned, 0) != 0;
    display.hidden = p.integer(HiddenLines, 1) != 0;
    display.bars = p.integer(Type, Surface) == Bars;
    display.projectTop = static_cast<int>(p.integer(ProjectTop, ProjectNone));
    display.projectBottom = static_cast<int>(p.integer(ProjectBottom, ProjectNone));

    foreground = colorProperty(p, Foreground, Qt::black);
    // Falls back to the general foreground read just above, so the order of these two lines
    // matters.
    axisColor = colorProperty(p, GraphForeground, foreground);
    wall = colorProperty(p, DataAreaBackground, Qt::white);
    surfaceBottom = colorProperty(p, SurfaceBottomColor, QColor(40, 70, 200));
    surfaceTop = colorProperty(p, SurfaceTopColor, QColor(250, 220, 70));
    meshBottom = colorProperty(p, MeshBottomColor, Qt::black);
    meshTop = colorProperty(p, MeshTopColor, Qt::black);
}

void Chart3DGeometry::makeAxes(const double pixels[3], double xPerTick, bool keepBounds) {
    const double lh = QFontMetricsF(axisFont).height();
    for (int a = 0; a < 3; ++a) {
        // With keepBounds the present bounds are passed back as fixed ones, so the second pass
        // changes the tick step but not the mapping. The box heights stored by makeLevels depend
        // on that.
        const double bounds[2] = {axes[a].min(), axes[a].max()};
        // Only z is rounded out to a tick; x and y end exactly at the data, so the surface reaches
        // the sides of the box.
        axes[a] = AxisScale::make(range_[a][0], range_[a][1], keepBounds ? &bounds[0] : nullptr,
                                  keepBounds ? &bounds[1] : nullptr, false, pixels[a],
                                  a == 2 ? lh * 2.6 : xPerTick, a == 2);
    }
}

void Chart3DGeometry::makeLevels() {
    const AxisScale& z = axes[2];
    contourStep = AxisScale::niceStep(z.max() - z.min(), 10);
    levels.clear();
    levelValues_.clear();
    // The tolerances point inwards, unlike those in AxisScale::ticks, to leave out levels on the
    // bounds themselves, which would create empty zones. For z from 0 to 10 and step 1 the levels
    // are 1 to 9.
    const double first = std::ceil(z.min() / contourStep + 1e-9);
    const double last = std::floor(z.max() / contourStep - 1e-9);
    for (double k = first; k <= last && levels.size() < 1000; ++k) {
        levelValues_.push_back(k * contourStep);
        levels.push_back(toBox(2, k * contourStep));
    }
    zones.clear();
    const std::size_t count = levels.size() + 1;
    for (std::size_t k = 0; k < count; ++k) {
        // Hues run from blue at the bottom to red at the top: three zones get 240, 120 and 0. A
        // single zone gets 120, which also avoids dividing by zero.
        const double hue = count == 1 ? 120 : 240.0 * (1 - static_cast<double>(k) / (count - 1));
        zones.push_back(QColor::fromHsvF(static_cast<float>(hue / 360), 0.8f, 0.95f));
    }
}

double Chart3DGeometry::toBox(int axis, double value) const {
    return -1 + 2 * axes[axis].fraction(value);
}

void Chart3DGeometry::placeBox() {
    using namespace xrt3d;
    const auto& p = chart.props;
    view = Projection3D(p.real(XRotation, 25), p.real(YRotation, 0.34), p.real(ZRotation, 310),
                        p.real(PerspectiveDepth, 20));
    // Room around the box for the annotation and the axis titles.
    const QFontMetricsF metrics(axisFont);
    // Starts at the line height, so there is room even when all labels are narrower than that. The
    // labels measured are those of the provisional axes.
    double widest = metrics.height();
    for (const auto& axis : axes)
        for (const auto& t : axis.ticks())
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(t.label)));
    const bool titled = std::any_of(std::begin(axisTitles), std::end(axisTitles),
                                    [](const std::string& t) { return !t.empty(); });
    const double room = tickLength + labelGap + widest +
                        (titled ? QFontMetricsF(titleFont).height() + 2 * labelGap : 0) + chartPad;
    QRectF area = graph.adjusted(room, room, -room, -room);
    // A view too small for the margins still gets a 4 by 4 pixel area at its centre, so that fit
    // does not receive an empty or inverted rectangle.
    if (area.width() < 4 || area.height() < 4)
        area = QRectF(graph.center() - QPointF(2, 2), QSizeF(4, 4));
    // Translations are stored as fractions of the chart size. The y sign is turned so that
    // positive values move the chart up.
    view.fit(
        area, p.real(Scale, 1),
        QPointF(p.real(XTranslation, 0) * size.width(), -p.real(YTranslation, 0) * size.height()));

    // The axes again, now with the lengths they are drawn at.
    chooseEdges();
    // Edge lengths on the screen exist only now that the view is fitted and chooseEdges has picked
    // the edges.
    double pixels[3];
    for (int a = 0; a < 3; ++a)
        pixels[a] = length(screen(edges[a].to) - screen(edges[a].from));
    // The widest x label plus 24 pixels sets the tick distance for both x and y.
    double xPerTick = 24;
    for (const auto& t : axes[0].ticks())
        xPerTick =
            std::max(xPerTick, metrics.horizontalAdvance(QString::fromStdString(t.label)) + 24);
    makeAxes(pixels, xPerTick, true);

    const int n = rows() * columns();
    // The tables start as all invalid, and holes are skipped below, so they stay marked that way.
    // Without data n is 0 and the tables are empty.
    points_.assign(static_cast<std::size_t>(n), Vec3());
    valid_.assign(static_cast<std::size_t>(n), 0);
    pixels_.assign(static_cast<std::size_t>(n), QPointF());
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < columns(); ++c) {
            const double xv = data->x[r], yv = data->y[c], zv = data->at(r, c);
            if (data->isHole(xv) || data->isHole(yv) || data->isHole(zv))
                continue;
            const auto k = static_cast<std::size_t>(r * columns() + c);
            points_[k] = {toBox(0, xv), toBox(1, yv), toBox(2, zv)};
            valid_[k] = 1;
            pixels_[k] = screen(points_[k]);
        }
    // Must come last, since it reads the finished tables through point().
    order();
}

void Chart3DGeometry::chooseEdges() {
    // x and y along the bottom edge lower on the screen, z up the leftmost upright edge.
    for (int a = 0; a < 2; ++a) {
        double best = -INFINITY;
        for (double side : {-1.0, 1.0}) {
            const Vec3 from = a == 0 ? Vec3{-1, side, -1} : Vec3{side, -1, -1};
            const Vec3 to = a == 0 ? Vec3{1, side, -1} : Vec3{side, 1, -1};
            const Vec3 out = a == 0 ? Vec3{0, side, -1} : Vec3{side, 0, -1};
            const double low = (screen(from).y() + screen(to).y()) / 2;
            // Screen y grows downwards, so the larger mean is the lower edge. On a tie the first
            // side, -1, is kept.
            if (low > best) {
                best = low;
                const Vec3 mid = (from + to) * 0.5;
                // The outward direction is found on the screen, by projecting a small step away
                // from the box at the middle of the edge.
                edges[a] = {from, to, screen(mid + out * 0.25) - screen(mid)};
            }
        }
    }
    double leftmost = INFINITY;
    for (int corner = 0; corner < 4; ++corner) {
        // The two bits of the corner number choose the signs: 0 is (-1, -1), 1 is (1, -1), 2 is
        // (-1, 1) and 3 is (1, 1).
        const double xs = corner & 1 ? 1 : -1, ys = corner & 2 ? 1 : -1;
        const Vec3 from{xs, ys, -1}, to{xs, ys, 1};
        const double left = (screen(from).x() + screen(to).x()) / 2;
        if (left < leftmost) {
            leftmost = left;
            const Vec3 mid{xs, ys, 0};
            edges[2] = {from, to, screen(mid + Vec3{xs, ys, 0} * 0.25) - screen(mid)};
        }
    }
    for (auto& edge : edges) {
        const double l = length(edge.outward);
        // Seen nearly end on, the step shrinks to almost nothing on the screen. Pointing straight
        // down instead avoids dividing by zero.
        edge.outward = l > 1e-6 ? edge.outward / l : QPointF(0, 1);
    }
}

void Chart3DGeometry::order() {
    // Lists the bars or cells that can be drawn, farthest first, so that nearer ones paint over
    // those behind. An entry is the index of a bar's point or of a cell's corner with the lowest
    // row and column.
    order_.clear();
    std::vector<double> depth;
    if (display.bars) {
        Vec3 low, high;
        for (int r = 0; r < rows(); ++r)
            for (int c = 0; c < columns(); ++c)
                if (bar(r, c, low, high)) {
                    order_.push_back(r * columns() + c);
                    depth.push_back(view.depth((low + high) * 0.5));
                }
    } else {
        Vec3 corners[4];
        // A cell needs the next row and column as well, so the last of each starts none, and a
        // grid with a single row or column has no cells.
        for (int r = 0; r + 1 < rows(); ++r)
            for (int c = 0; c + 1 < columns(); ++c)
                if (cell(r, c, corners)) {
                    order_.push_back(r * columns() + c);
                    depth.push_back(
                        view.depth((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25));
                }
    }
    // Sorts positions instead of the entries, because depth runs parallel to order_ and is looked
    // up by position.
    std::vector<std::size_t> index(order_.size());
    std::iota(index.begin(), index.end(), 0);
    std::sort(index.begin(), index.end(),
              [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    std::vector<int> sorted;
    sorted.reserve(index.size());
    for (std::size_t i : index)
        sorted.push_back(order_[i]);
    order_ = std::move(sorted);
}

int Chart3DGeometry::rows() const {
    return data ? data->rows : 0;
}

int Chart3DGeometry::columns() const {
    return data ? data->columns : 0;
}

std::optional<Vec3> Chart3DGeometry::point(int row, int column) const {
    // Tested before the tables are used, so callers may ask for neighbours beyond the edge of the
    // grid. Holes give the same empty result.
    if (row < 0 || row >= rows() || column < 0 || column >= columns())
        return std::nullopt;
    const auto k = static_cast<std::size_t>(row * columns() + column);
    if (!valid_[k])
        return std::nullopt;
    return points_[k];
}

std::optional<QPointF> Chart3DGeometry::pixel(int row, int column) const {
    // point() checks both the range and the holes, which makes the plain index below valid.
    if (!point(row, column))
        return std::nullopt;
    return pixels_[static_cast<std::size_t>(row * columns() + column)];
}

int Chart3DGeometry::zoneOf(double z) const {
    // Takes a height in box coordinates, not a data value. A height equal to a level belongs to
    // the zone above it: with levels -0.5, 0 and 0.5, height 0 gives zone 2. The result is at most
    // levels.size(), the last index of zones.
    return static_cast<int>(std::upper_bound(levels.begin(), levels.end(), z) - levels.begin());
}

QColor Chart3DGeometry::surfaceColor(double z) const {
    // Maps box heights from -1 to 1 onto shares from 0 to 1, so height 0 gives 0.5; heights
    // outside the box are clamped.
    return blend(surfaceTop, surfaceBottom, std::clamp((z + 1) / 2, 0.0, 1.0));
}

QColor Chart3DGeometry::meshColor(double z) const {
    return blend(meshTop, meshBottom, std::clamp((z + 1) / 2, 0.0, 1.0));
}

bool Chart3DGeometry::cell(int row, int column, Vec3 corners[4]) const {
    // The corners go round the cell, so that joining them in order gives its outline and not a
    // crossed shape.
    const int at[4][2] = {
        {row, column}, {row + 1, column}, {row + 1, column + 1}, {row, column + 1}};
    for (int k = 0; k < 4; ++k) {
        const auto p = point(at[k][0], at[k][1]);
        // One missing corner drops the whole cell. The corners found before it have been written
        // already, so callers must not use them after false.
        if (!p)
            return false;
        corners[k] = *p;
    }
    return true;
}

bool Chart3DGeometry::bar(int row, int column, Vec3& low, Vec3& high) const {
    const auto p = point(row, column);
    if (!p)
        return false;
    // Half the bar's width along one axis: a share of the gap to the nearer neighbour.
    auto half = [&](const std::vector<double>& coordinates, int index, int axis) {
        double gap = INFINITY;
        const double here = toBox(axis, coordinates[static_cast<std::size_t>(index)]);
        for (int other : {index - 1, index + 1}) {
            if (other < 0 || other >= static_cast<int>(coordinates.size()) ||
                data->isHole(coordinates[static_cast<std::size_t>(other)]))
                continue;
            const double d =
                std::fabs(toBox(axis, coordinates[static_cast<std::size_t>(other)]) - here);
            // Neighbours with the same coordinate are passed over, since a gap of zero would give
            // a bar without width.
            if (d > 0)
                gap = std::min(gap, d);
        }
        // Neighbours 0.5 and 0.7 away give 0.5 * 0.8 / 2 = 0.2, so the bar is 0.4 wide. Without a
        // usable neighbour the half width is 0.8 of a box unit.
        return std::isfinite(gap) ? gap * barShare / 2 : barShare;
    };
    const double hx = half(data->x, row, 0), hy = half(data->y, column, 1);
    // Bars stand on zero, or on the nearer z bound when zero is off the axis.
    const double base = toBox(2, std::clamp(0.0, axes[2].min(), axes[2].max()));
    // For a value below the base, min and max swap the ends, so low stays the lower corner.
    low = {p->x - hx, p->y - hy, std::min(base, p->z)};
    high = {p->x + hx, p->y + hy, std::max(base, p->z)};
    return true;
}

void Chart3DGeometry::boxFaces(const Vec3& low, const Vec3& high, Face3D faces[6]) {
    auto get = [](const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    auto set = [](Vec3& v, int axis, double value) {
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    };
    int k = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (int side : {-1, 1}) {
            Face3D& face = faces[k++];
            face.axis = axis;
            face.side = side;
            // The two other axes in cyclic order: for a face across y (axis 1) u is z and v is x.
            // The four pairs below then go round the face.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const double uv[4][2] = {{get(low, u), get(low, v)},
                                     {get(high, u), get(low, v)},
                                     {get(high, u), get(high, v)},
                                     {get(low, u), get(high, v)}};
            for (int i = 0; i < 4; ++i) {
                Vec3 corner;
                set(corner, axis, side < 0 ? get(low, axis) : get(high, axis));
                set(corner, u, uv[i][0]);
                set(corner, v, uv[i][1]);
                face.corners[i] = corner;
            }
        }
}

bool Chart3DGeometry::seen(const Face3D& face) const {
    // The face is flat, so any of its corners would do for this test.
    return view.facesViewer(face.corners[0], face.normal());
}

QPolygonF Chart3DGeometry::outline(const Vec3* corners, int count) const {
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << screen(corners[i]);
    return polygon;
}

Chart3DGeometry::Hit Chart3DGeometry::hit(QPointF at) const {
    Hit found;
    auto nearest = [&](int row, int column) {
        const auto p = pixel(row, column);
        const double d = p ? length(*p - at) : INFINITY;
        // The first point found is taken whatever its distance; later ones must be strictly
        // closer, so the earlier point wins a tie.
        if (p && (found.row < 0 || d < found.distance))
            found = {row, column, d};
    };
    // The nearest cell or bar under the pixel.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const int row = *it / columns(), column = *it % columns();
        if (display.bars) {
            Vec3 low, high;
            Face3D faces[6];
            // The result needs no check, because order() lists only points for which bar()
            // succeeded. The same holds for cell() below.
            bar(row, column, low, high);
            boxFaces(low, high, faces);
            for (const Face3D& face : faces)
                if (seen(face) && outline(face.corners, 4).containsPoint(at, Qt::OddEvenFill)) {
                    // The answer is the bar's own grid point, but the distance is measured to that
                    // point's pixel, so it can be large for a click low on a tall bar.
                    nearest(row, column);
                    return found;
                }
        } else {
            Vec3 corners[4];
            cell(row, column, corners);
            if (outline(corners, 4).containsPoint(at, Qt::OddEvenFill)) {
                // Of the cell's four corners, the one closest on the screen is reported.
                nearest(row, column);
                nearest(row + 1, column);
                nearest(row + 1, column + 1);
                nearest(row, column + 1);
                return found;
            }
        }
    }
    // Nothing lies under the pixel, so the closest valid point of the whole grid is given, however
    // far away; the caller can judge by the distance. A grid without valid points leaves the
    // result as it was created.
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < columns(); ++c)
            nearest(r, c);
    return found;
}

} // namespace xrt
