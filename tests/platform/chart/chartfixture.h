// Shared set-up of the chart tests: an application object, charts and data made from
// small tables, and ways to look at rendered pixels without comparing whole images.
#pragma once

#include "platform/chart/chartapi.h"
#include "platform/chart/chartapi3d.h"
#include "platform/chart/chartproperties2d.h"
#include "platform/chart/chartproperties3d.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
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

    // A 3-D chart of a regular grid of rows x columns spanning [x0, x1] x [y0, y1], the
    // value at each point f(x, y). It is seen straight from above without perspective,
    // shaded from blue (bottom) to red (top) without a mesh, on white walls.
    XrtHandle makeSurface(int rows, int columns, double x0, double x1, double y0, double y1,
                          const std::function<double(double, double)>& f);
    // As render, for a 3-D chart.
    QImage render3d(XrtHandle chart, const std::string& name, int width = 640, int height = 480);

    std::vector<XrtHandle> charts_, data_, charts3d_, grids_;
    QTemporaryDir dir_;
};

// Writes `text` as the file `name` in `dir`; answers its path.
std::string writeTextFile(const QTemporaryDir& dir, const char* name, const std::string& text);
QByteArray readBytes(const std::string& path);
// A data file's text: lines ending in CR LF, none starting with "[", so that graph files
// can append an INI section after it.
void expectCrLfLinesWithoutSections(const QByteArray& text);

// Where grid point (row, column) of a 3-D chart is drawn, as its layout says.
QPointF gridPixel(XrtHandle chart, int width, int height, int row, int column);
// The middle of a cell's four drawn corners.
QPoint cellMiddle(XrtHandle chart, int width, int height, int row, int column);
// Walking pixel by pixel from `from` to `to`: the middle of each run of pixels close to
// `color`, as the number of steps from `from`.
std::vector<int> runsNear(const QImage& image, QPoint from, QPoint to, QColor color,
                          int tolerance = 40);

// Pixels in `rect` (logical coordinates of an image of device scale 1) close to `color`.
int countNear(const QImage& image, const QRect& rect, QColor color, int tolerance = 40);
// Where the chart says the data value (x, y) is: from the axis bounds and margins it
// reports, so the test does not repeat the layout.
QPoint pixelOf(XrtHandle chart, int width, int height, double x, double y);

} // namespace charttest
