/*
 * Checks how chart properties are stored, converted and read back, and how scales, fonts and
 * colours are worked out. The chart tests go through XrtSetValues and XrtGetValues, variadic lists
 * of id and value pairs ended by a 0 id, and also read what the chart derives itself, such as data
 * extents, axis bounds, margins and header boxes. The AxisScale and ChartStyle tests call the xrt
 * helpers directly and need no fixture.
 */
#include "tests/platform/chart/chartfixture.h"

#include "platform/chart/axisscale.h"
#include "platform/chart/chartstyle.h"

using namespace charttest;
using namespace xrt2d;

TEST_F(ChartTest, PropertiesKeepTheirTypes) {
    const XrtHandle chart = XrtCreate();
    // Made without makeChart and not destroyed in this test, so it is added to the fixture's list
    // by hand.
    charts_.push_back(chart);
    const char* header[] = {"First line", "Second line", nullptr};
    XrtSetValues(chart, Type, Bar, Depth, 20, HeaderBackground, ref(1, 2, 3), XAxisTitle, "time",
                 Name, "Graph A", HeaderStrings, header, 0);
    // 45 is passed as an int to a real property and 12.6 as a double to an integer one. The 12.6
    // replaces the earlier Depth of 20 and must read back as 13, where cutting off the fraction
    // would give 12.
    XrtSetValues(chart, XAnnotationAngle, 45, PieMinSlicePercent, 2.5, Depth, 12.6, 0);
    XrtSetValues(chart, 40000, 3.25, 40001, "unknown text", 0); // unknown ids keep what came

    int type = 0, depth = 0, color = 0;
    double angle = 0, percent = 0, unknown = 0;
    const char* title = nullptr;
    char* name = nullptr;
    const char* unknownText = nullptr;
    char** lines = nullptr;
    XrtGetValues(chart, Type, &type, Depth, &depth, HeaderBackground, &color, XAnnotationAngle,
                 &angle, PieMinSlicePercent, &percent, 0);
    // The compiler cannot check pointers in a variadic call, so each must match the type the
    // property is stored as. For the unknown ids that is the type they were set with: a double for
    // 40000 and a text for 40001.
    XrtGetValues(chart, XAxisTitle, &title, Name, &name, HeaderStrings, &lines, 40000, &unknown,
                 40001, &unknownText, 0);
    EXPECT_EQ(type, Bar);
    EXPECT_EQ(depth, 13); // an integer property rounds a real
    EXPECT_EQ(color, ref(1, 2, 3));
    EXPECT_EQ(angle, 45.0); // a real property takes an integer
    EXPECT_EQ(percent, 2.5);
    EXPECT_STREQ(title, "time");
    EXPECT_STREQ(name, "Graph A");
    ASSERT_NE(lines, nullptr);
    EXPECT_STREQ(lines[0], "First line");
    EXPECT_STREQ(lines[1], "Second line");
    EXPECT_EQ(lines[2], nullptr);
    EXPECT_EQ(unknown, 3.25);
    EXPECT_STREQ(unknownText, "unknown text");

    // A header given as one text becomes one line; 0 clears it.
    XrtSetValues(chart, HeaderStrings, "Only", 0);
    XrtGetValues(chart, HeaderStrings, &lines, 0);
    EXPECT_STREQ(lines[0], "Only");
    EXPECT_EQ(lines[1], nullptr);
    XrtSetValues(chart, HeaderStrings, 0, 0);
    XrtGetValues(chart, HeaderStrings, &lines, 0);
    // A cleared header still reads back as a list, one whose first entry is the closing null, so
    // the caller can walk it without a special case.
    EXPECT_EQ(lines[0], nullptr);
}

TEST_F(ChartTest, DataExtentsIgnoreHoles) {
    const double hole = 1e308;
    // Each coordinate is judged by itself: (hole, 100) still counts for y and (5, hole) for x.
    // That leaves x values 0, 10, 5, -2 and y values -4, 6, 100, 3.
    const XrtHandle chart =
        makeChart(Plot, {{{0, -4}, {10, 6}, {hole, 100}}, {{5, hole}, {-2, 3}}});
    double xMin = 9, xMax = 9, yMin = 9, yMax = 9;
    XrtGetValues(chart, XDataMin, &xMin, XDataMax, &xMax, YDataMin, &yMin, YDataMax, &yMax, 0);
    EXPECT_EQ(xMin, -2);
    EXPECT_EQ(xMax, 10);
    EXPECT_EQ(yMin, -4);
    EXPECT_EQ(yMax, 100);
}

