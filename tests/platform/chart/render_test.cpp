/*
 * Checks in pixels where 2D charts put their points, lines, bars, legend, header and notes, and in
 * what colours. A test builds a chart with makeChart from sets of (x, y) pairs, may give each set
 * a look through setStyles, and renders it; pixelOf then turns data coordinates into pixels of the
 * 640 by 480 picture and countNear counts a colour there. Parts that are not data are found with
 * XrtPick or by reading their properties back. Some tests read or pick right after a change
 * without rendering again, so the layout has to follow at once.
 */
#include "tests/platform/chart/chartfixture.h"

#include <cmath>

using namespace charttest;
using namespace xrt2d;

namespace {

// One style per set: line pattern, colour, width, point shape and size.
struct Style {
    int lpat, color, width, shape, size;
};

// Style i is for set i. Its colour goes into the record twice, so that a set's points match its
// line.
void setStyles(XrtHandle chart, const std::vector<Style>& styles) {
    std::vector<XrtDataStyle> records;
    for (const auto& s : styles)
        records.push_back({s.lpat, FillSolid, s.color, s.width, s.shape, s.color, s.size, 0, 0});
    // Pointers are taken only once records is complete, because push_back may move the elements
    // and leave earlier pointers dangling. A null pointer ends the list in place of a count.
    std::vector<XrtDataStyle*> list;
    for (auto& r : records)
        list.push_back(&r);
    list.push_back(nullptr);
    XrtSetValues(chart, DataStyles, list.data(), 0);
}

const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 160, 0);

QRect around(QPoint p, int r) {
    return QRect(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1);
}

} // namespace

TEST_F(ChartTest, PointsAreDrawnWhereTheAxesSay) {
    const XrtHandle chart = makeChart(Plot, {{{1, 1}, {4, 9}, {7, 2}}});
    // The box is 9 pixels wide, so the 5 by 5 squares looked at below fit inside it even if the
    // position is a pixel off.
    setStyles(chart, {{LineNone, ref(255, 0, 0), 1, PointBox, 9}});
    const QImage image = render(chart, "points");
    for (auto [x, y] : {std::pair{1.0, 1.0}, {4.0, 9.0}, {7.0, 2.0}}) {
        const QPoint at = pixelOf(chart, 640, 480, x, y);
        EXPECT_GE(countNear(image, around(at, 2), red), 20) << x << "," << y;
    }
    // Nothing red away from the points: no line is drawn for this style.
    const QPoint a = pixelOf(chart, 640, 480, 2.5, 5), b = pixelOf(chart, 640, 480, 5.5, 5.5);
    // a and b are the midpoints of the segments a line would have: (1,1) to (4,9) passes (2.5, 5),
    // and (4,9) to (7,2) passes (5.5, 5.5).
    EXPECT_EQ(countNear(image, around(a, 3), red), 0);
    EXPECT_EQ(countNear(image, around(b, 3), red), 0);
}

TEST_F(ChartTest, AHoleIsAGapInTheLine) {
    const double hole = 1e308;
    // The points lie on y = x, so onSegment can find a place on the line from x alone.
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {1, 1}, {2, hole}, {3, 3}, {4, 4}}});
    setStyles(chart, {{LineSolid, ref(0, 0, 255), 3, PointNone, 0}});
    const QImage image = render(chart, "hole");
    auto onSegment = [&](double x) {
        return countNear(image, around(pixelOf(chart, 640, 480, x, x), 2), blue);
    };
    EXPECT_GT(onSegment(0.5), 5);
    EXPECT_GT(onSegment(3.5), 5);
    // Both segments touching the hole must go. A line drawn straight from 1 to 3 would pass
    // through all three places and fail as well.
    EXPECT_EQ(onSegment(1.5), 0);
    EXPECT_EQ(onSegment(2.0), 0);
    EXPECT_EQ(onSegment(2.5), 0);
}

TEST_F(ChartTest, LogarithmicAxisPlacesDecadesEvenly) {
    const XrtHandle chart = makeChart(Plot, {{{1, 1}, {10, 10}, {100, 100}, {1000, 1000}}});
    setStyles(chart, {{LineNone, ref(255, 0, 0), 1, PointBox, 9}});
    XrtSetValues(chart, XAxisLogarithmic, 1, YAxisLogarithmic, 1, 0);
    const QImage image = render(chart, "logarithmic");
    double yMin = 0, yMax = 0;
    XrtGetValues(chart, YAxisMin, &yMin, YAxisMax, &yMax, 0);
    // The limits must fit the data exactly, so that the three decades split each axis into equal
    // thirds. On a linear axis 10 would lie less than 1% of the way along.
    EXPECT_EQ(yMin, 1);
    EXPECT_EQ(yMax, 1000);
    // 10 and 100 are a third and two thirds along both axes.
    const QPoint low = pixelOf(chart, 640, 480, 1, 1), high = pixelOf(chart, 640, 480, 1000, 1000);
    for (int k : {1, 2}) {
        // Multiplies before dividing to lose less to integer division: 200 * 2 / 3 is 133, but 200
        // / 3 * 2 is 132.
        const QPoint at(low.x() + (high.x() - low.x()) * k / 3,
                        low.y() + (high.y() - low.y()) * k / 3);
        EXPECT_GE(countNear(image, around(at, 2), red), 20) << k;
    }
}

