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