TEST_F(ChartTest, AxisBoundsLeftToTheChartStartAtZero) {
    // The graph window's own bounds for x 0..10 and y -4..6: x max 10.5, no x min, y max
    // 6.5 and y min -4.5. The x minimum the chart chooses itself stays at 0.
    const XrtHandle chart = makeChart(Plot, {{{0, -4}, {10, 6}}});
    XrtSetValues(chart, XAxisMax, 10.5, YAxisMax, 6.5, YAxisMin, -4.5, 0);
    // The x minimum starts at 9 so that the expected 0 cannot be a leftover.
    double xMin = 9, xMax = 0, yMin = 0, yMax = 0;
    XrtGetValues(chart, XAxisMin, &xMin, XAxisMax, &xMax, YAxisMin, &yMin, YAxisMax, &yMax, 0);
    EXPECT_EQ(xMin, 0);
    EXPECT_EQ(xMax, 10.5);
    EXPECT_EQ(yMin, -4.5);
    EXPECT_EQ(yMax, 6.5);
}

TEST_F(ChartTest, AutomaticBoundsRoundOutToTicks) {
    const XrtHandle chart = makeChart(Plot, {{{0.3, 1.2}, {9.6, 87}}});
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    XrtGetValues(chart, XAxisMin, &xMin, XAxisMax, &xMax, YAxisMin, &yMin, YAxisMax, &yMax, 0);
    EXPECT_LE(xMin, 0.3);
    EXPECT_GE(xMax, 9.6);
    EXPECT_LE(yMin, 1.2);
    EXPECT_GE(yMax, 87);
    EXPECT_LE(yMax, 100); // not a whole extra step beyond
    // Bars stand on zero.
    const XrtHandle bars = makeChart(Bar, {{{1, 5}, {2, 7}}});
    XrtGetValues(bars, YAxisMin, &yMin, 0);
    // The smallest bar value is 5, so a minimum of 0 comes from the chart type and not from the
    // data.
    EXPECT_EQ(yMin, 0);
}

TEST(AxisScale, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
    // In each case range / count is rounded up to the next allowed step: 7 / 5 = 1.4 becomes 2, 1
    // / 4 = 0.25 becomes 0.5 and 95 / 10 = 9.5 becomes 10. A quotient that already is such a step
    // stays, as 10 / 5 = 2 does.
    struct Case {
        double range, count, step;
    } cases[] = {{10, 5, 2},      {10, 10, 1},   {1, 4, 0.5}, {7, 5, 2},
                 {0.03, 3, 0.01}, {2e6, 4, 5e5}, {95, 10, 10}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(xrt::AxisScale::niceStep(c.range, c.count), c.step)
            << c.range << " / " << c.count;
}

TEST(AxisScale, TicksAndLabels) {
    // Null pointers leave both ends to the scale. With a step of 0.2 the lower end moves out from
    // -0.35 to -0.4, while 0.8 already lies on a tick. The texts are compared exactly, so zero
    // must appear as "0.0", with no minus sign and with the same decimals as the rest.
    const auto axis = xrt::AxisScale::make(-0.35, 0.8, nullptr, nullptr, false, 480, 60);
    std::vector<std::string> labels;
    for (const auto& t : axis.ticks())
        labels.push_back(t.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"-0.4", "-0.2", "0.0", "0.2", "0.4", "0.6", "0.8"}));

    // A logarithmic axis widens to whole powers of ten, so 3 to 4000 becomes 1 to 10000. Those are
    // four decades, and 100 is two of them up, hence the fraction 0.5.
    const auto log = xrt::AxisScale::make(3, 4000, nullptr, nullptr, true, 500, 50);
    EXPECT_EQ(log.min(), 1);
    EXPECT_EQ(log.max(), 10000);
    EXPECT_DOUBLE_EQ(log.fraction(100), 0.5);
    EXPECT_TRUE(std::isnan(log.fraction(-1))); // not on a logarithmic axis
    labels.clear();
    for (const auto& t : log.ticks())
        labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "10", "100", "1000", "10000"}));
    EXPECT_FALSE(log.minorTicks().empty());

    const double fixedMin = 5, fixedMax = 5; // a single value still gives a range
    const auto flat = xrt::AxisScale::make(5, 5, &fixedMin, nullptr, false, 300, 60);
    EXPECT_EQ(flat.min(), 5);
    EXPECT_GT(flat.max(), 5);
    // Both ends are fixed at the same value here, and the scale still has to open a range, since
    // values cannot be placed along an axis of no length.
    const auto both = xrt::AxisScale::make(0, 1, &fixedMin, &fixedMax, false, 300, 60);
    EXPECT_GT(both.max(), both.min());
}

TEST_F(ChartTest, MarginsAreAutomaticUntilSet) {
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {1000, 123456}}});
    XrtSetValues(chart, YAxisTitle, "height", 0);
    XrtDrawToImage(chart, 640, 480);
    int left = 0, bottom = 0;
    XrtGetValues(chart, MarginLeft, &left, MarginBottom, &bottom, 0);
    EXPECT_GT(left, 40); // room for "120000" and the title
    EXPECT_GT(bottom, 15);

    XrtSetValues(chart, MarginLeft, 67, MarginBottom, 75, 0);
    // Starts at 1 so that the 0 expected below must have been written: setting a margin by number
    // switches its automatic flag off.
    int automatic = 1;
    XrtGetValues(chart, MarginLeft, &left, MarginBottom, &bottom, MarginLeftAuto, &automatic, 0);
    EXPECT_EQ(left, 67);
    EXPECT_EQ(bottom, 75);
    EXPECT_EQ(automatic, 0);

    // Turning the flag on again drops the 67. The check relies on the chart's own choice for these
    // labels being some other number.
    XrtSetValues(chart, MarginLeftAuto, 1, 0); // back to the chart's choice
    XrtGetValues(chart, MarginLeft, &left, 0);
    EXPECT_NE(left, 67);

    XrtSetValues(chart, MarginBottom, -500, 0); // more than the chart: still drawn
    EXPECT_FALSE(XrtDrawToImage(chart, 200, 100).isNull());
}

