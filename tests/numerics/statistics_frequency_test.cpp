/*
 * Checks how Statistics sorts data into frequency classes, picks a mode, computes normal
 * probabilities and quantiles, and searches for outliers. The list-based tests fill a DataList,
 * pass it to a Statistics object and compare the result with numbers worked out beforehand.
 * Distributions are read back through items and filled, either directly or as ClassView copies.
 * Errors show up in two ways: as a qv::RecoveryJump exception with its text in lastError, or as a
 * fallback return value once nojump is set. Statistics::modeWarning is static, so the test that
 * changes it has to put it back.
 */
#include "numerics/recovery.h"
#include "numerics/statistics.h"
#include "tests/numerics/datalists.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Distribution = Statistics::Distribution;

// A by-value copy of one frequency class, so that a whole distribution can be compared with a
// literal in a single EXPECT_EQ. The defaulted operator compares the bounds exactly, so expected
// bounds must be values the computation reaches without rounding, such as the whole numbers used
// below.
struct ClassView {
    long double lower;
    long double upper;
    int count;
    bool first;
    bool operator==(const ClassView&) const = default;
};

// Copies the classes in their stored order, which is what the Pareto test relies on. It stops at
// filled, the number of classes in use, and dereferences each slot up to there, so those slots
// must not be null.
std::vector<ClassView> classesOf(Distribution& freqs) {
    std::vector<ClassView> out;
    for (int i = 0; i < freqs.filled; ++i) {
        const Frequency& f = *freqs.items[i];
        out.push_back({f.lower, f.upper, f.count, f.first});
    }
    return out;
}

// The bounds are 1 and 2, so a class is the interval (1, 2], or [1, 2] when it is the first.
// Without the closed lower end of the first class, the minimum of a data set would belong to no
// class.
TEST(Frequency, HoldsItsUpperBoundAndItsLowerBoundOnlyWhenFirst) {
    struct Case {
        bool first;
        long double x;
        bool held;
    };
    const std::vector<Case> cases = {
        {false, 1, false},          {true, 1, true},     {false, 2, true}, {false, 1.5L, true},
        {false, 2.0000001L, false}, {true, 0.5L, false},
    };
    for (const Case& test : cases) {
        Frequency f(1, 2, test.first);
        EXPECT_EQ(f.addDataPoint(test.x), test.held) << test.x << " first " << test.first;
        // A refused value must leave the count alone, since the distribution tests add up the
        // counts to show that nothing was lost or counted twice.
        EXPECT_EQ(f.count, test.held ? 1 : 0);
    }
}