TEST_F(ChartTest, ColoursComeFromTheProperties) {
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {1, 1}}});
    const char* header[] = {"Title", nullptr};
    XrtSetValues(chart, Background, ref(0, 128, 128), DataAreaBackground, ref(255, 255, 0),
                 HeaderBackground, ref(0, 0, 0), HeaderForeground, ref(255, 255, 255),
                 HeaderStrings, header, 0);
    const QImage image = render(chart, "colours");
    // This pixel is near the bottom left corner, outside the data area; the next one is inside it
    // and well off the line from (0,0) to (1,1).
    EXPECT_EQ(image.pixelColor(2, 470), QColor(0, 128, 128));
    EXPECT_EQ(image.pixelColor(pixelOf(chart, 640, 480, 0.9, 0.1)), QColor(255, 255, 0));
    int x = 0, y = 0, w = 0, h = 0;
    XrtGetValues(chart, HeaderX, &x, HeaderY, &y, HeaderWidth, &w, HeaderHeight, &h, 0);
    const QRect box(x, y, w, h);
    EXPECT_GT(countNear(image, box, Qt::black, 10), w * h / 2);
    EXPECT_GT(countNear(image, box, Qt::white, 60), 20); // the text
}

TEST_F(ChartTest, GridLinesFollowTheirSwitches) {
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {10, 10}}});
    setStyles(chart, {{LineNone, ref(255, 0, 0), 1, PointNone, 0}});
    XrtSetValues(chart, DataAreaForeground, ref(0, 0, 0), 0);
    // Between the ticks at 2 and 4 of the y axis, in the middle of the area.
    auto gridPixels = [&](const char* name) {
        const QImage image = render(chart, name);
        const QPoint a = pixelOf(chart, 640, 480, 5, 2), b = pixelOf(chart, 640, 480, 5, 4);
        // A strip 3 pixels wide that takes in both ticks with 2 pixels to spare: with a.y = 300
        // and b.y = 250 it covers rows 248 to 302. Two lines one pixel thick crossing it give 6
        // pixels, above the threshold of 4.
        return countNear(image, QRect(a.x() - 1, b.y() - 2, 3, a.y() - b.y() + 5),
                         QColor(180, 180, 180), 30);
    };
    EXPECT_EQ(gridPixels("grid-off"), 0);
    XrtSetValues(chart, XGridShown, 1, YGridShown, 1, 0);
    EXPECT_GT(gridPixels("grid-on"), 4);
}

TEST_F(ChartTest, EveryChartTypeDrawsItsSets) {
    const int types[] = {Plot,        Bar,           Pie,    StackingBar, Area,
                         HiLo,        HiLoOpenClose, Candle, Polar,       Radar,
                         FilledRadar, Scatter,       Line,   Histogram,   Pareto};
    const char* header[] = {"Every type", nullptr};
    for (int depth : {0, 20}) {
        for (int type : types) {
            // Four sets so that the grouped types get a high, a low and two values between them.
            // Sets 2 and 3 stay 1 away from base, inside the 2 of high and low, and swap sides
            // with each i. As base is at least 3, every value is positive.
            std::vector<std::vector<std::pair<double, double>>> sets(4);
            for (int i = 0; i < 6; ++i) {
                const double base = 5 + 2 * std::sin(i);
                sets[0].push_back({i * 30.0, base + 2}); // high
                sets[1].push_back({i * 30.0, base - 2}); // low
                sets[2].push_back({i * 30.0, base + (i % 2 ? 1 : -1)});
                sets[3].push_back({i * 30.0, base - (i % 2 ? 1 : -1)});
            }
            const XrtHandle chart = makeChart(type, sets);
            setStyles(chart, {{LineSolid, ref(255, 0, 0), 2, PointDot, 7},
                              {LineSolid, ref(0, 0, 255), 2, PointBox, 7},
                              {LineSolid, ref(0, 160, 0), 2, PointTriangle, 7},
                              {LineSolid, ref(255, 0, 255), 2, PointDiamond, 7}});
            XrtSetValues(chart, HeaderStrings, header, XAxisTitle, "x", YAxisTitle, "y", XGridShown,
                         1, YGridShown, 1, Depth, depth, Rotation, 10, Inclination, 15, 0);
            for (int s = 0; s < 4; ++s)
                XrtSetNthSetLabel(chart, s, ("set " + std::to_string(s)).c_str());
            const QImage image =
                render(chart, "type-" + std::to_string(type) + (depth ? "-depth" : ""));
            // The graph area (below the header, left of the legend) shows the first set's
            // colour; every type but the grouped ones the second's too.
            int lx = 0;
            // Walks left from the right edge until it meets the plot area. If it never does, lx
            // stays 0, graph is empty and the check for red fails.
            for (int x = 639; x > 0 && lx == 0; --x)
                if (XrtPick(chart, 1, x, 240, nullptr, XrtFocusXY) == XrtRegionPlotArea)
                    lx = x;
            // Leaves the legend out, because a sample of a set's colour there would pass for the
            // set itself.
            const QRect graph(0, 40, lx, 440);
            EXPECT_GT(countNear(image, graph, red, 60), 30)
                << "type " << type << " depth " << depth;
            const bool grouped = type == HiLo || type == HiLoOpenClose || type == Candle;
            if (!grouped) {
                EXPECT_GT(countNear(image, graph, blue, 60), 30) << "type " << type;
            }
        }
    }
}

