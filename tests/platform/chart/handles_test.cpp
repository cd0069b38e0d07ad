/*
 * Checks that calls made with a handle that is 0, stale or of the wrong kind do no harm. One
 * helper makes a long run of calls with whatever chart, data and text area handles it is given;
 * one test passes it zeros, another passes handles whose objects have just been destroyed. The
 * remaining tests cover mixed kinds of handle, a chart that outlives its data and a chart that
 * outlives its window.
 */
#include "tests/platform/chart/chartfixture.h"

#include <QWidget>

#include <functional>

using namespace charttest;

namespace {

// Every function with a handle of each kind; none may crash or answer anything but its
// "nothing" for a handle that is 0 or whose object is gone.
void callEverything(XrtHandle chart, XrtHandle data, XrtHandle area) {
    // The outputs start at values that are not the expected "nothing", so a getter that returns
    // without writing fails just like one that writes a wrong value.
    int i = 7;
    double d = 7;
    const char* text = "x";
    XrtPickResult pick{7, 7, 7};
    XrtValueLabel label{1.0, "one"};
    const char* lines[] = {"a", nullptr};

    XrtAttachWindow(chart, nullptr);
    XrtSetValues(chart, xrt2d::Depth, 5, xrt2d::XAxisMax, 2.5, xrt2d::HeaderStrings, lines, 0);
    XrtGetValues(chart, xrt2d::Depth, &i, xrt2d::XDataMax, &d, xrt2d::Name, &text, 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(text, nullptr);
    XrtSetPropString(chart, xrt2d::HeaderFont, "Arial,14,Bold");
    XrtSetNthSetLabel(chart, 0, "label");
    EXPECT_EQ(XrtGetNthSetLabel(chart, 0), nullptr);
    XrtSetValueLabel(chart, 0, &label);
    XrtArrDataFastUpdate(chart, 0, 10);
    EXPECT_EQ(XrtPick(chart, 1, 10, 10, &pick, XrtFocusXY), XrtRegionNone);
    EXPECT_EQ(pick.set, -1);
    EXPECT_EQ(XrtPrint(chart, 3, 4, 0, 0, 0, 0), 0);
    EXPECT_EQ(XrtDrawToClipboard(chart, 1), 0);
    EXPECT_TRUE(XrtDrawToImage(chart, 100, 100).isNull());
    EXPECT_EQ(XrtGetWidget(chart), nullptr);
    EXPECT_EQ(XrtTextAreaCreate(chart), 0u);

    EXPECT_EQ(XrtDataSaveToFile(data, "/nonexistent/never", 0), 0);
    XrtDataSetHole(data, 5);
    // The getter above has already left 0 in d, so it is filled again before it serves as an
    // output here.
    d = 7;
    EXPECT_EQ(XrtDataGetHoleIndirect(data, &d), 0);
    EXPECT_EQ(XrtDataSetXElement(data, 0, 0, 1), 0);
    EXPECT_EQ(XrtDataSetYElement(data, 0, 0, 1), 0);
    EXPECT_EQ(XrtDataGetXElementIndirect(data, 0, 0, &d), 0);
    EXPECT_EQ(XrtDataGetYElementIndirect(data, 0, 0, &d), 0);
    EXPECT_EQ(XrtDataGetNSets(data), 0);
    EXPECT_EQ(XrtDataGetNPoints(data, 0), 0);
    EXPECT_EQ(XrtDataRemoveSet(data, 0), 0);

    XrtTextAreaSetValues(area, xrt2d::TextX, 3, xrt2d::TextStrings, "t", 0);
    i = 7;
    XrtTextAreaGetValues(area, xrt2d::TextX, &i, 0);
    EXPECT_EQ(i, 0);

    // With handles already destroyed by the caller these are second destroys, which must do
    // nothing either.
    XrtDataDestroy(data);
    XrtTextAreaDestroy(area);
    XrtDestroy(chart);
}

} // namespace

TEST_F(ChartTest, ZeroHandlesAreHarmless) {
    callEverything(0, 0, 0);
}

TEST_F(ChartTest, DestroyedObjectsAreHarmless) {
    QWidget window;
    const XrtHandle chart = XrtCreate(&window);
    const XrtHandle data = XrtDataCreate(XrtLayoutSharedX, 2, 3);
    const XrtHandle area = XrtTextAreaCreate(chart);
    ASSERT_NE(chart, 0u);
    ASSERT_NE(data, 0u);
    ASSERT_NE(area, 0u);
    // The chart still refers to the data when the data goes first, so the chart is then destroyed
    // holding a stale data handle.
    XrtSetValues(chart, xrt2d::Data, data, 0);
    XrtDataDestroy(data);
    XrtDestroy(chart); // takes its text area with it
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
    callEverything(chart, data, area);
}

TEST_F(ChartTest, HandlesOfOneKindDoNotReachAnother) {
    const XrtHandle chart = XrtCreate();
    const XrtHandle data = XrtDataCreate(XrtLayoutSharedX, 1, 1);
    EXPECT_EQ(XrtDataGetNSets(chart), 0); // a chart is not data
    XrtDestroy(data);                     // data is not a chart: left alone
    // The count of 1 shows that the data and its one set survived the XrtDestroy call above.
    EXPECT_EQ(XrtDataGetNSets(data), 1);
    const XrtHandle next = XrtCreate();
    EXPECT_NE(next, chart);
    XrtDestroy(chart);
    const XrtHandle after = XrtCreate();
    EXPECT_NE(after, chart); // numbers are never handed out again
    XrtDestroy(next);
    XrtDestroy(after);
    XrtDataDestroy(data);
}

TEST_F(ChartTest, ChartWithDestroyedDataDrawsEmpty) {
    const XrtHandle chart = makeChart(xrt2d::Plot, {{{0, 1}, {1, 2}}});
    XrtDataDestroy(data_.back());
    const QImage image = XrtDrawToImage(chart, 200, 150);
    ASSERT_FALSE(image.isNull());
    // Starts at 5 so that the 0 must have been written; the point (1, 2) would have given 1.
    double extent = 5;
    XrtGetValues(chart, xrt2d::XDataMax, &extent, 0);
    EXPECT_EQ(extent, 0);
}

TEST_F(ChartTest, WindowDestroyedBeforeTheChart) {
    auto* window = new QWidget;
    const XrtHandle chart = XrtCreate(window);
    EXPECT_NE(XrtGetWidget(chart), nullptr);
    // Qt deletes child widgets with their parent, so the chart loses its widget while its handle
    // lives on. The calls below must cope with that state, and the chart still has to be destroyed
    // separately.
    delete window;
    EXPECT_EQ(XrtGetWidget(chart), nullptr);
    XrtSetValues(chart, xrt2d::Depth, 10, 0); // repaint request with no widget
    XrtArrDataFastUpdate(chart, 0, 1);
    XrtDestroy(chart);
}
