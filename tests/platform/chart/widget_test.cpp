#include "platform/chart/chartgeometry.h"
#include "tests/platform/chart/chartfixture.h"

#include <QWidget>

using namespace charttest;

TEST_F(ChartTest, ChartFillsItsWindowAndLetsTheMouseThrough) {
    QWidget window;
    window.resize(300, 200);
    const XrtHandle chart = makeChart(xrt2d::Plot, {{{0, 0}, {1, 1}}});
    XrtAttachWindow(chart, &window);
    QWidget* widget = XrtGetWidget(chart);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), &window);
    EXPECT_EQ(widget->geometry(), QRect(0, 0, 300, 200));
    window.show();
    window.resize(500, 350);
    EXPECT_EQ(widget->geometry(), QRect(0, 0, 500, 350));
    // Clicks land on the window, which does the picking.
    EXPECT_EQ(window.childAt(100, 100), nullptr);
    // Picking works in the window's size.
    int width = 0;
    XrtPickResult result{};
    EXPECT_EQ(XrtPick(chart, 1, 498, 348, &result, XrtFocusXY), XrtRegionNone);
    XrtGetValues(chart, xrt2d::FooterWidth, &width, 0);
    XrtArrDataFastUpdate(chart, 0, 2); // draws at once when shown
    widget->grab();                    // a paint through the widget
    // Attaching again moves the chart; destroying it removes its widget.
    QWidget other;
    XrtAttachWindow(chart, &other);
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(XrtGetWidget(chart)->parentWidget(), &other);
}

// A large series drawn ahead for the window is drawn in slices, the stop request asked
// between them: one that says stop from the start ends the drawing after the first slice
// (asked once, nothing kept); one that never does is asked after each slice, and the
// window's next paint shows the whole picture without drawing again.
TEST_F(ChartTest, DrawingAheadAsksBetweenSlicesAndStopsWhenTold) {
    QWidget window;
    window.resize(300, 200);
    // x back and forth, so no column thinning makes the line shorter.
    std::vector<std::pair<double, double>> zigzag;
    const int slices = 3;
    for (int i = 0; i < slices * xrt::ChartGeometry::pointsPerSlice; ++i)
        zigzag.push_back({i % 2 == 0 ? 0.0 : 1.0, static_cast<double>(i)});
    const XrtHandle chart = makeChart(xrt2d::Plot, {zigzag});
    XrtAttachWindow(chart, &window);

    int asked = 0;
    EXPECT_FALSE(XrtDrawAhead(chart, [&] { return ++asked > 0; }));
    EXPECT_EQ(asked, 1);

    asked = 0;
    EXPECT_TRUE(XrtDrawAhead(chart, [&] { return ++asked < 0; }));
    EXPECT_GE(asked, slices);
    EXPECT_EQ(XrtGetWidget(chart)->grab().toImage().convertToFormat(QImage::Format_RGB32),
              XrtDrawToImage(chart, 300, 200).convertToFormat(QImage::Format_RGB32));
}
