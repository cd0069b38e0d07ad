/*
 * Runs Statistics over small hand-checkable lists and compares each result with a value worked out
 * separately. Most tests are tables: a case holds a lambda and its expected result, and the loop
 * gives each case a new Statistics and a new DataList loaded by fill, so no case sees a list
 * reordered by another. Order statistics are also judged by the state they leave the list in, read
 * back through valuesOf. The skewness test recomputes its reference with plain loops, and the
 * error test follows the flags and the message sink through one throwing and one quiet report.
 */
#include "numerics/recovery.h"
#include "numerics/statistics.h"
#include "tests/numerics/datalists.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

namespace {

// Besides the returned value, each case checks a side effect: median, percentile and rank leave
// the caller's own list in ascending order, even when the answer is an end value or the value
// asked for is absent.
TEST(DescriptiveStatistics, OrderStatisticsSortTheCallersList) {
    struct Case {
        const char* name;
        std::vector<long double> values;
        std::function<long double(Statistics&, DataList&)> call;
        long double expected;
    };
    // The percentile cases fit a 1-based position of (n + 1) * p / 100 in the sorted list, held to
    // its ends. For 10, 20, 30, 40, p = 40 gives position 2, the value 20; p = 25 gives 1.25, so
    // 10 + 0.25 * 10 = 12.5. Rank gives tied values the mean of their positions: in 1, 5, 5, 5 the
    // fives stand at 2, 3 and 4, hence 3. A value not in the list ranks 0.
    const std::vector<Case> cases = {
        {"median odd", {3, 1, 2}, [](Statistics& s, DataList& l) { return s.median(l); }, 2},
        {"median even", {4, 1, 3, 2}, [](Statistics& s, DataList& l) { return s.median(l); }, 2.5L},
        {"percentile 50",
         {4, 2, 3, 1},
         [](Statistics& s, DataList& l) { return s.percentile(l, 50); },
         2.5L},
        {"percentile 0",
         {4, 2, 3, 1},
         [](Statistics& s, DataList& l) { return s.percentile(l, 0); },
         1},
        {"percentile 100",
         {4, 2, 3, 1},
         [](Statistics& s, DataList& l) { return s.percentile(l, 100); },
         4},
        {"percentile on a slot",
         {10, 30, 20, 40},
         [](Statistics& s, DataList& l) { return s.percentile(l, 40); },
         20},
        {"percentile 25 interpolates",
         {10, 30, 20, 40},
         [](Statistics& s, DataList& l) { return s.percentile(l, 25); },
         12.5L},
        {"rank of ties",
         {2, 1, 2, 3},
         [](Statistics& s, DataList& l) { return s.rank(l, 2); },
         2.5L},
        {"rank of a triple",
         {5, 5, 1, 5},
         [](Statistics& s, DataList& l) { return s.rank(l, 5); },
         3},
        {"rank of a missing value",
         {2, 1, 2, 3},
         [](Statistics& s, DataList& l) { return s.rank(l, 7); },
         0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Statistics stats;
        DataList list;
        fill(list, test.values);
        // Exact comparison works here because the expected values, halves included, are exact in
        // binary.
        EXPECT_EQ(test.call(stats, list), test.expected);
        std::vector<long double> sorted = test.values;
        std::sort(sorted.begin(), sorted.end());
        // The reference is sorted from the case's untouched copy, so a value lost or doubled while
        // sorting shows up as well as a wrong order.
        EXPECT_EQ(valuesOf(list), sorted);
    }
}

TEST(DescriptiveStatistics, SortHandlesDuplicatesAndLongLists) {
    Statistics stats;
    DataList list;
    std::vector<long double> values;
    for (int i = 0; i < 237; ++i) {
        // 101 is prime and does not divide 7919, so any 101 consecutive i give every remainder
        // once. The 237 values therefore hold each of 101 distinct numbers two or three times,
        // from -50.5 to 49.5, in scattered order.
        values.push_back((i * 7919) % 101 - 50.5L);
    }
    fill(list, values);
    // The last argument is the index of the final element, not a count, hence filled - 1.
    stats.sort(list, 0, list.filled - 1);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(valuesOf(list), values);
}

// Every expectation follows from one list of eight values. The squares add up to 232, so qmean is
// the root of 232 / 8 = 29; the absolute deviations add up to 12, so avgdev is 12 / 8 = 1.5. The
// sample variance divides 32 by 7, the population variance by 8, and zscore2 of 7 is (7 - 5) over
// the sample deviation.
TEST(DescriptiveStatistics, SumsMeansAndDeviations) {
    struct Case {
        const char* name;
        std::function<long double(Statistics&, DataList&)> call;
        long double expected;
    };
    // On {2, 4, 4, 4, 5, 5, 7, 9}: mean 5, sum of squared deviations 32.
    const std::vector<Case> cases = {
        {"minimum", [](Statistics& s, DataList& l) { return s.minimum(l); }, 2},
        {"maximum", [](Statistics& s, DataList& l) { return s.maximum(l); }, 9},
        {"range", [](Statistics& s, DataList& l) { return s.range(l); }, 7},
        {"sumx", [](Statistics& s, DataList& l) { return s.sumx(l); }, 40},
        {"sumxsq", [](Statistics& s, DataList& l) { return s.sumxsq(l); }, 232},
        {"mean", [](Statistics& s, DataList& l) { return s.mean(l); }, 5},
        {"sumdev", [](Statistics& s, DataList& l) { return s.sumdev(l); }, 0},
        {"sumdevsq", [](Statistics& s, DataList& l) { return s.sumdevsq(l); }, 32},
        {"avgdev", [](Statistics& s, DataList& l) { return s.avgdev(l); }, 1.5L},
        {"svariance", [](Statistics& s, DataList& l) { return s.svariance(l); }, 32.0L / 7},
        {"pvariance", [](Statistics& s, DataList& l) { return s.pvariance(l); }, 4},
        {"qmean", [](Statistics& s, DataList& l) { return s.qmean(l); }, std::sqrt(29.0L)},
        {"hmean", [](Statistics& s, DataList& l) { return s.hmean(l); },
         8 / (0.5L + 0.75L + 0.4L + 1.0L / 7 + 1.0L / 9)},
        {"gmean", [](Statistics& s, DataList& l) { return s.gmean(l); },
         std::pow(2.0L * 64 * 25 * 7 * 9, 1.0L / 8)},
        {"zscore2", [](Statistics& s, DataList& l) { return s.zscore2(l, 7); },
         2 / std::sqrt(32.0L / 7)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Statistics stats;
        DataList list;
        fill(list, {2, 4, 4, 4, 5, 5, 7, 9});
        // The roots and quotients are rounded on both sides, so they are compared within a
        // tolerance rather than bit for bit.
        EXPECT_NEAR(static_cast<double>(test.call(stats, list)), static_cast<double>(test.expected),
                    1e-12);
    }
    // An empty list yields 0 from each of these members, although a mean over no values would
    // otherwise be 0 / 0.
    Statistics stats;
    DataList empty;
    EXPECT_EQ(stats.minimum(empty), 0);
    EXPECT_EQ(stats.maximum(empty), 0);
    EXPECT_EQ(stats.mean(empty), 0);
    EXPECT_EQ(stats.sumdevsq(empty), 0);
    EXPECT_EQ(stats.ststdev(empty), 0);
    // The arguments are mean, deviation, value: (13 - 10) / 2 = 1.5.
    EXPECT_EQ(stats.zscore1(10, 2, 13), 1.5L);
}

// The decimal library gives 0 for a quotient by 0; the statistics of a list without spread, of
// a single value or with a value that is not finite are what binary arithmetic makes of them
// instead: a deviation of 0, no number, or an infinity.
TEST(DescriptiveStatistics, ListsWithoutSpreadOrFiniteValues) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* name;
        std::vector<long double> values;
        std::function<long double(Statistics&, DataList&)> call;
        long double expected;
    };
    // The expected values follow IEEE division: at the mean 0 / 0 is no number, one above it 1 / 0
    // is infinity, one below it minus infinity. A single value has n - 1 = 0 as the sample
    // divisor, so svariance is 0 / 0, while pvariance divides by 1 and gives 0. With an infinite
    // value the mean is infinite, and infinity less infinity makes sumdevsq no number.
    const std::vector<Case> cases = {
        {"sumdevsq", {5, 5, 5}, [](Statistics& s, DataList& l) { return s.sumdevsq(l); }, 0},
        {"stdev", {5, 5, 5}, [](Statistics& s, DataList& l) { return s.stdev(l, true); }, 0},
        {"skew", {5, 5, 5}, [](Statistics& s, DataList& l) { return s.skew(l); }, nan},
        {"kurt", {5, 5, 5}, [](Statistics& s, DataList& l) { return s.kurt(l); }, nan},
        {"zscore2 at the mean",
         {5, 5, 5},
         [](Statistics& s, DataList& l) { return s.zscore2(l, 5); },
         nan},
        {"zscore2 above",
         {5, 5, 5},
         [](Statistics& s, DataList& l) { return s.zscore2(l, 6); },
         inf},
        {"zscore2 below",
         {5, 5, 5},
         [](Statistics& s, DataList& l) { return s.zscore2(l, 4); },
         -inf},
        {"zscore1", {}, [](Statistics& s, DataList&) { return s.zscore1(1, 0, 0.5L); }, -inf},
        {"svariance of one", {5}, [](Statistics& s, DataList& l) { return s.svariance(l); }, nan},
        {"pvariance of one", {5}, [](Statistics& s, DataList& l) { return s.pvariance(l); }, 0},
        {"stdev of one", {5}, [](Statistics& s, DataList& l) { return s.stdev(l, true); }, nan},
        {"mean with infinity", {1, inf}, [](Statistics& s, DataList& l) { return s.mean(l); }, inf},
        {"sumdevsq with infinity",
         {1, inf},
         [](Statistics& s, DataList& l) { return s.sumdevsq(l); },
         nan},
        {"range with infinity",
         {1, inf},
         [](Statistics& s, DataList& l) { return s.range(l); },
         inf},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Statistics stats;
        DataList list;
        fill(list, test.values);
        const long double value = test.call(stats, list);
        // NaN is unequal to everything, itself included, so an equality check could not confirm
        // it.
        if (std::isnan(test.expected)) {
            EXPECT_TRUE(std::isnan(value)) << value;
        } else {
            EXPECT_EQ(value, test.expected);
        }
    }
}

// The mean range times 0.591715976331361 (1 / 1.69), in decimal: 3 and 1.5 times the factor.
TEST(DescriptiveStatistics, ShortTermDeviationUsesGroupsOfThree) {
    struct Case {
        std::vector<long double> values;
        const char* expected;
    };
    // Only full groups of three count once there is one: 1, 2, 4 has range 3 and 10, 10, 10 has
    // range 0, the trailing 7 is left out, and the mean range is 1.5. In the next case the
    // trailing 9, 8 is ignored likewise, giving (6 + 0) / 2 = 3. A list shorter than three forms a
    // single group, so 1, 4 has range 3.
    const std::vector<Case> cases = {
        {{5}, "0"},
        {{1, 4}, "1.775147928994083"},
        {{1, 2, 4, 10, 10, 10, 7}, "0.8875739644970415"},
        {{0, 6, 2, 1, 1, 1, 9, 8}, "1.775147928994083"},
        // Two groups about a large common part: ranges 0.2 and 0.1, which the doubles of the
        // values hold only to four digits.
        {{1000000000008.3, 1000000000008.4, 1000000000008.5, 1000000000001.7, 1000000000001.8,
          1000000000001.75},
         "0.08875739644970415"},
    };
    for (const Case& test : cases) {
        Statistics stats;
        DataList list;
        fill(list, test.values);
        // The expected text is read as a double and compared exactly, so the result has to be that
        // very double, with no extra extended digits.
        EXPECT_EQ(stats.ststdev(list), std::strtod(test.expected, nullptr)) << test.expected;
    }
}

// Skewness and kurtosis divide by the sample deviation up to 30 values and by the population
// deviation above.
TEST(DescriptiveStatistics, SkewAndKurtosisSwitchDeviationAt30Values) {
    // The two sizes sit on either side of the switch: 30 is the last to use n - 1, and 31 the
    // first to use n.
    for (int n : {30, 31}) {
        SCOPED_TRACE(n);
        std::vector<long double> values;
        for (int i = 0; i < n; ++i) {
            // The remainder makes the values irregular and the growing half steps spread them out,
            // so the third and fourth powers do not simply cancel.
            values.push_back((i * i) % 17 + 0.5L * i);
        }
        long double mean = 0;
        for (long double x : values) {
            mean += x;
        }
        mean /= n;
        long double ss = 0;
        long double cubes = 0;
        long double fourths = 0;
        for (long double x : values) {
            ss += (x - mean) * (x - mean);
        }
        // The deviation has to be settled before the second loop, since every z is scaled by it;
        // using n - 1 at n = 31 would shift both results far beyond the tolerance.
        const long double s = std::sqrt(ss / (n <= 30 ? n - 1 : n));
        for (long double x : values) {
            const long double z = (x - mean) / s;
            cubes += z * z * z;
            fourths += z * z * z * z;
        }
        Statistics stats;
        DataList list;
        fill(list, values);
        EXPECT_NEAR(static_cast<double>(stats.skew(list)), static_cast<double>(cubes / n), 1e-12);
        // The 3 taken off is the fourth standardized moment of a normal distribution, so kurt
        // reports the excess over it.
        EXPECT_NEAR(static_cast<double>(stats.kurt(list)), static_cast<double>(fourths / n - 3),
                    1e-12);
    }
    // A normal-shaped sample has kurtosis near 0.
    Statistics stats;
    DataList normal;
    for (int i = 0; i < 2000; ++i) {
        normal.add(new long double(stats.normaldev(0, 1)));
    }
    // For 2000 normal draws the standard error of the kurtosis is about sqrt(24 / 2000) = 0.11, so
    // a bound of 0.3 leaves room for chance.
    EXPECT_NEAR(static_cast<double>(stats.kurt(normal)), 0, 0.3);
}

TEST(StatisticsErrors, ReportUnderTheCaptionAndLeaveOrContinue) {
    RecordingSink sink;
    Statistics stats;
    // By default a report leaves through a RecoveryJump, yet the error flag, the text and the
    // message are all in place before the throw, as the following lines check.
    EXPECT_THROW(stats.stat_exception(75), qv::RecoveryJump);
    EXPECT_TRUE(stats.error);
    EXPECT_EQ(stats.lastError, "No statistical Mode could be identified!");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].caption, "Statistics Error");

    // Two separate switches: silent keeps the message from the sink, nojump makes the call return
    // instead of throwing. The error state is recorded either way.
    stats.ClearLastError();
    stats.silent = true;
    stats.nojump = true;
    stats.stat_exception(0);
    EXPECT_EQ(stats.lastError, "The number of data points required to perform the Wilks Shiparo "
                               "normality test must be between 3 and 100 inclusive!");
    // Still the one message of the first report.
    EXPECT_EQ(sink.messages.size(), 1u);
    // The Deviates part keeps its own error state.
    EXPECT_FALSE(stats.Deviates::error);
    // Clearing resets both the flag and the text.
    stats.ClearLastError();
    EXPECT_FALSE(stats.error);
    EXPECT_EQ(stats.lastError, "");
}

TEST(StatisticsObject, JoinsTheTablePathsToTheFolder) {
    Statistics withFolder("/opt/Quarvel/Library/");
    // The table name is appended straight to the folder, which therefore carries its own closing
    // slash. Without a folder the path stays empty instead of becoming a bare file name.
    EXPECT_EQ(withFolder.pathA1, "/opt/Quarvel/Library/wstableA1");
    EXPECT_EQ(withFolder.pathA2, "/opt/Quarvel/Library/wstableA2");
    Statistics without;
    EXPECT_EQ(without.pathA1, "");
}

} // namespace
