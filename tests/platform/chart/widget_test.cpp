#include "platform/chart/chartgeometry.h"
#include "platform/chart/chartobject.h"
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

// A chart of many points is drawn once for its window: repaints (the window uncovered or
// disabled behind a dialog) show that picture. Values changed under it and told by
// XrtArrDataFastUpdate, a property set, or another size draw it anew. A chart of few points
// keeps no picture: it draws about as fast as a picture is made.
TEST_F(ChartTest, AChartOfManyPointsIsDrawnAgainOnlyWhenItChanges) {
    QWidget window;
    window.resize(300, 200);
    window.show();
    std::vector<std::pair<double, double>> many;
    for (int i = 0; i < xrt::ChartObject::ValuesWorthAPicture; ++i)
        many.push_back({i, i % 7});
    const XrtHandle chart = makeChart(xrt2d::Plot, {many});
    XrtAttachWindow(chart, &window);
    QWidget* widget = XrtGetWidget(chart);
    const auto& object = *xrt::HandleTable::instance().find<xrt::ChartObject>(chart);
    auto shown = [&] { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto drawnNow = [&] {
        return XrtDrawToImage(chart, widget->width(), widget->height())
            .convertToFormat(QImage::Format_RGB32);
    };

    shown();
    const qint64 first = object.keptPicture.cacheKey();
    ASSERT_FALSE(object.keptPicture.isNull());
    widget->repaint();
    EXPECT_EQ(shown(), drawnNow());
    EXPECT_EQ(object.keptPicture.cacheKey(), first);

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"values told by XrtArrDataFastUpdate",
         [&] {
             for (int i = 0; i < 100; ++i)
                 XrtDataSetYElement(data_.back(), 0, i, 50);
             XrtArrDataFastUpdate(chart, 0, 99);
         }},
        {"a property", [&] { XrtSetValues(chart, xrt2d::GraphBackground, ref(0, 255, 0), 0); }},
        {"another size", [&] { window.resize(320, 210); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        const QImage before = shown();
        change.change();
        const QImage after = shown();
        EXPECT_NE(after, before);
        EXPECT_EQ(after, drawnNow());
    }

    const XrtHandle few = makeChart(xrt2d::Plot, {{{0, 0}, {1, 1}}});
    XrtAttachWindow(few, &window);
    XrtGetWidget(few)->grab();
    EXPECT_TRUE(xrt::HandleTable::instance().find<xrt::ChartObject>(few)->keptPicture.isNull());
}
