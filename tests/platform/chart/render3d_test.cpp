/*
 * Renders 3D charts and checks pixel colours at places worked out from the chart itself. The usual
 * path is to build a surface with makeSurface, change its properties or grid, draw it with
 * render3d, ask gridPixel or cellMiddle where a point or cell lies at 640 by 480, and then count a
 * colour there with countNear or find line crossings with runsNear. Grid rows run along x and
 * columns along y. Properties stay on a chart between renders, so a loop that reuses one chart has
 * to set again whatever an earlier pass changed.
 */
#include "tests/platform/chart/chartfixture.h"

#include <cmath>

using namespace charttest;
using namespace xrt3d;

namespace {

const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0), black(0, 0, 0);

// Square of side 2r + 1 centred on p: r = 2 gives 25 pixels, so the thresholds of 20 below ask for
// four fifths of it and leave room for blended edges.
QRect around(QPoint p, int r) {
    return QRect(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1);
}

// Hue in degrees. Qt gives hueF as -1 for a colour without hue, so grey, black or white comes out
// as -360 and not as a plausible angle.
double hueOf(const QImage& image, QPoint at) {
    return image.pixelColor(at).hueF() * 360;
}

} // namespace

TEST_F(ChartTest, ShadingRampsFromTheBottomToTheTopColour) {
    // z = x y over [-1, 1]^2: high at two opposite corners, low at the other two.
    const XrtHandle chart =
        makeSurface(11, 11, -1, 1, -1, 1, [](double x, double y) { return x * y; });
    // The view from above is the one makeSurface leaves; it has to come first, since nothing in
    // the loop turns the chart back.
    for (bool topView : {true, false}) {
        if (!topView) // the default view, turned and in perspective
            Xrt3dSetValues(chart, XRotation, 25.0, YRotation, 0.34, ZRotation, 310.0,
                           PerspectiveDepth, 20.0, 0);
        const QImage image = render3d(chart, topView ? "shaded-top" : "shaded-turned");
        // Corner cells do not reach the extremes: the middle of cell (9,9) is at x = y = -1 + 0.2
        // * 9.5 = 0.9, so z = 0.81, about 90% of the way from -1 to 1. The tolerance of 60 allows
        // for that distance from pure red or blue.
        struct Case {
            int row, column;
            QColor color;
        } cases[] = {{9, 9, red}, {0, 0, red}, {9, 0, blue}, {0, 9, blue}};
        for (const auto& c : cases) {
            if (!topView && c.row == 0 && c.column == 9)
                continue; // the far corner, behind the saddle in this view
            const QPoint at = cellMiddle(chart, 640, 480, c.row, c.column);
            EXPECT_GE(countNear(image, around(at, 2), c.color, 60), 20)
                << topView << " " << c.row << "," << c.column;
        }
        // Halfway up the colour is halfway between.
        const QPoint middle = cellMiddle(chart, 640, 480, 5, 2);
        // This cell's middle is at x = 0.1, y = -0.5, so z = -0.05, just under half way; red and
        // blue need not be quite equal.
        const QColor mid = image.pixelColor(middle);
        EXPECT_NEAR(mid.red(), mid.blue(), 70) << topView;
    }
}

