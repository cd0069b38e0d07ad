/*
 * Draws each listed chart type twice, first flat and then with depth, rotation and inclination.
 * There are no expectations on the pictures: the test shows that drawing gets through, and the
 * saved images, such as gallery-pie and gallery-depth-pie, are for looking at. The data is shaped
 * to suit the type before makeChart takes it.
 */
#include "chartfixture.h"

#include <cmath>

using namespace charttest;

namespace {

// Points at x = 0, 1, 2 and so on, half a radian of the sine apart. wave(8, 0, 3, 4) begins at y =
// 4, and its next y is 4 + 3 * sin(0.5), about 5.44.
std::vector<std::pair<double, double>> wave(int n, double phase, double amp, double offset = 0) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < n; ++i)
        out.push_back({i, offset + amp * std::sin(i * 0.5 + phase)});
    return out;
}

} // namespace

TEST_F(ChartTest, Gallery) {
    using namespace xrt2d;
    const char* header[] = {"Gallery header", nullptr};
    const char* footer[] = {"footer", nullptr};
    struct Case {
        int type;
        const char* name;
    } cases[] = {{Plot, "plot"},
                 {Bar, "bar"},
                 {Pie, "pie"},
                 {StackingBar, "stacking"},
                 {Area, "area"},
                 {HiLo, "hilo"},
                 {HiLoOpenClose, "hloc"},
                 {Candle, "candle"},
                 {Polar, "polar"},
                 {Radar, "radar"},
                 {FilledRadar, "filledradar"}};
    for (const auto& c : cases) {
        std::vector<std::vector<std::pair<double, double>>> sets;
        if (c.type == HiLo || c.type == HiLoOpenClose || c.type == Candle) {
            // Sets 0 and 1 follow the same wave 4 apart, and the loop widens that to 7. Sets 2 and
            // 3 are shifted in phase around the middle and stay between them at every point.
            sets = {wave(12, 0, 2, 10), wave(12, 0, 2, 6), wave(12, 0.7, 2, 8),
                    wave(12, -0.7, 2, 8)};
            for (int i = 0; i < 12; ++i) {
                sets[0][i].second += 1.5;
                sets[1][i].second -= 1.5;
            }
        } else if (c.type == Polar) {
            sets = {{}, {}};
            // 37 points 10 degrees apart close the circle, since 360 has the same value as 0.
            // Dividing by 90 instead of 180 lets the first curve go through two periods.
            for (int i = 0; i <= 36; ++i) {
                sets[0].push_back({i * 10.0, 2 + std::cos(i * 10.0 * M_PI / 90)});
                sets[1].push_back({i * 10.0, 1 + 0.5 * std::sin(i * 10.0 * M_PI / 180)});
            }
        } else {
            sets = {wave(8, 0, 3, 4), wave(8, 1, 2, 3), wave(8, 2, 1, 2)};
        }
        XrtHandle chart = makeChart(c.type, sets);
        XrtSetValues(chart, HeaderStrings, header, FooterStrings, footer, XAxisTitle, "x title",
                     YAxisTitle, "y title", 0);
        XrtSetValues(chart, XGridShown, 1, YGridShown, 1, 0);
        XrtSetNthSetLabel(chart, 0, "first");
        XrtSetNthSetLabel(chart, 1, "second");
        XrtSetNthSetLabel(chart, 2, "third");
        render(chart, std::string("gallery-") + c.name);
        XrtSetValues(chart, Depth, 20, Rotation, 10, Inclination, 15, 0);
        render(chart, std::string("gallery-depth-") + c.name);
    }
}
