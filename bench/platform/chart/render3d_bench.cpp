// Rendering speed of a 3-D surface of 100 x 100 grid points into a 1600 x 1000 image,
// shaded, with its mesh and contour lines; also as zones and as bars. The target is
// under 100 ms a frame for the shaded surface with mesh and contours.
#include "bench/support/checkrun.h"
#include "platform/chart/chartapi3d.h"
#include "platform/chart/chartproperties3d.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "chart3d_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

XrtHandle makeGrid() {
    const int n = qvbench::sized(100, 5);
    const double step = 6.0 / (n - 1);
    const XrtHandle data = Xrt3dMakeGridData(n, n, 1e308, step, step, -3, -3, 1);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            Xrt3dSetGridValue(data, r, c, std::sin(-3 + r * step) * std::cos(-3 + c * step));
    return data;
}

void render(benchmark::State& state, const char* name, int mesh, int shaded, int contours,
            int zoned, int bars) {
    using namespace xrt3d;
    application();
    const XrtHandle data = makeGrid();
    const XrtHandle chart = Xrt3dCreate();
    Xrt3dSetValues(chart, Data, data, Mesh, mesh, Shaded, shaded, Contours, contours, Zoned, zoned,
                   Type, bars, XGridShown, 1, YGridShown, 1, ZGridShown, 1, 0);
    const char* header[] = {"sin(x) cos(y)", nullptr};
    Xrt3dSetValues(chart, HeaderStrings, header, 0);
    for (auto _ : state) {
        QImage image = Xrt3dDrawToImage(chart, 1600, 1000);
        benchmark::DoNotOptimize(image.constBits());
    }
    // With QV_CHART_RENDER_DIR set, the frame is saved there for looking at.
    if (const char* folder = std::getenv("QV_CHART_RENDER_DIR"))
        Xrt3dDrawToImage(chart, 1600, 1000)
            .save(QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name) + ".png");
    Xrt3dDestroy(chart);
    Xrt3dDestroyData(data, 1);
}

void ShadedMeshContours(benchmark::State& state) {
    render(state, "ShadedMeshContours", 1, 1, 1, 0, 0);
}
void ZonesWithMesh(benchmark::State& state) {
    render(state, "ZonesWithMesh", 1, 0, 0, 1, 0);
}
void ShadedBars(benchmark::State& state) {
    render(state, "ShadedBars", 1, 1, 0, 0, 1);
}

} // namespace

BENCHMARK(ShadedMeshContours)->Unit(benchmark::kMillisecond);
BENCHMARK(ZonesWithMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(ShadedBars)->Unit(benchmark::kMillisecond);