TEST_F(ChartTest, AHoleLeavesAGapInTheSurface) {
    const XrtHandle chart = makeSurface(11, 11, 0, 1, 0, 1, [](double x, double) { return x; });
    XrtHandle grid = 0;
    // The hole is written into the chart's own grid. Data is not set again, so the next render has
    // to pick up the change by itself.
    Xrt3dGetValues(chart, Data, &grid, 0);
    Xrt3dSetValues(chart, DataAreaBackground, ref(0, 255, 0), 0);
    // 1e308 marks a point as missing. Point (5,5) is a corner of cells (4,4), (4,5), (5,4) and
    // (5,5), and all four must go.
    ASSERT_EQ(Xrt3dSetGridValue(grid, 5, 5, 1e308), 1);
    const QImage image = render3d(chart, "surface-hole");
    // Where the missing point would be, and the middles of the four cells around it.
    const QPointF hole = (gridPixel(chart, 640, 480, 4, 5) + gridPixel(chart, 640, 480, 6, 5)) / 2;
    EXPECT_GE(countNear(image, around(hole.toPoint(), 2), green), 20);
    // These are the hole's diagonal neighbours; halfway from each to the hole is the middle of one
    // dropped cell, so (6,6) leads to cell (5,5).
    for (auto [row, column] : {std::pair{4, 4}, {4, 6}, {6, 4}, {6, 6}}) {
        const QPointF middle = (gridPixel(chart, 640, 480, row, column) + hole) / 2;
        EXPECT_GE(countNear(image, around(middle.toPoint(), 2), green), 20) << row << "," << column;
    }
    // The first four cells share an edge with the gap and the last lies far off. All must be
    // covered, so the gap may not spread.
    for (auto [row, column] : {std::pair{3, 5}, {6, 5}, {5, 3}, {5, 6}, {1, 1}})
        EXPECT_EQ(countNear(image, around(cellMiddle(chart, 640, 480, row, column), 2), green), 0)
            << row << "," << column;
}

TEST_F(ChartTest, AMissingCoordinateTakesItsColumnOut) {
    // An irregular grid whose third column has no y: the cells beside it are not drawn.
    const XrtHandle grid = Xrt3dMakeIrGridData(3, 4, 1e308, 1);
    grids_.push_back(grid);
    // ys[2] is missing, so the cells of columns 1 and 2, which both touch it, drop out and those
    // between y = 0 and 0.3 remain.
    const double xs[] = {0, 0.5, 1}, ys[] = {0, 0.3, 1e308, 1};
    Xrt3dSetIrGridXValues(grid, xs, 3);
    Xrt3dSetIrGridYValues(grid, ys, 4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            Xrt3dSetGridValue(grid, r, c, xs[r]);
    const XrtHandle chart = makeSurface(2, 2, 0, 1, 0, 1, [](double, double) { return 0; });
    Xrt3dSetValues(chart, Data, grid, DataAreaBackground, ref(0, 255, 0), 0);
    const QImage image = render3d(chart, "missing-column");
    // Both points still have coordinates, y = 0.3 and y = 1; halfway between them, at 0.65, is
    // inside the gap.
    const QPointF low = gridPixel(chart, 640, 480, 1, 1), high = gridPixel(chart, 640, 480, 1, 3);
    EXPECT_EQ(countNear(image, around(cellMiddle(chart, 640, 480, 0, 0), 2), green), 0);
    EXPECT_GE(countNear(image, around(((low + high) / 2).toPoint(), 2), green), 20);
    Xrt3dPickResult pick{};
    // Picks inside the gap, 20 pixels up from the last good column. Any column but the one without
    // a place is accepted, also the 0 that pick starts with.
    Xrt3dPick(chart, static_cast<int>(low.x()), static_cast<int>(low.y() - 20), &pick);
    EXPECT_NE(pick.column, 2);
}

TEST_F(ChartTest, ContourLinesLieAtTheLevels) {
    // z = x rises from 0 to 1: its contour lines cross the grid at x = 0.1, 0.2, ... 0.9,
    // inside the cells of 8 rows and along the rows of 11.
    for (int rows : {8, 11}) {
        // With 8 rows the spacing is 1/7 and no level falls on a row. With 11 it is 0.1 and each
        // level falls on one, where the cells on both sides could draw the line twice or not at
        // all.
        const XrtHandle chart =
            makeSurface(rows, 3, 0, 1, 0, 1, [](double x, double) { return x; });
        Xrt3dSetValues(chart, Shaded, 0, Contours, 1, Foreground, ref(0, 0, 0), 0);
        const QImage image = render3d(chart, "contours-" + std::to_string(rows));
        const QPointF left = gridPixel(chart, 640, 480, 0, 1);
        const QPointF right = gridPixel(chart, 640, 480, rows - 1, 1);
        // Along the middle column, from just inside one edge to just inside the other.
        const QPoint from = (left + (right - left) * 0.02).toPoint();
        const QPoint to = (left + (right - left) * 0.98).toPoint();
        const auto runs = runsNear(image, from, to, black, 150);
        // Stops on a wrong count, because runs[k] is matched with level k + 1 below and one lost
        // or extra line would shift all later ones.
        ASSERT_EQ(runs.size(), 9u) << rows;
        const double span = std::hypot(right.x() - left.x(), right.y() - left.y());
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const double x = 0.02 + 0.96 * runs[k] / std::max(std::abs(to.x() - from.x()), 1);
            EXPECT_NEAR(x, 0.1 * static_cast<double>(k + 1), 2 / span) << rows << " " << k;
        }
    }
}

