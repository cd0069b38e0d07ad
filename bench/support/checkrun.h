// A benchmark program run as a check rather than a measurement: with QV_BENCH_CHECK set
// (the test run sets it), every benchmark runs once at its smallest size, so that one that
// crashes or fails fails the tests, in seconds.
#pragma once

#include <cstdlib>

namespace qvbench {

inline bool isCheckRun() {
    static const bool checking = std::getenv("QV_BENCH_CHECK") != nullptr;
    return checking;
}

// The size a benchmark measures at, or its smallest size in a check run.
template <typename Size> Size sized(Size measured, Size smallest) {
    return isCheckRun() ? smallest : measured;
}

} // namespace qvbench
