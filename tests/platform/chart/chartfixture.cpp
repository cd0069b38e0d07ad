/*
 * Builds the charts that the tests draw and finds out what was drawn where. makeChart and
 * makeSurface fill a data object, show it in a new chart and put both handles in the fixture's
 * lists, whose objects TearDown destroys. render and render3d turn a chart into an image;
 * gridPixel, cellMiddle and pixelOf then say where something is drawn, and countNear and runsNear
 * look at the colours there. A position holds just for an image of the width and height it was
 * asked for.
 */
#include "tests/platform/chart/chartfixture.h"

#include "platform/chart/chart3d.h"
#include "platform/chart/chart3dgeometry.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace charttest {

void ChartTest::SetUpTestSuite() {
    // Qt allows one application object per program, so an existing one is kept. It holds argc by
    // reference and uses argv for as long as it lives, which is why these are static.
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "chart_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives for the whole test program
    }
}

// Charts are destroyed before data and grids, so that no chart is left referring to data that has
// gone.
void ChartTest::TearDown() {
    for (XrtHandle chart : charts_)
        XrtDestroy(chart);
    for (XrtHandle data : data_)
        XrtDataDestroy(data);
    for (XrtHandle chart : charts3d_)
        Xrt3dDestroy(chart);
    for (XrtHandle grid : grids_)
        Xrt3dDestroyData(grid, 1);
}

XrtHandle ChartTest::makeSurface(int rows, int columns, double x0, double x1, double y0, double y1,
                                 const std::function<double(double, double)>& f) {
    using namespace xrt3d;
    // The first and last points lie on the bounds, so n points make n - 1 steps: 5 rows from 0 to
    // 1 are 0.25 apart. A single row has no step, and the 1 avoids a division by zero.
    const double dx = rows > 1 ? (x1 - x0) / (rows - 1) : 1;
    const double dy = columns > 1 ? (y1 - y0) / (columns - 1) : 1;
    // Rows run along x and columns along y. The points start as holes of 1e308, and the loop
    // writes every one of them.
    const XrtHandle grid = Xrt3dMakeGridData(rows, columns, 1e308, dx, dy, x0, y0, 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            Xrt3dSetGridValue(grid, r, c, f(x0 + r * dx, y0 + c * dy));
    const XrtHandle chart = Xrt3dCreate();
    Xrt3dSetValues(chart, Data, grid, Mesh, 0, Shaded, 1, XRotation, 90.0, YRotation, 0.0,
                   ZRotation, 0.0, PerspectiveDepth, 0.0, 0);
    Xrt3dSetValues(chart, SurfaceBottomColor, ref(0, 0, 255), SurfaceTopColor, ref(255, 0, 0),
                   DataAreaBackground, ref(255, 255, 255), 0);
    charts3d_.push_back(chart);
    grids_.push_back(grid);
    return chart;
}

QImage ChartTest::render3d(XrtHandle chart, const std::string& name, int width, int height) {
    QImage image = Xrt3dDrawToImage(chart, width, height);
    if (const char* folder = std::getenv("QV_CHART_RENDER_DIR")) {
        // QImage::save does not create folders, so the folder is made first; mkpath accepts one
        // that already exists.
        QDir().mkpath(folder);
        image.save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
    }
    return image;
}

std::string writeTextFile(const QTemporaryDir& dir, const char* name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // WriteOnly empties a file that exists already, and without the Text flag line ends are
    // written as given, so tests can choose between CR LF and LF.
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path.toStdString();
}

QByteArray readBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // Without the Text flag the CR of each line end is kept, which the line checks rely on.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void expectCrLfLinesWithoutSections(const QByteArray& text) {
    ASSERT_TRUE(text.endsWith("\r\n"));
    // Splitting at LF leaves the CR at the end of each line and an empty piece after the last LF:
    // "a\r\n" gives "a\r" and "". The empty piece is why isEmpty is accepted.
    for (const QByteArray& line : text.split('\n')) {
        EXPECT_FALSE(line.startsWith('['));
        EXPECT_TRUE(line.isEmpty() || line.endsWith('\r')) << line.constData();
    }
}

QPointF gridPixel(XrtHandle chart, int width, int height, int row, int column) {
    // The layout is worked out afresh for the given size, so nothing has to be drawn first. A
    // handle without a 3-D chart gives (0, 0), and a point without a pixel gives (-1000, -1000),
    // far outside the images used here.
    const auto* object = xrt::HandleTable::instance().find<xrt::Chart3D>(chart);
    if (object == nullptr)
        return {};
    const xrt::Chart3DGeometry g(*object, QSizeF(width, height));
    return g.pixel(row, column).value_or(QPointF(-1000, -1000));
}

