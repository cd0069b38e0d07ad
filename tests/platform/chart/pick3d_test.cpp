/*
 * Checks what 3D picking and mapping answer for pixels of a drawn chart: the region, the grid row
 * and column, the distance in pixels and the data values. Picking depends on the size last drawn,
 * so a chart is drawn before it is probed. The probe pixels come from the picture itself, from
 * gridPixel or from rectangles the chart reports, and the mapX and mapY of a pick can be handed on
 * to Xrt3dMap.
 */
#include "tests/platform/chart/chartfixture.h"

#include <climits>
#include <cmath>

using namespace charttest;
using namespace xrt3d;

TEST_F(ChartTest, PickAndMapFindTheGridPointUnderTheMouse) {
    // One red plateau cell on a flat blue grid, seen turned and in perspective: where
    // the red is drawn, picking finds a corner of that cell and mapping its x, y and z.
    const XrtHandle chart = makeSurface(9, 9, -2, 2, 10, 18, [](double x, double y) {
        // Nine points from -2 to 2 are 0.5 apart, so x 1 and 1.5 are rows 6 and 7; y runs from 10
        // in steps of 1, so 12 and 13 are columns 2 and 3. Both steps are exact in binary, which
        // is why comparing with == works.
        return (x == 1 || x == 1.5) && (y == 12 || y == 13) ? 1.0 : 0.0;
    });
    Xrt3dSetValues(chart, XRotation, 30.0, ZRotation, 320.0, PerspectiveDepth, 20.0, 0);
    const QImage image = render3d(chart, "pick-peak");
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Loose limits let shaded red count as well. The mean position of these pixels then
            // gives a point within the red cell, wherever the rotation and perspective have put
            // it.
            if (c.red() > 200 && c.blue() < 80) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    ASSERT_GT(count, 20);
    const QPoint peak = (sum / count).toPoint();
    Xrt3dPickResult pick{};
    ASSERT_EQ(Xrt3dPick(chart, peak.x(), peak.y(), &pick), XrtRegionPlotArea);
    EXPECT_TRUE(pick.row == 6 || pick.row == 7) << pick.row;
    EXPECT_TRUE(pick.column == 2 || pick.column == 3) << pick.column;
    EXPECT_LT(pick.distance, 30);
    Xrt3dMapResult map{};
    EXPECT_EQ(Xrt3dMap(chart, pick.mapX, pick.mapY, &map), XrtRegionPlotArea);
    // Mapping answers with the values of the picked grid point, not with something in between: row
    // 6 gives -2 + 0.5 * 6 = 1 and column 2 gives 10 + 2 = 12.
    EXPECT_DOUBLE_EQ(map.x, -2 + 0.5 * pick.row);
    EXPECT_DOUBLE_EQ(map.y, 10 + pick.column);
    EXPECT_DOUBLE_EQ(map.z, 1);
}

TEST_F(ChartTest, PickMeasuresTheDistanceToTheNearestCorner) {
    const XrtHandle chart =
        makeSurface(5, 5, 0, 4, 0, 4, [](double x, double y) { return x * y / 16; });
    Xrt3dDrawToImage(chart, 640, 480); // picking answers for the size last drawn
    struct Case {
        int row, column, dx, dy;
    } cases[] = {{2, 2, 0, 0}, {1, 3, 3, 4}, {4, 0, -6, 8}, {0, 4, 5, 0}, {3, 1, 0, -7}};
    for (const auto& c : cases) {
        const QPointF at = gridPixel(chart, 640, 480, c.row, c.column);
        // Towards the inside of the grid, so that the pick lands on one of its cells.
        const int sx = c.row == 4 ? -1 : 1, sy = c.column == 4 ? 1 : -1;
        // Only the sizes of dx and dy count, since their signs are replaced by sx and sy. For row
        // 4, column 0 with -6 and 8 both signs are -1, so the pixel moves by (-6, -8) and the
        // expected distance is 10.
        const QPoint pixel = at.toPoint() + QPoint(std::abs(c.dx) * sx, std::abs(c.dy) * sy);
        Xrt3dPickResult pick{};
        EXPECT_EQ(Xrt3dPick(chart, pixel.x(), pixel.y(), &pick), XrtRegionPlotArea);
        EXPECT_EQ(pick.row, c.row) << c.row << "," << c.column;
        EXPECT_EQ(pick.column, c.column) << c.row << "," << c.column;
        // Rounding the corner to whole pixels can move it by up to about 0.7, hence the tolerance
        // of 1.
        EXPECT_NEAR(pick.distance, std::hypot(c.dx, c.dy), 1) << c.row << "," << c.column;
        EXPECT_EQ(pick.mapX, pixel.x());
        EXPECT_EQ(pick.mapY, pixel.y());
    }
    // Off the grid the nearest point answers, however far.
    const QPointF corner = gridPixel(chart, 640, 480, 0, 0);
    Xrt3dPickResult pick{};
    // 30 left and 40 down make a distance of 50. The casts cut off fractions, which changes it by
    // less than 1.
    Xrt3dPick(chart, static_cast<int>(corner.x()) - 30, static_cast<int>(corner.y()) + 40, &pick);
    EXPECT_EQ(pick.row, 0);
    EXPECT_EQ(pick.column, 0);
    EXPECT_NEAR(pick.distance, 50, 1);
}