TEST_F(ChartTest, BarsStandOnZeroAtTheirX) {
    const XrtHandle chart = makeChart(Bar, {{{1, 4}, {2, -2}, {3, 6}}});
    setStyles(chart, {{LineSolid, ref(0, 160, 0), 1, PointNone, 0}});
    const QImage image = render(chart, "bars");
    for (auto [x, y] : {std::pair{1.0, 4.0}, {2.0, -2.0}, {3.0, 6.0}}) {
        // Green from zero to the value, not beyond.
        const QPoint inside = pixelOf(chart, 640, 480, x, y / 2);
        // Half the value is inside the bar and 1.1 times the value just past its end, whatever the
        // sign: 4 gives 2 and 4.4, while -2 gives -1 and -2.2, below zero.
        const QPoint beyond = pixelOf(chart, 640, 480, x, y * 1.1);
        EXPECT_GE(countNear(image, around(inside, 2), green), 20) << x;
        EXPECT_EQ(countNear(image, around(beyond, 1), green), 0) << x;
    }
}

TEST_F(ChartTest, HistogramValueLabelsReplaceNumbers) {
    const XrtHandle chart = makeChart(Bar, {{{1, 3}, {3, 5}, {5, 2}}});
    XrtSetValues(chart, XAnnotationMethod, AnnotateValueLabels, ClusterWidth, 100, XAnnotationAngle,
                 45.0, 0);
    for (auto [v, text] : {std::pair{1.0, "0 to 2"}, {3.0, "2 to 4"}, {5.0, "4 to 6"}}) {
        const XrtValueLabel label{v, text};
        XrtSetValueLabel(chart, 0, &label);
    }
    // The bins run from 0 to 6, so this leaves one unit free on each side.
    XrtSetValues(chart, XAxisMin, -1.0, XAxisMax, 7.0, 0);
    render(chart, "histogram");
    // Turned labels need a deeper bottom margin than plain numbers.
    int turned = 0, plain = 0;
    XrtGetValues(chart, MarginBottom, &turned, 0);
    // No render comes between this change and the next read, so MarginBottom has to be worked out
    // again when asked for.
    XrtSetValues(chart, XAnnotationMethod, AnnotateValues, XAnnotationAngle, 0.0, 0);
    XrtGetValues(chart, MarginBottom, &plain, 0);
    EXPECT_GT(turned, plain + 10);
}

TEST_F(ChartTest, LegendNeverCoversTheData) {
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}});
    XrtSetNthSetLabel(chart, 0, "a set with a very long legend label that goes on and on and on");
    XrtSetNthSetLabel(chart, 1, "short");
    const QImage image = render(chart, "legend");
    int legendLeft = 640, graphRight = 0, legendTop = 480, legendBottom = 0;
    // Picks every second column and fourth row, 320 * 120 = 38400 picks instead of 307200; the
    // edges found are exact only to those steps.
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 640; x += 2) {
            const int region = XrtPick(chart, 1, x, y, nullptr, XrtFocusXY);
            if (region == XrtRegionLegend) {
                legendLeft = std::min(legendLeft, x);
                legendTop = std::min(legendTop, y);
                legendBottom = std::max(legendBottom, y);
            } else if (region == XrtRegionPlotArea) {
                graphRight = std::max(graphRight, x);
            }
        }
    EXPECT_LT(graphRight, legendLeft);
    EXPECT_GT(legendLeft, 640 * 0.55); // a long label is cut, not given the chart
    // The labels are written: dark text pixels in the legend.
    EXPECT_GT(countNear(image,
                        QRect(legendLeft + 30, legendTop, 640 - legendLeft - 32,
                              legendBottom - legendTop),
                        Qt::black, 80),
              40);
    // Without labels there is no legend.
    XrtSetNthSetLabel(chart, 0, nullptr);
    XrtSetNthSetLabel(chart, 1, nullptr);
    // Picked near the right edge, where the legend was, and without a new render.
    EXPECT_NE(XrtPick(chart, 1, 620, 240, nullptr, XrtFocusXY), XrtRegionLegend);
}

