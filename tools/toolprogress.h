// The percentage a tool page's gauge shows while a computation steps through n points: up
// to 100 points it shows the accumulated share rounded up; beyond 100 points it moves by
// one whole percent each time another percent's worth of points is done.
#pragma once

class TToolProgress {
public:
    // One point done of `n`; `first` starts a new pass. Returns the percentage to show.
    int Step(int n, bool first);
    int GetPercent() const { return Percent; }

private:
    double Accumulated = 0;
    int Percent = 0;
};
