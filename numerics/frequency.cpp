/*
 * Counts x by plain comparisons, so NaN falls in no class.
 */
#include "numerics/frequency.h"

bool Frequency::addDataPoint(long double x) {
    const bool held = (x > lower && x <= upper) || (first && x == lower);
    if (held) {
        ++count;
    }
    return held;
}
