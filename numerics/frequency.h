// One class of a frequency distribution: the values x with lower < x <= upper, and x = lower
// as well for the first class.
#pragma once

class Frequency {
public:
    Frequency() = default;
    Frequency(long double lowerBound, long double upperBound, bool isFirst)
        : lower(lowerBound), upper(upperBound), first(isFirst) {}

    // Counts x when the class holds it; false otherwise.
    bool addDataPoint(long double x);

    int count = 0;
    long double lower = 0;
    long double upper = 0;
    bool first = false;
};
