/*
 * Turns one call per computed point into a gauge percentage that never passes 100.
 */
#include "toolprogress.h"

#include <cmath>

int TToolProgress::Step(int n, bool first) {
    if (first) {
        Accumulated = 0;
        Percent = 0;
    }
    if (n <= 0)
        return Percent;
    const double step = 100.0 / n;
    Accumulated += step;
    // With n = 3 it shows 34, 67 and 100. The 1e-9 keeps rounding noise from lifting a whole
    // number to the next.
    if (n <= 100) {
        Percent = static_cast<int>(std::ceil(Accumulated - 1e-9));
    } else if (step > 1.0 - Accumulated) {
        Accumulated = 0;
        ++Percent;
    }
    if (Percent > 100)
        Percent = 100;
    return Percent;
}
