/*
 * Sums the shares of the points and turns them into a percentage.
 */
#include "tools/progresscounter.h"

#include <cmath>

namespace qv::tools {

int ProgressCounter::Advance(int points, double step, bool first) {
    if (first) {
        accumulated = 0;
        percent = 0;
    }
    accumulated += step;
    if (points <= 100) {
        // Points of 2.5 percent show 3, then 5.
        percent = static_cast<int>(std::ceil(accumulated));
    } else if (step > 1 - accumulated) {
        accumulated = 0;
        ++percent;
    }
    return percent;
}

} // namespace qv::tools