TEST_F(ChartTest, ZonesFollowTheValuesAndMatchTheirLegend) {
    const XrtHandle chart = makeSurface(11, 3, 0, 1, 0, 1, [](double x, double) { return x; });
    Xrt3dSetValues(chart, Shaded, 0, Zoned, 1, 0);
    Xrt3dSetNthDataLabel(chart, 0, 0, "x");
    const QImage image = render3d(chart, "zones");
    // The legend's place, as picking finds it.
    QRect legend;
    Xrt3dPickResult pick{};
    // A sweep across the picture finds the legend's left and right, then one down its centre finds
    // top and bottom. Joining single pixels works from an empty start because QRect ignores a null
    // operand.
    for (int x = 0; x < 640; ++x)
        if (Xrt3dPick(chart, x, 240, &pick) == XrtRegionLegend)
            legend |= QRect(x, 240, 1, 1);
    ASSERT_FALSE(legend.isEmpty());
    for (int y = 0; y < 480; ++y)
        if (Xrt3dPick(chart, legend.center().x(), y, &pick) == XrtRegionLegend)
            legend |= QRect(legend.center().x(), y, 1, 1);
    // Along the grid the hue falls from blue to red, and every zone's colour is listed.
    const QPointF left = gridPixel(chart, 640, 480, 0, 1),
                  right = gridPixel(chart, 640, 480, 10, 1);
    double lastHue = 361;
    for (int k = 0; k < 10; ++k) {
        // Samples at 0.05, 0.15 and so on to 0.95, the middles of ten zones. Each hue must be
        // strictly below the last, so two zones sharing a colour fail, as do two colourless pixels
        // in a row.
        const QPoint at = (left + (right - left) * (0.05 + 0.1 * k)).toPoint();
        const double hue = hueOf(image, at);
        EXPECT_LT(hue, lastHue) << k;
        lastHue = hue;
        // Ten hues spread evenly from 240 to 0 are about 27 degrees apart, so a tolerance of 6
        // does not take a neighbouring zone's colour for this one.
        EXPECT_GT(countNear(image, legend, image.pixelColor(at), 6), 30) << k;
    }
    EXPECT_NEAR(hueOf(image, (left + (right - left) * 0.05).toPoint()), 240, 10);
    EXPECT_NEAR(hueOf(image, (left + (right - left) * 0.95).toPoint()), 0, 10);
}

