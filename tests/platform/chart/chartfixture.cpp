#include "chartfixture.h"

#include <QDir>

#include <cstdlib>

namespace charttest {

void ChartTest::SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "chart_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives for the whole test program
    }
}

void ChartTest::TearDown() {
    for (XrtHandle chart : charts_)
        XrtDestroy(chart);
    for (XrtHandle data : data_)
        XrtDataDestroy(data);
}

XrtHandle ChartTest::makeChart(int type,
                               const std::vector<std::vector<std::pair<double, double>>>& sets) {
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
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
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
    return QPoint(static_cast<int>(std::lround(l + (x - xMin) / (xMax - xMin) * (r - l))),
                  static_cast<int>(std::lround(b - (y - yMin) / (yMax - yMin) * (b - t))));
}

} // namespace charttest