TEST_F(ChartTest, HeaderAndFooterGeometry) {
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {1, 1}}});
    int x = -1, y = -1, w = -1, h = -1;
    XrtGetValues(chart, HeaderX, &x, HeaderY, &y, HeaderWidth, &w, HeaderHeight, &h, 0);
    EXPECT_EQ(w, 0); // no header, no box
    // Drawn before the header exists only to fix the size at 600 by 400. The boxes read afterwards
    // follow that size without another drawing, which is where the centre 300 and the bottom 400
    // come from.
    XrtDrawToImage(chart, 600, 400);
    const char* header[] = {"A header", nullptr};
    XrtSetValues(chart, HeaderStrings, header, FooterStrings, "A footer", 0);
    XrtGetValues(chart, HeaderX, &x, HeaderY, &y, HeaderWidth, &w, HeaderHeight, &h, 0);
    EXPECT_GT(w, 30);
    EXPECT_GT(h, 10);
    EXPECT_NEAR(x + w / 2.0, 300, 1); // centred
    EXPECT_LT(y, 20);
    int fy = 0, fh = 0;
    XrtGetValues(chart, FooterY, &fy, FooterHeight, &fh, 0);
    EXPECT_NEAR(fy + fh, 400, 10); // at the bottom
    // The result pointer may be null when only the region is wanted.
    EXPECT_EQ(XrtPick(chart, 1, x + w / 2, y + h / 2, nullptr, XrtFocusXY), XrtRegionHeader);
    EXPECT_EQ(XrtPick(chart, 1, 300, fy + fh / 2, nullptr, XrtFocusXY), XrtRegionFooter);
}

TEST_F(ChartTest, SetLabelsStayWhenSetsGo) {
    const XrtHandle chart = makeChart(Plot, {{{0, 0}}, {{0, 1}}});
    XrtSetNthSetLabel(chart, 1, "second");
    EXPECT_EQ(XrtGetNthSetLabel(chart, 0), nullptr);
    // Labels belong to the chart and go by set number, so removing set 1 from the data leaves its
    // label in place.
    XrtDataRemoveSet(data_.back(), 1);
    EXPECT_STREQ(XrtGetNthSetLabel(chart, 1), "second");
    // An empty label is still a label and reads back as "", whereas null removes it and reads back
    // as null.
    XrtSetNthSetLabel(chart, 1, "");
    EXPECT_STREQ(XrtGetNthSetLabel(chart, 1), "");
    XrtSetNthSetLabel(chart, 1, nullptr);
    EXPECT_EQ(XrtGetNthSetLabel(chart, 1), nullptr);
}

TEST(ChartStyle, FontsFromTexts) {
    const QFont base = xrt::defaultFont(9);
    // Sizes in the text are points and become pixels at 96 per 72 points: 14 gives 18.67, rounded
    // to 19, 12 gives 16 and 9 gives 12. Blanks around the size are ignored, and the 9-point
    // fallback also comes out as 12 pixels.
    struct Case {
        const char* spec;
        int pixels;
        bool bold, italic;
    } cases[] = {{"Arial,14,Bold", 19, true, false},
                 {"Arial,12,Bold", 16, true, false},
                 {"Arial,12", 16, false, false},
                 {"Times, 9 ,Bold Italic", 12, true, true},
                 {"Arial,zero", 12, false, false}, // unreadable size: the fallback's
                 {"", 12, false, false}};
    for (const auto& c : cases) {
        const QFont f = xrt::fontFromSpec(c.spec, base);
        EXPECT_EQ(f.pixelSize(), c.pixels) << c.spec;
        EXPECT_EQ(f.bold(), c.bold) << c.spec;
        EXPECT_EQ(f.italic(), c.italic) << c.spec;
    }
    EXPECT_EQ(xrt::fontFromSpec("Arial,14,Bold", base).family(), "Arial");
}

TEST(ChartStyle, ColoursAreBlueGreenRed) {
    // The three channels differ, so red and blue swapped on the way would show up as (0, 128,
    // 255). The second check covers the opposite direction.
    const QColor c = xrt::colorFromRef(ref(255, 128, 0));
    EXPECT_EQ(c, QColor(255, 128, 0));
    EXPECT_EQ(xrt::colorRef(QColor(1, 2, 3)), ref(1, 2, 3));
}