TEST_F(ChartTest, TextStaysReadableWhenScaled) {
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {10, 10}}});
    const char* header[] = {"Scaled", nullptr};
    XrtSetValues(chart, HeaderStrings, header, 0);
    int x = 0, y = 0, w = 0, h = 0;
    // Read in unscaled pixels before any render. The loop multiplies the box by s, which fits only
    // if scaling leaves the layout alone.
    XrtGetValues(chart, HeaderX, &x, HeaderY, &y, HeaderWidth, &w, HeaderHeight, &h, 0);
    int ink[3] = {0, 0, 0};
    const double scales[] = {1.0, 1.5, 2.0};
    for (int k = 0; k < 3; ++k) {
        const double s = scales[k];
        const QImage image = render(chart, "scaled-" + std::to_string(k), 640, 480, s);
        ASSERT_EQ(image.width(), static_cast<int>(640 * s));
        ink[k] = countNear(image, QRect(x * s, y * s, w * s, h * s), Qt::black, 100);
    }
    // The header's ink grows with the area of the scale: same layout, sharper text.
    EXPECT_NEAR(ink[1] / static_cast<double>(ink[0]), 2.25, 0.6);
    // Ink that grew with the length alone would give ratios of 1.5 and 2, both outside the ranges
    // allowed here, 1.65 to 2.85 and 3 to 5.
    EXPECT_NEAR(ink[2] / static_cast<double>(ink[0]), 4.0, 1.0);
}

TEST_F(ChartTest, NotesAndPointLabels) {
    const XrtHandle chart = makeChart(Plot, {{{0, 0}, {5, 5}, {10, 0}}});
    setStyles(chart, {{LineSolid, ref(0, 0, 255), 1, PointNone, 0}});
    const XrtHandle note = XrtTextAreaCreate(chart);
    const char* lines[] = {"first line", "second line", nullptr};
    // The first 0 is the value for TextForeground, the second ends the list.
    XrtTextAreaSetValues(note, TextBackground, ref(255, 255, 128), TextForeground, 0, 0);
    // With -1 for set and point the note is tied to no data, and TextX and TextY place it in
    // pixels.
    XrtTextAreaSetValues(note, AttachSet, -1, AttachPoint, -1, TextX, 100, TextY, 80, TextStrings,
                         lines, 0);
    const XrtHandle label = XrtTextAreaCreate(chart);
    // Point 1 of set 0 is the peak at (5, 5). The anchor puts the label above and to the right and
    // the offset keeps it 10 pixels away, so the check below starts 10 pixels to the right.
    XrtTextAreaSetValues(label, TextBackground, ref(255, 255, 128), AttachSet, 0, AttachPoint, 1,
                         TextAnchor, AnchorNorthEast, AttachOffset, 10, TextStrings, " (5 , 5) ",
                         0);
    const QColor yellow(255, 255, 128);
    QImage image = render(chart, "notes");
    EXPECT_GT(countNear(image, QRect(100, 80, 40, 20), yellow, 10), 200); // at its position
    const QPoint peak = pixelOf(chart, 640, 480, 5, 5);
    EXPECT_GT(countNear(image, QRect(peak.x() + 10, peak.y() - 24, 30, 14), yellow, 10),
              100); // above right
    // 9 is neither expected value, so a read that writes nothing fails.
    int set = 9, point = 9;
    XrtTextAreaGetValues(label, AttachSet, &set, AttachPoint, &point, 0);
    EXPECT_EQ(set, 0);
    EXPECT_EQ(point, 1);

    XrtTextAreaDestroy(note);
    XrtTextAreaDestroy(label);
    image = render(chart, "notes-removed");
    // Searches the whole picture, so a text that had moved instead of going away would be found
    // too.
    EXPECT_EQ(countNear(image, QRect(0, 0, 640, 480), yellow, 10), 0);
}