TEST_F(ChartTest, HiddenLinesAreRemovedBehindTheSurface) {
    // Seen from above, the floor's grid lines lie behind the surface.
    const XrtHandle chart = makeSurface(5, 5, 0, 1, 0, 1, [](double x, double) { return x; });
    Xrt3dSetValues(chart, Shaded, 0, Mesh, 1, MeshBottomColor, ref(255, 0, 0), MeshTopColor,
                   ref(255, 0, 0), Foreground, ref(0, 0, 0), XGridShown, 1, YGridShown, 1, 0);
    const QPointF a = gridPixel(chart, 640, 480, 0, 0), b = gridPixel(chart, 640, 480, 4, 4);
    // The two corners come in data order, not screen order, hence normalized() before shrinking.
    // The 3 pixels taken off keep the outline out of the count.
    const QRect inside = QRectF(a, b).normalized().adjusted(3, 3, -3, -3).toRect();
    const QColor gridGrey(178, 178, 178);
    // The pass with hidden lines off shows that the floor lines exist; without it the first pass
    // would also succeed if they were never drawn.
    for (int hidden : {1, 0}) {
        Xrt3dSetValues(chart, HiddenLines, hidden, 0);
        const QImage image = render3d(chart, hidden ? "hidden-on" : "hidden-off");
        const int grey = countNear(image, inside, gridGrey, 12);
        if (hidden)
            EXPECT_LT(grey, 10);
        else
            EXPECT_GT(grey, 200);
        EXPECT_GT(countNear(image, inside, red, 60), 200) << hidden; // the mesh itself
    }
}

