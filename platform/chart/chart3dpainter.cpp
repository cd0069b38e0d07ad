// Drawing a laid-out 3-D chart in painter's order: the box's back walls with their grid
// lines and the maps projected on them, then the cells of the surface or the bars from
// the farthest to the nearest, then what lies in front, the axes, legend and texts.
#include "platform/chart/chart3dgeometry.h"

#include "platform/chart/chart3d.h"
#include "platform/chart/chartproperties3d.h"
#include "platform/chart/chartstyle.h"
#include "platform/chart/levelcuts.h"
#include "platform/chart/textbox.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace xrt {

namespace {

// Both distances are in screen pixels, because paintAxes adds them to projected points along the
// edge's unit outward direction, so they do not grow when the box is zoomed.
constexpr double tickLength = 5;
constexpr double labelGap = 3;
constexpr double frontMapOpacity = 0.35; // a zone map in front must not hide the data

// Fills without antialiasing, so that neighbouring cells meet without a seam.
void fillPolygon(QPainter& painter, const QPointF* points, int count, const QColor& color) {
    // Antialiasing is switched on again at the end whatever it was before, and the painter is left
    // with no pen and with this colour as its brush. A caller that draws lines afterwards must set
    // its own pen first.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(points, count);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// Holds references to the painter and the geometry, so both must outlive it. The paint methods
// leave pen, brush and font changed and set what they need themselves. Their order matters: walls,
// maps behind the data, surface or bars, maps in front, axes, because later drawing covers earlier
// drawing.
class SurfacePainter {
public:
    SurfacePainter(QPainter& painter, const Chart3DGeometry& g) : p_(painter), g_(g) {}

    void paintWalls();
    // The maps on the bottom and top faces: those behind the data (front false) or
    // those in front of it.
    void paintMaps(bool front);
    void paintSurface();
    void paintBars();
    void paintAxes();

private:
    // A NaN planeZ means that the point keeps its own height, as the surface and bars need. With
    // -1 or 1 the point drops onto the bottom or top of the box before projection, which is how a
    // map is flattened.
    QPointF flatScreen(const Vec3& v, double planeZ) const {
        return g_.screen(std::isnan(planeZ) ? v : Vec3{v.x, v.y, planeZ});
    }
    // The parts of a cell in each zone, as fill(points in box coordinates, zone).
    template <typename F> void zonePieces(const Vec3 c[4], F fill) const;
    // The pieces of contour line in a cell, as draw(from, to).
    template <typename F> void contourPieces(const Vec3 c[4], F draw) const;
    void fillPieceAt(const std::vector<Vec3>& piece, const QColor& color, double planeZ);
    void paintMap(int kind, double planeZ, bool front);
    void gridLines(const Face3D& face);

    QPainter& p_;
    const Chart3DGeometry& g_;
    std::vector<Vec3> piece_;
    // Scratch space that fillPieceAt refills on each call, so that painting many small pieces does
    // not allocate a new array for each.
    std::vector<QPointF> screenPoints_;
};

template <typename F> void SurfacePainter::zonePieces(const Vec3 c[4], F fill) const {
    const Vec3 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25;
    const int zone = g_.zoneOf(c[0].z);
    if (g_.zoneOf(c[1].z) == zone && g_.zoneOf(c[2].z) == zone && g_.zoneOf(c[3].z) == zone &&
        g_.zoneOf(centre.z) == zone) {
        fill(std::vector<Vec3>(c, c + 4), zone);
        return;
    }
    // Four triangles about the centre, each cut into its bands.
    std::vector<Vec3> triangle(3), part;
    // There is one zone more than there are levels. With levels 0 and 0.5, zone 0 lies below 0,
    // zone 1 between them, and zone 2 above 0.5, so the last zone's number equals the level count.
    const int last = static_cast<int>(g_.levels.size());
    for (int k = 0; k < 4; ++k) {
        triangle = {c[k], c[(k + 1) % 4], centre};
        // The braces pick the minmax that returns copies. The two-argument form returns
        // references, which would dangle if it were given temporaries.
        const auto [lo, hi] = std::minmax({c[k].z, c[(k + 1) % 4].z, centre.z});
        for (int zoneIndex = g_.zoneOf(lo); zoneIndex <= g_.zoneOf(hi); ++zoneIndex) {
            // The lowest and highest bands are open-ended, which also keeps the index inside the
            // levels. With levels 0 and 0.5, a triangle from -0.2 to 0.7 is cut three times: below
            // 0, from 0 to 0.5, and above 0.5.
            clipBetween(triangle, zoneIndex == 0 ? -INFINITY : g_.levels[zoneIndex - 1],
                        zoneIndex == last ? INFINITY : g_.levels[zoneIndex], part);
            // A triangle that only touches a level can leave a point or an edge in the next band,
            // which has no area to fill.
            if (part.size() >= 3)
                fill(part, zoneIndex);
        }
    }
}

template <typename F> void SurfacePainter::contourPieces(const Vec3 c[4], F draw) const {
    // The same centre and the same four triangles as in zonePieces, so contour lines run along the
    // borders of the filled bands. Cutting the cell differently in one of them would pull the two
    // apart.
    const Vec3 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25;
    const auto [lo, hi] = std::minmax({c[0].z, c[1].z, c[2].z, c[3].z});
    // Needs the levels in rising order. With levels -0.5, 0 and 0.5 and a cell from -0.1 to 0.4,
    // the search starts at 0 and the loop stops at 0.5, so only one level is traced.
    auto level = std::lower_bound(g_.levels.begin(), g_.levels.end(), lo);
    for (; level != g_.levels.end() && *level <= hi; ++level)
        for (int k = 0; k < 4; ++k) {
            Vec3 from, to;
            if (crossing(c[k], c[(k + 1) % 4], centre, *level, from, to) &&
                (from.x != to.x || from.y != to.y))
                draw(from, to);
        }
}

void SurfacePainter::fillPieceAt(const std::vector<Vec3>& piece, const QColor& color,
                                 double planeZ) {
    screenPoints_.clear();
    for (const Vec3& v : piece)
        screenPoints_.push_back(flatScreen(v, planeZ));
    fillPolygon(p_, screenPoints_.data(), static_cast<int>(screenPoints_.size()), color);
}

void SurfacePainter::paintWalls() {
    Face3D faces[6];
    Chart3DGeometry::boxFaces({-1, -1, -1}, {1, 1, 1}, faces);
    for (const Face3D& face : faces) {
        // A face turned towards the viewer would stand between the viewer and the data, so only
        // the faces turned away become walls.
        if (g_.seen(face))
            continue;
        const QPolygonF outline = g_.outline(face.corners, 4);
        p_.setPen(Qt::NoPen);
        p_.setBrush(g_.wall);
        p_.drawPolygon(outline);
        gridLines(face);
        p_.setPen(QPen(g_.foreground, 1));
        p_.setBrush(Qt::NoBrush);
        p_.drawPolygon(outline);
    }
}

void SurfacePainter::gridLines(const Face3D& face) {
    using namespace xrt3d;
    static const int shownIds[3] = {XGridShown, YGridShown, ZGridShown};
    static const int patternIds[3] = {XGridPattern, YGridPattern, ZGridPattern};
    const auto& props = g_.chart.props;
    for (int a = 0; a < 3; ++a) {
        // A grid line marks one value of axis a, so it cannot lie on a face that is perpendicular
        // to that axis: the whole face has a single value there.
        if (a == face.axis || props.integer(shownIds[a], 0) == 0)
            continue;
        SeriesStyle style;
        style.line = blend(g_.foreground, g_.wall, 0.3);
        style.linePattern =
            std::max<int>(xrt2d::LineSolid, static_cast<int>(props.integer(patternIds[a], 0)));
        p_.setPen(style.pen());
        // The axis numbers 0, 1 and 2 add up to 3, so taking away two of them leaves the third. On
        // the bottom face (axis 2), lines for x (0) run across 3 - 0 - 2 = 1, which is y.
        const int across = 3 - a - face.axis; // the face's other axis
        for (const auto& tick : g_.axes[a].ticks()) {
            const double at = g_.toBox(a, tick.value);
            // The small tolerance keeps a tick that rounding has pushed just past the box's edge.
            // Written as a negated test, it also drops a NaN position, for which both comparisons
            // are false.
            if (!(at >= -1 - 1e-9 && at <= 1 + 1e-9))
                continue;
            // Starting from a corner gives both ends the face's own fixed coordinate. The other
            // two coordinates are then overwritten.
            Vec3 from = face.corners[0], to = face.corners[0];
            auto set = [](Vec3& v, int axis, double value) {
                (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
            };
            set(from, a, at);
            set(to, a, at);
            set(from, across, -1);
            set(to, across, 1);
            p_.drawLine(g_.screen(from), g_.screen(to));
        }
    }
}

void SurfacePainter::paintMaps(bool front) {
    Face3D faces[6];
    Chart3DGeometry::boxFaces({-1, -1, -1}, {1, 1, 1}, faces);
    // Relies on the order in which boxFaces fills its array: index 4 must be the face at z = -1
    // and index 5 the one at z = 1, matching the planes passed below.
    const Face3D& bottom = faces[4];
    const Face3D& top = faces[5];
    // A face that is seen lies in front of the data, and one that is not seen lies behind it. As
    // paintChart3D calls this once with false and once with true, each face's map gets its turn
    // exactly once.
    if (g_.seen(bottom) == front)
        paintMap(g_.display.projectBottom, -1, front);
    if (g_.seen(top) == front)
        paintMap(g_.display.projectTop, 1, front);
}

void SurfacePainter::paintMap(int kind, double planeZ, bool front) {
    if (kind != xrt3d::ProjectContours && kind != xrt3d::ProjectZones)
        return;
    // Saving the state confines the lowered opacity to this map. Without the restore, the axes
    // painted afterwards would be faint too.
    p_.save();
    if (front && kind == xrt3d::ProjectZones)
        p_.setOpacity(frontMapOpacity);
    p_.setPen(QPen(g_.foreground, 1));
    Vec3 c[4];
    for (int r = 0; r + 1 < g_.rows(); ++r)
        for (int col = 0; col + 1 < g_.columns(); ++col) {
            if (!g_.cell(r, col, c))
                continue;
            if (kind == xrt3d::ProjectZones)
                zonePieces(c, [&](const std::vector<Vec3>& piece, int zone) {
                    fillPieceAt(piece, g_.zones[static_cast<std::size_t>(zone)], planeZ);
                });
            else
                contourPieces(c, [&](const Vec3& from, const Vec3& to) {
                    p_.drawLine(flatScreen(from, planeZ), flatScreen(to, planeZ));
                });
        }
    p_.restore();
}

// Hides what is behind by painting over it: cells come farthest first, and within a cell the fill
// goes down before the contours and mesh. Zones take precedence over shading, and shading over the
// plain wall-coloured fill. With none of the three, nothing is filled and the lines of farther
// cells show through.
void SurfacePainter::paintSurface() {
    const Display3D& d = g_.display;
    const QPen contourPen(g_.foreground, 1);
    Vec3 c[4];
    QPointF quad[4];
    for (int index : g_.farToNear()) {
        // Undoes row * columns + column. With 5 columns, index 13 is row 2, column 3.
        const int r = index / g_.columns(), col = index % g_.columns();
        // The result is not tested, so farToNear() must list only cells whose four corners exist.
        g_.cell(r, col, c);
        for (int k = 0; k < 4; ++k)
            quad[k] = g_.screen(c[k]);
        const double middle = (c[0].z + c[1].z + c[2].z + c[3].z) / 4;
        if (d.zoned)
            zonePieces(c, [&](const std::vector<Vec3>& piece, int zone) {
                fillPieceAt(piece, g_.zones[static_cast<std::size_t>(zone)], NAN);
            });
        else if (d.shaded)
            fillPolygon(p_, quad, 4, g_.surfaceColor(middle));
        else if (d.hidden)
            fillPolygon(p_, quad, 4, g_.wall);
        if (d.contours) {
            // Set again for each cell, because filling the cell has just removed the pen.
            p_.setPen(contourPen);
            contourPieces(c, [&](const Vec3& from, const Vec3& to) {
                p_.drawLine(g_.screen(from), g_.screen(to));
            });
        }
        if (d.mesh) {
            p_.setPen(QPen(g_.meshColor(middle), 1));
            p_.setBrush(Qt::NoBrush);
            p_.drawPolygon(quad, 4);
        }
    }
}

void SurfacePainter::paintBars() {
    const Display3D& d = g_.display;
    // Bars without zones or shading are all filled with the wall colour, so they get an outline
    // even when the mesh is off. Otherwise neighbouring bars would merge into one patch.
    const bool plain = !d.zoned && !d.shaded;
    Vec3 low, high;
    Face3D faces[6];
    std::vector<Vec3> face(4), part;
    for (int index : g_.farToNear()) {
        const int r = index / g_.columns(), col = index % g_.columns();
        g_.bar(r, col, low, high);
        const double value = g_.point(r, col)->z;
        Chart3DGeometry::boxFaces(low, high, faces);
        for (const Face3D& f : faces) {
            if (!g_.seen(f))
                continue;
            // Sides darker than the top, so that a bar reads as a solid.
            auto lit = [&](const QColor& color) {
                // A factor of 100 leaves a colour unchanged. Faces across x are darkened by 115
                // and those across y by 135, so the two visible sides differ from each other as
                // well.
                return f.axis == 2 ? color : color.darker(f.axis == 0 ? 115 : 135);
            };
            face.assign(f.corners, f.corners + 4);
            if (d.zoned) {
                // Corners 0 and 2 are opposite, so their heights span the face. On a top face they
                // are equal and the loop runs for a single zone.
                const auto [lo, hi] = std::minmax({face[0].z, face[2].z});
                const int last = static_cast<int>(g_.levels.size());
                for (int zone = g_.zoneOf(lo); zone <= g_.zoneOf(hi); ++zone) {
                    clipBetween(face, zone == 0 ? -INFINITY : g_.levels[zone - 1],
                                zone == last ? INFINITY : g_.levels[zone], part);
                    if (part.size() >= 3)
                        fillPieceAt(part, lit(g_.zones[static_cast<std::size_t>(zone)]), NAN);
                }
            } else {
                fillPieceAt(face, lit(d.shaded ? g_.surfaceColor(value) : g_.wall), NAN);
            }
            // Top and bottom faces have one height throughout, so no level can cross them.
            if (d.contours && f.axis != 2) {
                p_.setPen(QPen(g_.foreground, 1));
                for (double level : g_.levels) {
                    if (level <= low.z || level >= high.z)
                        continue;
                    Vec3 from = f.corners[0], to = f.corners[0];
                    from.z = to.z = level;
                    if (f.axis == 0) {
                        from.y = low.y;
                        to.y = high.y;
                    } else {
                        from.x = low.x;
                        to.x = high.x;
                    }
                    p_.drawLine(g_.screen(from), g_.screen(to));
                }
            }
            if (d.mesh || plain) {
                p_.setPen(QPen(d.mesh ? g_.meshColor(value) : g_.foreground, 1));
                p_.setBrush(Qt::NoBrush);
                p_.drawPolygon(g_.outline(f.corners, 4));
            }
        }
    }
}

void SurfacePainter::paintAxes() {
    p_.setFont(g_.axisFont);
    const QFontMetricsF metrics(g_.axisFont);
    const QFontMetricsF titleMetrics(g_.titleFont);
    // How far a box of `w` x `h` centred on a line reaches along the unit direction `o`.
    auto reach = [](QPointF o, double w, double h) {
        return std::fabs(o.x()) * w / 2 + std::fabs(o.y()) * h / 2;
    };
    // Where two axes meet their end labels would overlap: the later one is left out.
    std::vector<QRectF> drawn;
    for (int a = 0; a < 3; ++a) {
        const AxisEdge3D& edge = g_.edges[a];
        const QPointF o = edge.outward;
        p_.setPen(QPen(g_.axisColor, 1));
        p_.drawLine(g_.screen(edge.from), g_.screen(edge.to));
        double farthest = 0;
        for (const auto& tick : g_.axes[a].ticks()) {
            const double f = g_.axes[a].fraction(tick.value);
            if (!(f >= -1e-9 && f <= 1 + 1e-9))
                continue;
            // The position is interpolated in the box and then projected, so that ticks go through
            // the same view as the data.
            const QPointF at = g_.screen(edge.from + (edge.to - edge.from) * f);
            p_.drawLine(at, at + o * tickLength);
            const QString text = QString::fromStdString(tick.label);
            const double w = metrics.horizontalAdvance(text), h = metrics.height();
            const double r = reach(o, w, h);
            const QPointF centre = at + o * (tickLength + labelGap + r);
            const QRectF box(centre.x() - w / 2 - 1, centre.y() - h / 2, w + 2, h);
            farthest = std::max(farthest, 2 * r);
            // The list also holds this axis's earlier labels, so crowded ones are thinned out too.
            // The tick mark is already drawn and the label's depth already counted in `farthest`,
            // so leaving out the text does not move the title.
            if (std::any_of(drawn.begin(), drawn.end(),
                            [&](const QRectF& other) { return other.intersects(box); }))
                continue;
            p_.drawText(box, Qt::AlignCenter, text);
            drawn.push_back(box);
        }
        if (g_.axisTitles[a].empty())
            continue;
        const QString title = QString::fromStdString(g_.axisTitles[a]);
        const double w = titleMetrics.horizontalAdvance(title), h = titleMetrics.height();
        // With a deepest label of 30 pixels, labels end at most 5 + 3 + 30 = 38 pixels from the
        // axis, and the title begins at 5 + 2 * 3 + 30 = 41, one gap further out.
        const QPointF centre = g_.screen((edge.from + edge.to) * 0.5) +
                               o * (tickLength + 2 * labelGap + farthest + reach(o, w, h));
        p_.setFont(g_.titleFont);
        p_.drawText(QRectF(centre.x() - w / 2 - 1, centre.y() - h / 2, w + 2, h), Qt::AlignCenter,
                    title);
        // The next axis draws its labels with the font set here, and they are measured with
        // axisFont.
        p_.setFont(g_.axisFont);
    }
}

void paintTextAreas3D(QPainter& painter, const Chart3DGeometry& g) {
    using namespace xrt3d;
    for (XrtHandle handle : g.chart.textAreas) {
        const auto* area = HandleTable::instance().find<TextArea3D>(handle);
        if (area == nullptr)
            continue;
        const auto& p = area->props;
        TextBox box =
            readTextBox(p, TextStrings, TextFont, TextForeground, TextBackground, TextBorderStyle);
        const int row = static_cast<int>(p.integer(AttachRow, -1));
        const int column = static_cast<int>(p.integer(AttachColumn, -1));
        // Attaching to a point is the default, but row and column default to -1, so an area with
        // none of these set falls through to its TextX and TextY position.
        if (p.integer(AttachTo, AttachToPoint) == AttachToPoint && row >= 0 && column >= 0) {
            box.point = g.pixel(row, column);
            if (!box.point)
                continue; // its point is not drawn
            box.anchor = static_cast<int>(p.integer(TextAnchor, xrt2d::AnchorNorthEast));
        } else {
            box.topLeft = QPointF(static_cast<double>(p.integer(TextX, 0)),
                                  static_cast<double>(p.integer(TextY, 0)));
        }
        paintTextBox(painter, box, g.size);
    }
}

} // namespace

void paintChart3D(QPainter& painter, const Chart3DGeometry& g) {
    using namespace xrt3d;
    const auto& props = g.chart.props;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), g.size), colorProperty(props, Background, Qt::white));
    paintTitles(painter, g.titles, props, titleIds3d(), g.foreground);
    if (props.has(GraphBackground))
        painter.fillRect(g.graph, colorFromRef(props.integer(GraphBackground, 0)));
    // A zoomed or moved view can reach past its box; it must not paint over the titles,
    // the legend or the window around the graph.
    painter.save();
    // The clip covers the axes as well, so labels reaching past the graph area are cut off. The
    // legend and text areas come after the restore and may lie anywhere in the chart.
    painter.setClipRect(g.graph);
    SurfacePainter surface(painter, g);
    surface.paintWalls();
    surface.paintMaps(false);
    if (g.display.bars)
        surface.paintBars();
    else
        surface.paintSurface();
    surface.paintMaps(true);
    surface.paintAxes();
    painter.restore();
    paintLegend(painter, g.legend, colorProperty(props, LegendForeground, g.foreground),
                colorProperty(props, LegendBackground, Qt::white));
    paintTextAreas3D(painter, g);
}

} // namespace xrt
