// Shared set-up of the chart tests: an application object, charts and data made from
// small tables, and ways to look at rendered pixels without comparing whole images.
#pragma once

#include "xrt.h"
#include "xrtprops2d.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace charttest {

// Colours as the chart takes them: 0x00BBGGRR.
constexpr int ref(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

class ChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // A chart of `type` showing `sets` (each a list of {x, y}), with plain colours: white
    // backgrounds, black text, no depth look.
    XrtHandle makeChart(int type, const std::vector<std::vector<std::pair<double, double>>>& sets);
    // Renders at width x height; with QV_CHART_RENDER_DIR set the image is also saved
    // there as <name>.png, for looking at.
    QImage render(XrtHandle chart, const std::string& name, int width = 640, int height = 480,
                  double scale = 1.0);

    std::vector<XrtHandle> charts_, data_;
    QTemporaryDir dir_;
};

// Pixels in `rect` (logical coordinates of an image of device scale 1) close to `color`.
int countNear(const QImage& image, const QRect& rect, QColor color, int tolerance = 40);
// Where the chart says the data value (x, y) is: from the axis bounds and margins it
// reports, so the test does not repeat the layout.
QPoint pixelOf(XrtHandle chart, int width, int height, double x, double y);

} // namespace charttest
