// The end of a time budget: a check shares one budget between its network steps, each of
// which may wait only as long as the budget has left.
#pragma once

#include <algorithm>
#include <chrono>

class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds budget)
        : end_(std::chrono::steady_clock::now() + budget) {}

    int RemainingMs() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end_ - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    bool Expired() const { return RemainingMs() == 0; }
    // What a step that may take up to `capMs` may take of the budget.
    int LimitMs(int capMs) const { return std::min(capMs, RemainingMs()); }

private:
    std::chrono::steady_clock::time_point end_;
};