TEST(FrequencyDistribution, GivenNumberOfEqualClasses) {
    Statistics stats;
    DataList list;
    fill(list, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    Distribution freqs;
    stats.buildFreqDist(list, freqs, Statistics::histogram, Statistics::givenClasses, 4);
    // The width is (8 - 0) / 4 = 2. The first class holds 0, 1 and 2 because its lower bound is
    // closed; the next holds 3 and 4, since 2 was already taken by the class below.
    const std::vector<ClassView> expected = {
        {0, 2, 3, true}, {2, 4, 2, false}, {4, 6, 2, false}, {6, 8, 2, false}};
    EXPECT_EQ(classesOf(freqs), expected);
    // Building a distribution must leave the values of the list as they were, because the same
    // list is used again right below.
    EXPECT_EQ(valuesOf(list), (std::vector<long double>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // floor(sqrt(9)) = 3 classes of width 8/3 under the square-root rule.
    Distribution sqrtFreqs;
    // The class count of 0 is a placeholder here: the rule derives the number from the size of the
    // list.
    stats.buildFreqDist(list, sqrtFreqs, Statistics::histogram, Statistics::sqrtClasses, 0);
    ASSERT_EQ(sqrtFreqs.filled, 3);
    // The comparison is exact although 8/3 has no finite binary form, so the last bound has to be
    // the maximum itself and not a rounded sum of widths.
    EXPECT_EQ(sqrtFreqs.items[2]->upper, 8);
    EXPECT_EQ(sqrtFreqs.items[0]->count + sqrtFreqs.items[1]->count + sqrtFreqs.items[2]->count, 9);
}

TEST(FrequencyDistribution, EqualProbabilityClassesFollowTheFittedNormal) {
    Statistics stats;
    DataList list;
    std::vector<long double> values;
    // The expected number of classes depends on the sample size of 60 alone, so the checks on it
    // do not need particular values from normaldev.
    for (int i = 0; i < 60; ++i) {
        values.push_back(stats.normaldev(10, 2));
    }
    fill(list, values);
    Distribution freqs;
    stats.buildFreqDist(list, freqs, Statistics::histogram, Statistics::equalProbability, 0);
    // floor(4 (0.75 * 59^2)^0.2) = 19 classes, lowered until each expects five values.
    ASSERT_EQ(freqs.filled, 12);
    int counted = 0;
    for (int i = 0; i < freqs.filled; ++i) {
        counted += freqs.items[i]->count;
        if (i > 0) {
            // Neighbours must share the identical bound, because a difference in the last bit
            // would leave a gap or an overlap between them.
            EXPECT_EQ(freqs.items[i]->lower, freqs.items[i - 1]->upper);
        }
    }
    EXPECT_EQ(counted, 60);
    // The first inner bound is the 1/12 quantile of the fitted normal.
    const long double mu = stats.mean(list);
    const long double sigma = std::sqrt(stats.pvariance(list));
    EXPECT_NEAR(static_cast<double>(stats.normalcdf(freqs.items[0]->upper, mu, sigma)), 1.0 / 12,
                0.002);

    // Fewer than five values still give one class.
    DataList few;
    // Three values at five per class would round down to zero classes, so the lowering has to stop
    // at one, which then starts at the minimum 1.
    fill(few, {1, 2, 4});
    Distribution one;
    stats.buildFreqDist(few, one, Statistics::histogram, Statistics::equalProbability, 0);
    ASSERT_EQ(one.filled, 1);
    EXPECT_EQ(one.items[0]->lower, 1);
}

// Every value lands in exactly one class, the one whose bounds (as shown, to 14 digits) hold
// it: the classes run from the minimum to the maximum without gaps or reversed bounds.
TEST(FrequencyDistribution, EveryValueLandsInTheClassWhoseBoundsHoldIt) {
    struct Case {
        const char* name;
        std::vector<long double> values;
        Statistics::histype rule;
        int classes;
        std::vector<int> counts; // empty: only the invariants are checked
    };
    // Thirty values with mean 12.5 and population deviation of about 27.1. At five values per
    // class that makes at most 6 classes, and the 1/6 quantile of the fitted normal is about
    // -13.7, below the minimum of 1. Bounds taken straight from the quantiles would therefore run
    // backwards at the lower end.
    std::vector<long double> skewed(25, 1.0L);
    for (long double tail : {40.0L, 55.0L, 70.0L, 85.0L, 100.0L})
        skewed.push_back(tail);
    // For the tenths the width is (0.9 - 0.1) / 4 = 0.2, giving inner bounds 0.3, 0.5 and 0.7.
    // Each of these values counts in the class it closes, so the first class gets 0.1, 0.2 and 0.3
    // and the others two each.
    const std::vector<Case> cases = {
        {"one class ends at the maximum", {0.1L, 0.2L, 0.7L}, Statistics::givenClasses, 1, {3}},
        {"one class where minimum plus range misses the maximum",
         {0.762L, 1.1L, 1.775L},
         Statistics::givenClasses,
         1,
         {3}},
        // Bounds 0.4 and 0.7 come from 0.1 + 0.3 and 0.1 + 0.6, which miss the values' last
        // bits; the values on them belong below.
        {"values on bounds", {0.1L, 0.4L, 0.7L, 1.0L}, Statistics::givenClasses, 3, {2, 1, 1}},
        {"tenths on bounds",
         {0.1L, 0.2L, 0.3L, 0.4L, 0.5L, 0.6L, 0.7L, 0.8L, 0.9L},
         Statistics::givenClasses,
         4,
         {3, 2, 2, 2}},
        {"equal probability on skewed data", skewed, Statistics::equalProbability, 0, {}},
    };
    for (const Case& test : cases) {
        Statistics stats;
        DataList list;
        fill(list, test.values);
        Distribution freqs;
        stats.buildFreqDist(list, freqs, Statistics::histogram, test.rule, test.classes);
        // Stops the test before items[0] and items[filled - 1] are read from an empty
        // distribution.
        ASSERT_GT(freqs.filled, 0) << test.name;
        // Both ends are compared exactly, since a bound that misses the extreme value by one bit
        // would shut that value out.
        EXPECT_EQ(freqs.items[0]->lower, stats.minimum(list)) << test.name;
        EXPECT_EQ(freqs.items[freqs.filled - 1]->upper, stats.maximum(list)) << test.name;
        int counted = 0;
        std::vector<int> counts;
        for (int i = 0; i < freqs.filled; ++i) {
            const Frequency& c = *freqs.items[i];
            EXPECT_LE(c.lower, c.upper) << test.name << " class " << i;
            if (i > 0) {
                EXPECT_EQ(c.lower, freqs.items[i - 1]->upper) << test.name << " class " << i;
            }
            counted += c.count;
            counts.push_back(c.count);
        }
        EXPECT_EQ(counted, static_cast<int>(test.values.size())) << test.name;
        if (!test.counts.empty()) {
            EXPECT_EQ(counts, test.counts) << test.name;
        }
    }
}

TEST(FrequencyDistribution, ParetoOrderPutsTheFullestFirstAndEmptyClassesLast) {
    Statistics stats;
    DataList list;
    // Counts (1, 3, 0, 3, 2) in five classes of width 1 on [0, 5].
    fill(list, {0, 1.5L, 1.6L, 1.7L, 3.5L, 3.6L, 3.7L, 4.5L, 5});
    Distribution freqs;
    stats.buildFreqDist(list, freqs, Statistics::pareto, Statistics::givenClasses, 5);
    // Equal counts keep their ascending order, so the class from 1 to 2 comes before the one from
    // 3 to 4. The first flag moves with its class: the one from 0 to 1 stands fourth and still
    // includes its lower bound.
    const std::vector<ClassView> expected = {
        {1, 2, 3, false}, {3, 4, 3, false}, {4, 5, 2, false}, {0, 1, 1, true}, {2, 3, 0, false}};
    EXPECT_EQ(classesOf(freqs), expected);
    // The result is an index into items, not a count. In Pareto order the fullest class is at
    // index 0 by construction.
    EXPECT_EQ(stats.getMaxFreqNum(freqs), 0);

    Distribution histogram;
    stats.buildFreqDist(list, histogram, Statistics::histogram, Statistics::givenClasses, 5);
    EXPECT_EQ(stats.getMaxFreqNum(histogram), 1); // the first of the two fullest
}

TEST(Mode, TheMostRepeatedValueOrTheFullestClass) {
    struct Case {
        std::vector<long double> values;
        long double mode;
    };
    std::vector<long double> thirty;
    for (int i = 0; i < 30; ++i) {
        // The values grow with the square of i, so none repeats and they crowd at the low end: 13
        // of the 30 lie in the first class, which ends at 84.12 / 5 = 16.824.
        thirty.push_back(i * i * 0.1L + (i % 3) * 0.01L);
    }
    // In the first case 2 and 3 both occur twice and the smaller one is expected. The third case
    // is unsorted, so repeats must be found even when they are not adjacent.
    const std::vector<Case> cases = {
        {{1, 2, 2, 3, 3}, 2},
        {{7, 7, 7, 1, 1}, 7},
        {{3, 9, 4, 9, 3, 9}, 9},
        // No repeat and uneven spacing: the middle of the fullest of 5 equal classes over
        // [0, 84.12], the first.
        {thirty, 84.12L / 10},
    };
    for (const Case& test : cases) {
        RecordingSink sink;
        Statistics stats;
        DataList list;
        fill(list, test.values);
        EXPECT_NEAR(static_cast<double>(stats.mode(list)), static_cast<double>(test.mode), 1e-12);
        // Thirty values are enough to use the class method without the warning that the six values
        // of the next test raise.
        EXPECT_TRUE(sink.messages.empty());
    }
}

TEST(Mode, RefusesEquallySpacedValuesAndWarnsOnSmallSamples) {
    // Equal spacing is judged on the ordered values, as 7, 1, 3, 5 shows, and a single value
    // counts as equally spaced too.
    for (const std::vector<long double>& values :
         {std::vector<long double>{1, 3, 5, 7}, std::vector<long double>{5},
          std::vector<long double>{7, 1, 3, 5}}) {
        RecordingSink sink;
        Statistics stats;
        DataList list;
        fill(list, values);
        EXPECT_THROW(stats.mode(list), qv::RecoveryJump);
        EXPECT_EQ(stats.lastError, "No statistical Mode could be identified!");
    }

    RecordingSink sink;
    // Plays a user who clicks the no button when the warning asks.
    sink.answer = qv::IDNO;
    Statistics stats;
    DataList list;
    // No value repeats and the gaps 1, 2, 4, 1, 1 differ, so the mode comes from classes and the
    // small sample triggers the warning.
    fill(list, {1, 2, 4, 8, 9, 10});
    // The flag is shared by all Statistics objects, so it is set here rather than trusting what
    // ran before in this process.
    Statistics::modeWarning = true;
    stats.mode(list);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].caption, "Statistics Warning");
    EXPECT_EQ(sink.messages[0].text,
              "You are using a statistically insignificant number of data points to compute the "
              "mode with variable data, therefore the results may be inaccurate.\r\n\r\n If you "
              "do not want to see this message again, click the no button.");
    EXPECT_EQ(sink.messages[0].flags, qv::MB_YESNO | qv::MB_ICONINFORMATION);
    // "No" silences the warning for the rest of the run.
    EXPECT_FALSE(Statistics::modeWarning);
    stats.mode(list);
    EXPECT_EQ(sink.messages.size(), 1u);
    // Restored because the flag outlives this object, and a test running later would otherwise
    // start with the warning silenced.
    Statistics::modeWarning = true;
}

// Reference values from mpmath at 30 digits (its ncdf and erfinv).
TEST(NormalProbability, OfAnIntervalToEveryDigitShown) {
    struct Case {
        long double mean, sd, a, b, expected;
    };
    // Swapped bounds give the same positive probability, and an infinite bound is accepted. The
    // interval from -9 to -8 lies far out in the tail, where a small absolute error would swamp
    // the result.
    const std::vector<Case> cases = {
        {0, 1, -1, 1, 0.682689492137085897170L},
        {0, 1, 1, -1, 0.682689492137085897170L},
        {10, 2, 10, 14, 0.477249868051820792800L},
        {0, 1, -4, 0, 0.499968328758166880079L},
        {0, 1, 2, 3, 0.0214002339165491126736L},
        {0, 1, -9, -8, 6.21983198586583028287e-16L},
        {5, 0.1L, 4, 6, 1},
        {0, 1, -INFINITY, 1, 0.841344746068542948585L},
    };
    for (const Case& test : cases) {
        Statistics stats;
        const long double got = stats.normprob1(test.mean, test.sd, test.a, test.b);
        // Dividing by the expected value makes the tolerance relative. An absolute 1e-15 would
        // accept even 0 for the tail case, whose probability is about 6.2e-16.
        EXPECT_NEAR(static_cast<double>(got / test.expected), 1, 1e-15)
            << static_cast<double>(test.a) << " to " << static_cast<double>(test.b);
    }
    Statistics stats;
    DataList list;
    fill(list, {1, 2, 3, 4, 5});
    // Mean 3 and sample deviation sqrt(2.5) for five values.
    EXPECT_NEAR(static_cast<double>(stats.normprob2(list, 3, 3 + std::sqrt(2.5L))),
                0.341344746068542948585, 1e-15);
}

TEST(NormalProbability, QuantilesToEveryDigitShown) {
    const std::vector<std::pair<long double, long double>> quantiles = {
        {0.02L, -1.107497821263646105875L},
        {0.3L, 1.951198974583918431923L},
        {0.5L, 3},
        {0.6L, 3.506694206271599597596L},
        {0.9L, 5.56310313108920093393L},
        {0.999L, 9.180464612335627083081L},
    };
    for (const auto& [p, expected] : quantiles) {
        Statistics stats;
        EXPECT_NEAR(static_cast<double>(stats.normx1(3, 2, p)), static_cast<double>(expected),
                    1e-14)
            << "p " << static_cast<double>(p);
    }
    // The ends step the integral from mean - 4 sd as before.
    for (long double p : {0.0L, 1.0L}) {
        Statistics stats;
        // The true quantiles of 0 and 1 are infinite, so x itself has no reference value; the
        // check goes back through normprob1 instead.
        const long double x = stats.normx1(3, 2, p);
        // The probability from mean - 4 sd up to x is within the stepping tolerance of p.
        EXPECT_NEAR(static_cast<double>(stats.normprob1(3, 2, 3 - 8, x)), static_cast<double>(p),
                    0.0011)
            << "p " << static_cast<double>(p);
    }
}

TEST(NormalProbability, RefusesADeviationOfZeroAndProbabilitiesOutside) {
    // The call is stored as a function because it runs twice on the same object, first expecting a
    // jump and then a plain return.
    struct Case {
        std::function<long double(Statistics&)> call;
        const char* message;
        long double fallback;
    };
    const std::vector<Case> cases = {
        {[](Statistics& s) { return s.normprob1(0, 0, -1, 1); },
         "Invalid V parameter in NORMALCDF function!", 0},
        {[](Statistics& s) { return s.normprob1(0, -1, -1, 1); },
         "Invalid V parameter in NORMALCDF function!", 0},
        {[](Statistics& s) { return s.normx1(4, 0, 0.5L); },
         "Invalid V parameter in NORMALX function!", 4},
        {[](Statistics& s) { return s.normx1(4, 1, 1.5L); },
         "Invalid P parameter in NORMALX function!", 4},
    };
    for (const Case& test : cases) {
        RecordingSink sink;
        Statistics stats;
        EXPECT_THROW(test.call(stats), qv::RecoveryJump);
        EXPECT_EQ(stats.lastError, test.message);
        // With nojump set the same error comes back as a value: 0 for a probability, and the given
        // mean of 4 for a quantile.
        stats.nojump = true;
        EXPECT_EQ(test.call(stats), test.fallback);
    }
    // A list of equal values has deviation 0 too.
    RecordingSink sink;
    Statistics stats;
    DataList list;
    fill(list, {2, 2, 2});
    EXPECT_THROW(stats.normx2(list, 0.5L), qv::RecoveryJump);
    // A mean that is not a number gives no probability.
    EXPECT_TRUE(std::isnan(stats.normprob1(NAN, 1, -1, 1)));
}

TEST(Outliers, CountAndRemoveBeyondKDeviations) {
    // Removing empties the slots of the outliers and leaves the others where they were.
    Statistics stats;
    DataList list;
    fill(list, {10, 10.5L, 9.5L, 10, 30, 10.2L, 9.8L, 10, -12, 10.1L});
    // The mean is 9.81 and the deviation about 9.4. The values 30 and -12 lie about 20 and 22
    // away, beyond one deviation but within three, which is 28.2.
    EXPECT_EQ(stats.GetOutLiers(list, 3, false), 0);
    EXPECT_EQ(stats.GetOutLiers(list, 1, false), 2);
    // With false as the last argument the search counts and removes nothing.
    EXPECT_EQ(list.filled, 10);
    EXPECT_EQ(stats.GetOutLiers(list, 1, true), 2);
    EXPECT_FALSE(list.compactflag);
    // After a removal filled is the number of values left, not the end of the used slots: the last
    // value still sits at index 9. A loop over such a list must not stop at filled and must skip
    // null slots.
    EXPECT_EQ(list.filled, 8);
    EXPECT_EQ(list.items[4], nullptr);
    EXPECT_EQ(list.items[8], nullptr);
    EXPECT_EQ(*list.items[5], 10.2L);
    EXPECT_EQ(*list.items[9], 10.1L);
}

// The deviation of the outlier search flips at 30 values: population up to 30, sample above.
// Each list has one value that lies beyond k deviations by one rule and within by the other.
TEST(Outliers, UseThePopulationDeviationUpTo30Values) {
    struct Case {
        int n;
        long double outlier;
        int k;
        int found;
    };
    // For 30 values the outlier is 5.96 from the mean: four population deviations are 5.92, four
    // sample deviations 6.02, so it is found. For 31 values it is 2.129 away: two sample
    // deviations are 2.151, two population deviations 2.116, so it is not.
    const std::vector<Case> cases = {{30, 6.2L, 4, 1}, {31, 2.2L, 2, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.n);
        std::vector<long double> values;
        for (int i = 0; i < test.n - 1; ++i) {
            values.push_back(i % 2 == 0 ? 1 : -1);
        }
        values.push_back(test.outlier);
        Statistics stats;
        DataList list;
        fill(list, values);
        EXPECT_EQ(stats.GetOutLiers(list, test.k, false), test.found);
    }
}

} // namespace