// row and column name the corner with the lowest indices, so the last cell of a 5 x 5 grid is (3,
// 3). The mean is meaningful only if all four corners have a pixel, since a missing one enters the
// sum as -1000.
QPoint cellMiddle(XrtHandle chart, int width, int height, int row, int column) {
    const QPointF sum = gridPixel(chart, width, height, row, column) +
                        gridPixel(chart, width, height, row + 1, column) +
                        gridPixel(chart, width, height, row + 1, column + 1) +
                        gridPixel(chart, width, height, row, column + 1);
    return (sum / 4).toPoint();
}

std::vector<int> runsNear(const QImage& image, QPoint from, QPoint to, QColor color,
                          int tolerance) {
    std::vector<int> runs;
    // One step per pixel along the longer direction, so that a slanted walk leaves no gaps there:
    // (0, 0) to (10, 4) takes 10 steps.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    int start = -1;
    // The step after the last one counts as not near and so closes a run that reaches the end of
    // the walk.
    for (int k = 0; k <= steps + 1; ++k) {
        const QPoint at = from + (to - from) * (steps > 0 ? static_cast<double>(k) / steps : 0);
        const bool near =
            k <= steps && countNear(image, QRect(at, QSize(1, 1)), color, tolerance) > 0;
        if (near && start < 0)
            start = k;
        if (!near && start >= 0) {
            // k is already one past the run. A run over steps 4 to 8 is closed at k = 9 and gives
            // (4 + 8) / 2 = 6.
            runs.push_back((start + k - 1) / 2);
            start = -1;
        }
    }
    return runs;
}

XrtHandle ChartTest::makeChart(int type,
                               const std::vector<std::vector<std::pair<double, double>>>& sets) {
    // The data is made for the longest set; the points that a shorter set lacks are not written.
    std::size_t points = 0;
    for (const auto& set : sets)
        points = std::max(points, set.size());
    const XrtHandle data =
        XrtDataCreate(XrtLayoutPerSetX, static_cast<int>(sets.size()), static_cast<int>(points));
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (std::size_t i = 0; i < sets[s].size(); ++i) {
            XrtDataSetXElement(data, static_cast<int>(s), static_cast<int>(i), sets[s][i].first);
            XrtDataSetYElement(data, static_cast<int>(s), static_cast<int>(i), sets[s][i].second);
        }
    const XrtHandle chart = XrtCreate();
    XrtSetValues(chart, xrt2d::Type, type, 0);
    XrtSetValues(chart, xrt2d::Data, data, 0);
    charts_.push_back(chart);
    data_.push_back(data);
    return chart;
}

QImage ChartTest::render(XrtHandle chart, const std::string& name, int width, int height,
                         double scale) {
    QImage image = XrtDrawToImage(chart, width, height, scale);
    if (const char* folder = std::getenv("QV_CHART_RENDER_DIR")) {
        QDir().mkpath(folder);
        image.save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
    }
    return image;
}

int countNear(const QImage& image, const QRect& rect, QColor color, int tolerance) {
    int count = 0;
    // Cut to the image, so that pixelColor is not asked for pixels outside it. A rectangle wholly
    // outside gives 0.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each of red, green and blue may differ by up to tolerance; alpha is not compared.
            if (std::abs(c.red() - color.red()) <= tolerance &&
                std::abs(c.green() - color.green()) <= tolerance &&
                std::abs(c.blue() - color.blue()) <= tolerance)
                ++count;
        }
    return count;
}

QPoint pixelOf(XrtHandle chart, int width, int height, double x, double y) {
    using namespace xrt2d;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
    XrtGetValues(chart, XAxisMin, &xMin, XAxisMax, &xMax, YAxisMin, &yMin, YAxisMax, &yMax, 0);
    XrtGetValues(chart, MarginLeft, &left, MarginRight, &right, MarginTop, &top, MarginBottom,
                 &bottom, 0);
    // The graph area is the chart less a 6-pixel border; no header, footer or legend.
    const double l = 6 + left, r = width - 6 - right, t = 6 + top, b = height - 6 - bottom;
    // Linear between the axis bounds, which must differ. y is measured from the bottom because
    // pixel rows count downward. With a width of 640 and no margins, l is 6 and r is 634, so an x
    // halfway along the axis is at 6 + 0.5 * 628 = 320.
    return QPoint(static_cast<int>(std::lround(l + (x - xMin) / (xMax - xMin) * (r - l))),
                  static_cast<int>(std::lround(b - (y - yMin) / (yMax - yMin) * (b - t))));
}

} // namespace charttest