TEST_F(ChartTest, AnIrregularGridPlacesRowsAtTheirCoordinates) {
    const XrtHandle grid = Xrt3dMakeIrGridData(4, 2, 1e308, 1);
    grids_.push_back(grid);
    // If these coordinates were ignored, the two inner rows would lie at 1/3 and 2/3 instead of
    // 0.1 and 0.5.
    const double xs[] = {0, 0.1, 0.5, 1}, ys[] = {0, 1};
    ASSERT_EQ(Xrt3dSetIrGridXValues(grid, xs, 4), 1);
    ASSERT_EQ(Xrt3dSetIrGridYValues(grid, ys, 2), 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            Xrt3dSetGridValue(grid, r, c, xs[r]);
    const XrtHandle chart = makeSurface(2, 2, 0, 1, 0, 1, [](double, double) { return 0; });
    Xrt3dSetValues(chart, Data, grid, Shaded, 0, Mesh, 1, MeshTopColor, ref(255, 0, 0),
                   MeshBottomColor, ref(255, 0, 0), 0);
    const QImage image = render3d(chart, "irregular");
    // Across the middle of the grid, between its first and last row, the mesh's other
    // rows are crossed a tenth and a half of the way.
    const QPointF first = (gridPixel(chart, 640, 480, 0, 0) + gridPixel(chart, 640, 480, 0, 1)) / 2;
    const QPointF last = (gridPixel(chart, 640, 480, 3, 0) + gridPixel(chart, 640, 480, 3, 1)) / 2;
    const double span = std::hypot(last.x() - first.x(), last.y() - first.y());
    // One pixel along the path. Starting and ending 4 pixels inside keeps the red lines of the
    // first and last row from being counted.
    const QPointF step = (last - first) / span;
    const auto runs =
        runsNear(image, (first + step * 4).toPoint(), (last - step * 4).toPoint(), red, 80);
    ASSERT_EQ(runs.size(), 2u);
    // Adds back the 4 pixels skipped at the start: with a span of 400, row 1 is met after 36
    // pixels, and (36 + 4) / 400 = 0.1.
    EXPECT_NEAR((runs[0] + 4) / span, 0.1, 0.01);
    EXPECT_NEAR((runs[1] + 4) / span, 0.5, 0.01);
}

TEST_F(ChartTest, BarsStandOnTheirGridPointsWithGapsBetween) {
    const XrtHandle chart = makeSurface(
        3, 3, 0, 2, 0, 2, [](double x, double y) { return x == 1 && y == 1 ? 1.0 : 0.25; });
    Xrt3dSetValues(chart, Type, Bars, DataAreaBackground, ref(0, 255, 0), 0);
    const QImage image = render3d(chart, "bars-top");
    // From above: each bar's top in its value's colour, the floor between the bars.
    EXPECT_GE(countNear(image, around(gridPixel(chart, 640, 480, 1, 1).toPoint(), 3), red, 40), 40);
    const QColor low = image.pixelColor(gridPixel(chart, 640, 480, 0, 2).toPoint());
    EXPECT_GT(low.blue(), low.red());
    EXPECT_GE(countNear(image, around(cellMiddle(chart, 640, 480, 0, 0), 2), green), 20);
    // Turned, the tall bar's sides show too: more of its colour than from above.
    Xrt3dSetValues(chart, XRotation, 25.0, ZRotation, 310.0, PerspectiveDepth, 20.0, 0);
    const QImage turned = render3d(chart, "bars-turned");
    // darker(135) divides the brightness by 1.35, which gives a red of about 189; darker(115)
    // gives about 222. Full red, 255, is 33 away from that and so outside the tolerance of 30,
    // which keeps the bar's bright top out of the count.
    const QColor side = QColor(255, 0, 0).darker(135);
    EXPECT_GT(countNear(turned, turned.rect(), side, 30) +
                  countNear(turned, turned.rect(), QColor(255, 0, 0).darker(115), 30),
              500);
}

TEST_F(ChartTest, ProjectionsMapTheDataOnTheFloorAndTheCeiling) {
    // A see-through mesh seen from above: the floor shows through, the ceiling is in front.
    const XrtHandle chart = makeSurface(8, 3, 0, 1, 0, 1, [](double x, double) { return x; });
    // With shading and hidden-line removal off nothing covers the floor, and the red mesh does not
    // mix with the black contour lines counted below.
    Xrt3dSetValues(chart, Shaded, 0, Mesh, 1, HiddenLines, 0, Foreground, ref(0, 0, 0),
                   MeshTopColor, ref(255, 0, 0), MeshBottomColor, ref(255, 0, 0), 0);
    struct Case {
        int top, bottom;
        bool zones, lines;
    } cases[] = {{ProjectNone, ProjectNone, false, false},
                 {ProjectNone, ProjectZones, true, false},
                 {ProjectContours, ProjectNone, false, true},
                 {ProjectContours, ProjectZones, true, true}};
    for (const auto& c : cases) {
        Xrt3dSetValues(chart, ProjectTop, c.top, ProjectBottom, c.bottom, 0);
        const QImage image =
            render3d(chart, "projection-" + std::to_string(c.top) + std::to_string(c.bottom));
        // A quarter of the way across, between the mesh's lines.
        const QPointF left =
            (gridPixel(chart, 640, 480, 0, 0) + gridPixel(chart, 640, 480, 0, 1)) / 2;
        const QPointF right =
            (gridPixel(chart, 640, 480, 7, 0) + gridPixel(chart, 640, 480, 7, 1)) / 2;
        // 5% along is inside the lowest zone, 0 to 0.1, and short of the first inner mesh row at
        // 1/7, so this pixel is floor and not mesh.
        const QPoint lowEnd = (left + (right - left) * 0.05).toPoint();
        const QPoint from = (left + (right - left) * 0.02).toPoint();
        const QPoint to = (left + (right - left) * 0.98).toPoint();
        const QColor floor = image.pixelColor(lowEnd);
        // Red is tested too, because a white floor is just as blue. The lowest zone's colour, hue
        // 240 with saturation 0.8 and value 0.95, is about (48, 48, 242).
        EXPECT_EQ(floor.blue() > 200 && floor.red() < 100, c.zones) << c.top << c.bottom;
        EXPECT_EQ(runsNear(image, from, to, black, 150).size(), c.lines ? 9u : 0u)
            << c.top << c.bottom;
    }
}

TEST_F(ChartTest, TheViewScalesAndMovesThePicture) {
    const XrtHandle chart = makeSurface(5, 5, 0, 1, 0, 1, [](double x, double) { return x; });
    // The box of the surface's colours in an image.
    auto surfaceBox = [&](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Takes in the whole ramp, also its middle near (128, 0, 128) where neither
                // channel is strong. White fails on green, black on the other two.
                if (c.green() < 60 && (c.red() > 100 || c.blue() > 100))
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    };
    const QRect base = surfaceBox(render3d(chart, "view-base"));
    ASSERT_GT(base.width(), 100);
    // Shifts are shares of the picture, whatever the scale: dx = 0.1 is 64 pixels to the right, dy
    // = 0.1 is 48 pixels up, hence the minus sign below.
    struct Case {
        double scale, dx, dy;
    } cases[] = {{0.5, 0, 0}, {0.5, 0.1, 0}, {0.5, 0, 0.1}, {0.75, -0.05, -0.05}};
    for (const auto& c : cases) {
        Xrt3dSetValues(chart, Scale, c.scale, XTranslation, c.dx, YTranslation, c.dy, 0);
        const QRect box = surfaceBox(render3d(chart, "view-moved"));
        EXPECT_NEAR(box.width(), base.width() * c.scale, 3) << c.scale;
        EXPECT_NEAR(box.center().x(), base.center().x() + c.dx * 640, 3) << c.dx;
        EXPECT_NEAR(box.center().y(), base.center().y() - c.dy * 480, 3) << c.dy;
    }
}

TEST_F(ChartTest, AZoomedViewStaysInsideItsGraphArea) {
    const XrtHandle chart = makeSurface(5, 5, 0, 1, 0, 1, [](double x, double) { return x; });
    const char* header[] = {"Header", nullptr};
    // The header gives the picture something outside the graph area that an overflowing surface
    // would paint over.
    Xrt3dSetValues(chart, HeaderStrings, header, GraphBackground, ref(0, 255, 0), 0);
    // The graph area is where its green background shows before the zoom.
    QRect graphArea;
    const QImage plain = render3d(chart, "zoom-plain");
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (countNear(plain, QRect(x, y, 1, 1), green) == 1)
                graphArea |= QRect(x, y, 1, 1);
    ASSERT_GT(graphArea.top(), 10); // the header sits above it
    Xrt3dSetValues(chart, Scale, 6.0, 0);
    const QImage zoomed = render3d(chart, "zoom-in");
    for (int y = 0; y < zoomed.height(); ++y)
        for (int x = 0; x < zoomed.width(); ++x)
            if (!graphArea.adjusted(-2, -2, 2, 2).contains(x, y)) {
                // ASSERT stops at the first differing pixel instead of reporting thousands. The 2
                // pixels added around the area leave its blended border out.
                ASSERT_EQ(zoomed.pixelColor(x, y), plain.pixelColor(x, y)) << x << "," << y;
            }
}

TEST_F(ChartTest, LabelsSitBesideTheirGridPointAndNotesWherePut) {
    const XrtHandle chart = makeSurface(5, 5, 0, 1, 0, 1, [](double x, double) { return x; });
    XrtHandle grid = 0;
    Xrt3dGetValues(chart, Data, &grid, 0);
    const XrtHandle label = Xrt3dTextCreate(chart);
    // Tied to the grid's middle point, while the note below has a fixed place in pixels. Neither
    // sets a background, so the yellow looked for is the default one.
    Xrt3dTextSetValues(label, AttachTo, AttachToPoint, AttachRow, 2, AttachColumn, 2, TextStrings,
                       " (0.5 , 0.5 , 0.5) ", TextAnchor, xrt2d::AnchorNorthEast, 0);
    const XrtHandle note = Xrt3dTextCreate(chart);
    const char* lines[] = {"first", "second", nullptr};
    Xrt3dTextSetValues(note, AttachTo, AttachToPosition, TextX, 20, TextY, 300, TextStrings, lines,
                       0);
    const QColor yellow(255, 255, 128);
    const QPoint point = gridPixel(chart, 640, 480, 2, 2).toPoint();
    QImage image = render3d(chart, "texts");
    EXPECT_GT(countNear(image, QRect(point + QPoint(10, -30), QSize(40, 25)), yellow, 10), 200);
    EXPECT_GT(countNear(image, QRect(22, 302, 30, 20), yellow, 10), 200);
    // A label whose point is missing is not drawn; the note stays.
    Xrt3dSetGridValue(grid, 2, 2, 1e308);
    image = render3d(chart, "texts-hole");
    EXPECT_EQ(countNear(image, QRect(point + QPoint(10, -30), QSize(40, 25)), yellow, 10), 0);
    EXPECT_GT(countNear(image, QRect(22, 302, 30, 20), yellow, 10), 200);
}

TEST_F(ChartTest, SinCosSurfaceInEveryDisplay) {
    // sin(x) cos(y) over [-3, 3]^2: highest (0.997) at row 15, column 10 and lowest at
    // row 5, column 10. Each display is checked where it shows the peak or the pit.
    const XrtHandle chart = makeSurface(
        21, 21, -3, 3, -3, 3, [](double x, double y) { return std::sin(x) * std::cos(y); });
    const QColor topZone = QColor::fromHsvF(0, 0.8f, 0.95f);
    const QColor bottomZone = QColor::fromHsvF(240.0f / 360, 0.8f, 0.95f);
    // The flags go straight to the properties; bars is no flag but the Type, Surface or Bars, and
    // bottom is the value for ProjectBottom.
    struct Case {
        const char* name;
        int mesh, shaded, contours, zoned, bars, bottom;
        bool turned;
        // Rows are 0.3 apart, so row 15 is x = -3 + 15 * 0.3 = 1.5, row 5 is x = -1.5, and column
        // 10 is y = 0, where the cosine is 1.
        int row;       // the grid point looked at
        QColor color;  // expected around it
        int tolerance; // of the colour
    } cases[] = {
        {"sincos-surface", 0, 1, 0, 0, Surface, ProjectNone, true, 15, red, 40},
        {"sincos-mesh", 1, 0, 0, 0, Surface, ProjectNone, true, 15, black, 90},
        {"sincos-contours", 0, 0, 1, 0, Surface, ProjectNone, false, 15, black, 150},
        {"sincos-zones", 1, 0, 0, 1, Surface, ProjectNone, true, 15, topZone, 40},
        {"sincos-bars", 1, 1, 0, 0, Bars, ProjectNone, true, 15, red, 40},
        {"sincos-projection", 1, 0, 0, 0, Surface, ProjectZones, false, 5, bottomZone, 40},
    };
    for (const auto& c : cases) {
        // Sets every display switch, since the chart keeps those of the case before. Hidden lines
        // go off for the floor projection, which is seen through the mesh; the test on c.bottom
        // reads ProjectNone as 0.
        Xrt3dSetValues(chart, Mesh, c.mesh, Shaded, c.shaded, Contours, c.contours, Zoned, c.zoned,
                       Type, c.bars, ProjectBottom, c.bottom, HiddenLines, c.bottom ? 0 : 1, 0);
        if (c.turned)
            Xrt3dSetValues(chart, XRotation, 25.0, ZRotation, 310.0, PerspectiveDepth, 20.0, 0);
        else
            Xrt3dSetValues(chart, XRotation, 90.0, ZRotation, 0.0, PerspectiveDepth, 0.0, 0);
        const QImage image = render3d(chart, c.name);
        const QPoint at = gridPixel(chart, 640, 480, c.row, 10).toPoint();
        // Contour lines ring the peak: not at it, but some way off.
        const QRect where = c.contours ? around(at, 45) : around(at, 3);
        EXPECT_GT(countNear(image, where, c.color, c.tolerance), 5) << c.name;
        if (c.contours) {
            // The surface is flat at the peak, so the nearest level is only met some way out;
            // black this close would be a line where no level lies.
            EXPECT_EQ(countNear(image, around(at, 20), c.color, c.tolerance), 0) << c.name;
        }
    }
}
