#include "tests/platform/chart/chartfixture.h"

#include <climits>

using namespace charttest;
using namespace xrt2d;

TEST_F(ChartTest, PickFindsTheNearestPointAndItsDistance) {
    const XrtHandle chart =
        makeChart(Plot, {{{0, 0}, {5, 5}, {10, 0}}, {{0, 10}, {5, 8}, {10, 10}}});
    XrtDrawToImage(chart, 640, 480); // picking answers for the size last drawn
    struct Case {
        int set, point, dx, dy, focus, distance;
    } cases[] = {
        {0, 1, 0, 0, XrtFocusXY, 0}, {1, 1, 3, 4, XrtFocusXY, 5}, {0, 2, -6, 8, XrtFocusXY, 10},
        {0, 0, 2, 9, XrtFocusX, 2},  {1, 1, -9, 3, XrtFocusY, 3},
    };
    for (const auto& c : cases) {
        double x = 0, y = 0;
        XrtDataGetXElementIndirect(data_.back(), c.set, c.point, &x);
        XrtDataGetYElementIndirect(data_.back(), c.set, c.point, &y);
        const QPoint at = pixelOf(chart, 640, 480, x, y) + QPoint(c.dx, c.dy);
        XrtPickResult result{};
        EXPECT_EQ(XrtPick(chart, 1, at.x(), at.y(), &result, c.focus), XrtRegionPlotArea);
        EXPECT_EQ(result.set, c.set) << c.set << "/" << c.point;
        EXPECT_EQ(result.point, c.point) << c.set << "/" << c.point;
        EXPECT_NEAR(result.distance, c.distance, 1) << c.set << "/" << c.point;
    }
}

TEST_F(ChartTest, PickSkipsHolesAndAnswersRegions) {
    const double hole = 1e308;
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {5, hole}, {10, 10}}});
    const char* header[] = {"Header", nullptr};
    XrtSetValues(chart, HeaderStrings, header, 0);
    XrtSetNthSetLabel(chart, 0, "legend");
    XrtDrawToImage(chart, 640, 480);
    double yMax = 0;
    XrtGetValues(chart, YAxisMax, &yMax, 0);
    XrtPickResult result{};
    // At the hole's place the nearest drawn point is another one.
    int top = 0, headerHeight = 0;
    XrtGetValues(chart, HeaderY, &top, HeaderHeight, &headerHeight, 0);
    EXPECT_EQ(XrtPick(chart, 1, 320, 5, &result, XrtFocusXY), XrtRegionNone);
    EXPECT_EQ(XrtPick(chart, 1, 320, top + headerHeight / 2, &result, XrtFocusXY), XrtRegionHeader);
    bool legend = false;
    for (int y = 0; y < 480 && !legend; ++y)
        legend = XrtPick(chart, 1, 630, y, &result, XrtFocusXY) == XrtRegionLegend;
    EXPECT_TRUE(legend);
    // The plot area read back is the region picking calls so, below the header.
    int px = 0, py = 0, pw = 0, ph = 0;
    XrtGetValues(chart, PlotAreaX, &px, PlotAreaY, &py, PlotAreaWidth, &pw, PlotAreaHeight, &ph, 0);
    EXPECT_GE(py, top + headerHeight);
    EXPECT_EQ(XrtPick(chart, 1, px + 2, py + 2, &result, XrtFocusXY), XrtRegionPlotArea);
    EXPECT_EQ(XrtPick(chart, 1, px + pw - 2, py + ph - 2, &result, XrtFocusXY), XrtRegionPlotArea);
    EXPECT_NE(XrtPick(chart, 1, px + pw + 2, py + ph / 2, &result, XrtFocusXY), XrtRegionPlotArea);
    EXPECT_NE(XrtPick(chart, 1, px + pw / 2, py - 2, &result, XrtFocusXY), XrtRegionPlotArea);
    EXPECT_EQ(XrtPick(chart, 1, 200, 240, &result, XrtFocusXY), XrtRegionPlotArea);
    EXPECT_NE(result.point, 1);
    EXPECT_GT(result.distance, 10);

    // No data: a region but no point.
    const XrtHandle empty = XrtCreate();
    XrtDrawToImage(empty, 300, 200);
    EXPECT_EQ(XrtPick(empty, 1, 150, 100, &result, XrtFocusXY), XrtRegionPlotArea);
    EXPECT_EQ(result.set, -1);
    EXPECT_EQ(result.point, -1);
    EXPECT_EQ(result.distance, INT_MAX);
    XrtDestroy(empty);
}

TEST_F(ChartTest, PickOnABarPieAndRadar) {
    // A bar is picked at its end, a pie slice anywhere inside it, a radar point on its spoke.
    const XrtHandle bars = makeChart(Bar, {{{1, 4}, {2, 8}}});
    XrtDrawToImage(bars, 640, 480);
    const QPoint top = pixelOf(bars, 640, 480, 2, 8);
    XrtPickResult result{};
    XrtPick(bars, 1, top.x(), top.y() + 2, &result, XrtFocusXY);
    EXPECT_EQ(result.point, 1);
    EXPECT_LE(result.distance, 2);

    const XrtHandle pie = makeChart(Pie, {{{0, 3}}, {{0, 1}}});
    XrtDrawToImage(pie, 400, 400);
    // One pie in the middle; set 0 (three quarters) starts at the top and runs clockwise,
    // so the lower right is set 0 and the upper left set 1.
    XrtPick(pie, 1, 230, 230, &result, XrtFocusXY);
    EXPECT_EQ(result.set, 0);
    EXPECT_EQ(result.distance, 0);
    XrtPick(pie, 1, 170, 170, &result, XrtFocusXY);
    EXPECT_EQ(result.set, 1);
    EXPECT_EQ(result.distance, 0);

    const XrtHandle radar = makeChart(Radar, {{{0, 10}, {1, 10}, {2, 10}, {3, 10}}});
    XrtDrawToImage(radar, 400, 400);
    XrtPick(radar, 1, 200, 30, &result, XrtFocusXY); // straight up: the first spoke
    EXPECT_EQ(result.point, 0);
    XrtPick(radar, 1, 370, 200, &result, XrtFocusXY); // to the right: the second
    EXPECT_EQ(result.point, 1);
}
