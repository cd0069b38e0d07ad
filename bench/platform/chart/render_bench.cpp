// Rendering speed of a large 2-D chart: 10 sets of 10,000 points into a 1600 x 1000
// image, as a plot (lines and point markers) and as lines only, flat and with the depth
// look. The target is under 50 ms a frame.
#include "bench/support/checkrun.h"
#include "platform/chart/chartapi.h"
#include "platform/chart/chartproperties2d.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

// Draws one prepared chart repeatedly into an image without a display. render makes sure the
// application exists, builds the chart untimed, times the drawing alone, then frees chart and
// data. The application and its arguments are static because QGuiApplication keeps references to
// argc and argv for its whole life. The platform variable must be set before the constructor reads
// it.
QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "chart_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// A chart of 10 noisy waves of 10,000 points each.
XrtHandle makeLargeChart(int type, bool markers, bool depth) {
    constexpr int sets = 10;
    const int points = qvbench::sized(10000, 10);
    const XrtHandle data = XrtDataCreate(XrtLayoutSharedX, sets, points);
    unsigned seed = 12345;
    for (int s = 0; s < sets; ++s)
        for (int i = 0; i < points; ++i) {
            // Unsigned arithmetic wraps modulo 2^32, and the fixed start value gives the same
            // waves in every run. Bits 16 to 30 give 0 to 32767, so noise lies in [-0.5, 0.5) and
            // shifts y by at most 0.1.
            seed = seed * 1103515245u + 12345u;
            const double noise = ((seed >> 16) & 0x7fff) / 32768.0 - 0.5;
            XrtDataSetXElement(data, s, i, i * 0.01);
            XrtDataSetYElement(data, s, i, s + std::sin(i * 0.002 + s) + 0.2 * noise);
        }
    const XrtHandle chart = XrtCreate();
    XrtSetValues(chart, xrt2d::Type, type, xrt2d::Data, data, xrt2d::XGridShown, 1,
                 xrt2d::YGridShown, 1, 0);
    if (!markers) {
        XrtDataStyle styles[sets];
        XrtDataStyle* list[sets + 1];
        for (int s = 0; s < sets; ++s) {
            // The colour term varies with the set: s = 1 gives 0x80ff, s = 2 gives 0x10000, and s
            // = 6 repeats the 0 of s = 0.
            styles[s] = {2, 2, 0x0000ff * (s % 2) + 0x8000 * (s % 3), 1, 1, 0, 7, 0, 0};
            list[s] = &styles[s];
        }
        // The list ends with a null pointer, hence its extra element.
        list[sets] = nullptr;
        XrtSetValues(chart, xrt2d::DataStyles, list, 0);
    }
    if (depth)
        XrtSetValues(chart, xrt2d::Depth, 20, xrt2d::Rotation, 10, xrt2d::Inclination, 15, 0);
    for (int s = 0; s < sets; ++s)
        XrtSetNthSetLabel(chart, s, ("wave " + std::to_string(s)).c_str());
    return chart;
}

void render(benchmark::State& state, const char* name, int type, bool markers, bool depth) {
    application();
    const XrtHandle chart = makeLargeChart(type, markers, depth);
    for (auto _ : state) {
        QImage image = XrtDrawToImage(chart, 1600, 1000);
        benchmark::DoNotOptimize(image.constBits());
    }
    // With QV_CHART_RENDER_DIR set, the frame is saved there for looking at.
    if (const char* folder = std::getenv("QV_CHART_RENDER_DIR"))
        XrtDrawToImage(chart, 1600, 1000)
            .save(QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name) + ".png");
    XrtHandle data = 0;
    // makeLargeChart returns only the chart, so the data handle is read back while the chart still
    // exists, and is destroyed after it.
    XrtGetValues(chart, xrt2d::Data, &data, 0);
    XrtDestroy(chart);
    XrtDataDestroy(data);
}

void PlotWithMarkers(benchmark::State& state) {
    render(state, "PlotWithMarkers", xrt2d::Plot, true, false);
}
// The chart type is Plot here too; only the style list set when markers is false makes the
// difference.
void LinesOnly(benchmark::State& state) {
    render(state, "LinesOnly", xrt2d::Plot, false, false);
}
// Differs from PlotWithMarkers only in the depth flag, so the gap between the two is the cost of
// the depth look.
void PlotWithDepth(benchmark::State& state) {
    render(state, "PlotWithDepth", xrt2d::Plot, true, true);
}

} // namespace

BENCHMARK(PlotWithMarkers)->Unit(benchmark::kMillisecond);
BENCHMARK(LinesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(PlotWithDepth)->Unit(benchmark::kMillisecond);
