// The percentage a tool page's gauge shows while a pass of n points runs: with at most 100
// points the accumulated share rounded up, with more points one percent at a time, so the
// gauge is redrawn at most once per whole percent.
#pragma once

namespace qv::tools {

class ProgressCounter {
public:
    // One more point of a pass of `points` points, each worth `step` percent; `first`
    // starts a new pass. The percentage to show.
    int Advance(int points, double step, bool first);
    int Percent() const { return percent; }

private:
    double accumulated = 0;
    int percent = 0;
};

} // namespace qv::tools