TEST_F(ChartTest, PickSkipsMissingPointsAndFindsBars) {
    const XrtHandle chart = makeSurface(3, 3, 0, 2, 0, 2, [](double, double) { return 0; });
    XrtHandle grid = 0;
    Xrt3dGetValues(chart, Data, &grid, 0);
    Xrt3dDrawToImage(chart, 640, 480);
    // Taken while the point still has an ordinary value, because the next line turns it into a
    // missing one.
    const QPointF missing = gridPixel(chart, 640, 480, 1, 1);
    Xrt3dSetGridValue(grid, 1, 1, 1e308);
    Xrt3dPickResult pick{};
    Xrt3dPick(chart, static_cast<int>(missing.x()), static_cast<int>(missing.y()), &pick);
    EXPECT_FALSE(pick.row == 1 && pick.column == 1);
    // Some other point must still answer; -1 would mean that none was found.
    EXPECT_GE(pick.row, 0);
    Xrt3dMapResult map{};
    Xrt3dMap(chart, pick.mapX, pick.mapY, &map);
    EXPECT_NE(map.z, 1e308);
    // A bar is found anywhere on it, turned or not.
    Xrt3dSetGridValue(grid, 1, 1, 2);
    Xrt3dSetValues(chart, Type, Bars, XRotation, 20.0, ZRotation, 300.0, 0);
    const QPointF top = gridPixel(chart, 640, 480, 1, 1);
    for (QPointF at : {top + QPointF(0, 3), top + QPointF(0, 40)}) {
        Xrt3dPick(chart, static_cast<int>(at.x()), static_cast<int>(at.y()), &pick);
        EXPECT_EQ(pick.row, 1);
        EXPECT_EQ(pick.column, 1);
    }
}

TEST_F(ChartTest, PickAnswersTheRegions3d) {
    const XrtHandle chart = makeSurface(3, 3, 0, 1, 0, 1, [](double x, double) { return x; });
    const char* header[] = {"Header", nullptr};
    const char* footer[] = {"Footer", nullptr};
    Xrt3dSetValues(chart, HeaderStrings, header, FooterStrings, footer, Zoned, 1, 0);
    Xrt3dDrawToImage(chart, 640, 480);
    int x = 0, y = 0, w = 0, h = 0;
    Xrt3dGetValues(chart, HeaderX, &x, HeaderY, &y, HeaderWidth, &w, HeaderHeight, &h, 0);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_NEAR(x + w / 2, 320, 1);
    Xrt3dPickResult pick{};
    EXPECT_EQ(Xrt3dPick(chart, x + w / 2, y + h / 2, &pick), XrtRegionHeader);
    Xrt3dGetValues(chart, FooterX, &x, FooterY, &y, FooterWidth, &w, FooterHeight, &h, 0);
    EXPECT_GT(y, 400);
    EXPECT_EQ(Xrt3dPick(chart, x + w / 2, y + h / 2, &pick), XrtRegionFooter);
    // The plot area is the box as drawn: every grid point lies in it, the footer below it.
    int px = 0, py = 0, pw = 0, ph = 0;
    Xrt3dGetValues(chart, PlotAreaX, &px, PlotAreaY, &py, PlotAreaWidth, &pw, PlotAreaHeight, &ph,
                   0);
    // Widened by one pixel on each side, because gridPixel gives fractions while the area is read
    // back in whole pixels. An area from 100 with width 200 is tested as 99 to 301.
    const QRectF plot(px - 1, py - 1, pw + 2, ph + 2);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_TRUE(plot.contains(gridPixel(chart, 640, 480, row, column))) << row << column;
    EXPECT_LT(py + ph, y);
    EXPECT_EQ(Xrt3dPick(chart, 320, 240, &pick), XrtRegionPlotArea);
    EXPECT_EQ(Xrt3dPick(chart, 1, 1, &pick), XrtRegionNone);
    bool legend = false;
    // Walks right from the middle of the picture until a pixel answers as legend, so the test does
    // not depend on the legend's exact place or width.
    for (int px = 320; px < 640 && !legend; ++px)
        legend = Xrt3dPick(chart, px, 240, &pick) == XrtRegionLegend;
    EXPECT_TRUE(legend);
    // A chart without data shows no point.
    Xrt3dSetValues(chart, Data, 0, 0);
    EXPECT_EQ(Xrt3dPick(chart, 320, 240, &pick), XrtRegionPlotArea);
    EXPECT_EQ(pick.row, -1);
    EXPECT_EQ(pick.column, -1);
    EXPECT_EQ(pick.distance, INT_MAX);
    Xrt3dMapResult map{};
    Xrt3dMap(chart, 320, 240, &map);
    // With no data the map answers 1e308, the same number that marked a missing grid value in the
    // test above.
    EXPECT_EQ(map.x, 1e308);
    EXPECT_EQ(map.z, 1e308);
}
