/*
 * Checks the capability and performance indices of Statistics and its Shapiro-Wilk normality test.
 * The indices are compared with hand-worked values, and the list forms with the value forms. The
 * shipped coefficient and critical-value tables are read through qv::readWsTableLine and checked
 * for shape, against published numbers and against an independent implementation. The
 * ShapiroWilkFiles fixture writes small table files of its own, so that the parsing and each error
 * message can be tested without touching the shipped ones.
 */
#include "numerics/recovery.h"
#include "numerics/shapirowilktable.h"
#include "numerics/statistics.h"
#include "tests/numerics/datalists.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The trailing slash is part of the value because file names are appended to it directly.
const std::string libraryFolder = std::string(QV_SOURCE_DIR) + "/data/Library/";

TEST(Capability, IndicesFromGivenValues) {
    Statistics stats;
    struct Case {
        const char* name;
        long double got;
        long double expected;
    };
    // The one-sided indices divide by three sigma and cp by six: cpl(10, 1, 7) is 3 / 3 = 1 and
    // cp(1, 4, -2) is 6 / 6 = 1. Off target, cpm widens sigma by the distance: 12 / (6 * sqrt(1 +
    // 1)) = sqrt(2). A sigma of 0 has fixed results, 1e307 for cp and cpl and 0 for cpm off
    // target.
    const std::vector<Case> cases = {
        {"cp, limits in either order", stats.cp(1, 4, -2), 1},
        {"cp with sigma 0", stats.cp(0, 0, 1), 1e307},
        {"cpl", stats.cpl(10, 1, 7), 1},
        {"cpu", stats.cpu(10, 1, 16), 2},
        {"cpl with sigma 0", stats.cpl(10, 0, 7), 1e307},
        {"cpk takes the smaller", stats.cpk(10, 1, 7, 16), 1},
        {"cpk upper side", stats.cpk(13, 1, 7, 16), 1},
        {"cpm at the target", stats.cpm(10, 1, 4, 16, 10), stats.cp(1, 4, 16)},
        // An index is kept as an answer is, the double whose 14 digits are its own.
        {"cpm off target", stats.cpm(11, 1, 4, 16, 10), std::sqrt(2.0)},
        // The mean and the limit as typed: their difference is 0.1, not the doubles' 0.09998.
        {"cpl about a large common part", stats.cpl(1000000000008.4, 0.1, 1000000000008.3),
         1 / 3.0},
        {"cpm with sigma 0 off target", stats.cpm(11, 0, 4, 16, 10), 0},
    };
    for (const Case& test : cases) {
        // Exact equality is intended, as it pins the rounding of the stored index as well as the
        // formula.
        EXPECT_EQ(test.got, test.expected) << test.name;
    }
}

// Capability uses the short-term deviation of a list, performance the sample deviation (also
// above 30 values). The list forms take the list's mean exactly, the value forms the mean
// rounded: they agree to the last bits.
TEST(Capability, IndicesOfAListUseTheirDeviations) {
    Statistics stats;
    DataList list;
    std::vector<long double> values;
    for (int i = 0; i < 36; ++i) {
        // Repeats the cycle 9, 10, 11, 9.5, 10.5. The order matters, because the short-term
        // deviation has to come out different from the sample deviation.
        values.push_back(10 + ((i * 7) % 5) * 0.5L - 1);
    }
    fill(list, values);
    const long double mean = stats.mean(list);
    const long double shortTerm = stats.ststdev(list);
    const long double sample = stats.stdev(list, true);
    // If the two deviations were equal, the checks below could not tell a capability index from a
    // performance index.
    ASSERT_NE(shortTerm, sample);
    EXPECT_DOUBLE_EQ(stats.cp(list, 6, 14), stats.cp(shortTerm, 6, 14));
    EXPECT_DOUBLE_EQ(stats.cpl(list, 6), stats.cpl(mean, shortTerm, 6));
    EXPECT_DOUBLE_EQ(stats.cpu(list, 14), stats.cpu(mean, shortTerm, 14));
    EXPECT_DOUBLE_EQ(stats.cpk(list, 6, 14), stats.cpk(mean, shortTerm, 6, 14));
    EXPECT_DOUBLE_EQ(stats.cpm(list, 6, 14, 9), stats.cpm(mean, shortTerm, 6, 14, 9));
    // The performance indices use the same formulas as the capability ones, so the value forms of
    // cp, cpl, cpu and cpk serve for them with the sample deviation.
    EXPECT_DOUBLE_EQ(stats.pp(list, 6, 14), stats.cp(sample, 6, 14));
    EXPECT_DOUBLE_EQ(stats.ppl(list, 6), stats.cpl(mean, sample, 6));
    EXPECT_DOUBLE_EQ(stats.ppu(list, 14), stats.cpu(mean, sample, 14));
    EXPECT_DOUBLE_EQ(stats.ppk(list, 6, 14), stats.cpk(mean, sample, 6, 14));
}

// Reads count numbers from the table line of sample size n. A failed read is reported with
// EXPECT_TRUE, because the ASSERT macros cannot be used in a function that returns a value; the
// vector is then still returned at its full size, so callers can index it.
std::vector<long double> tableLine(const std::string& file, int n, int count) {
    std::ifstream in(libraryFolder + file, std::ios::binary);
    std::vector<long double> values(count);
    EXPECT_TRUE(qv::readWsTableLine(in, n, count, values.data())) << file << " line of " << n;
    return values;
}

TEST(ShapiroWilkTables, CoverEverySampleSizeAndParse) {
    for (int n = 3; n <= 100; ++n) {
        SCOPED_TRACE(n);
        // Half of the coefficients are stored, since the other half mirrors them with the opposite
        // sign. For odd n the middle one is 0 and has no entry, so n = 5 has two.
        const std::vector<long double> a = tableLine("wstableA1", n, n / 2);
        long double squares = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            // Counts each coefficient twice, once for its mirror. For n = 3 this is 2 * 0.7071^2 =
            // 1.
            squares += 2 * a[i] * a[i];
            if (i > 0) {
                EXPECT_LT(a[i], a[i - 1]);
            }
        }
        // The coefficients of a pair and its mirror are normalised to unit length.
        EXPECT_NEAR(static_cast<double>(squares), n % 2 == 0 ? 1.0 : 1.0, 1e-8);
        const std::vector<long double> w = tableLine("wstableA2", n, 4);
        EXPECT_GT(w[0], 0.6L);
        EXPECT_LT(w[3], 1);
        // The four critical values belong to the levels 1, 2, 5 and 10 percent in that order. A
        // higher level rejects more samples, so its limit for W must be higher.
        EXPECT_TRUE(w[0] < w[1] && w[1] < w[2] && w[2] < w[3]);
    }
}

// Published coefficients (Shapiro and Wilk, 1965); the tables come from Royston's
// approximation, which agrees to about 0.002.
TEST(ShapiroWilkTables, AgreeWithThePublishedCoefficients) {
    struct Case {
        int n;
        std::vector<long double> a;
    };
    const std::vector<Case> cases = {
        {3, {0.7071L}},
        {4, {0.6872L, 0.1677L}},
        {5, {0.6646L, 0.2413L}},
        {10, {0.5739L, 0.3291L, 0.2141L, 0.1224L, 0.0399L}},
        {20,
         {0.4734L, 0.3211L, 0.2565L, 0.2085L, 0.1686L, 0.1334L, 0.1013L, 0.0711L, 0.0422L,
          0.0140L}},
    };
    for (const Case& test : cases) {
        const std::vector<long double> a = tableLine("wstableA1", test.n, test.n / 2);
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(a[i]), static_cast<double>(test.a[i]), 0.002)
                << "n " << test.n << " a" << i + 1;
        }
    }
}

struct Sample {
    double w;
    double p;
    std::vector<long double> values;
};

// Each line of the reference file holds n, W, p and then the n values. The count is checked
// against n to catch a damaged line. A missing file gives an empty result, which the caller has to
// notice.
std::vector<Sample> rSamples() {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/shapiro-wilk-reference.txt");
    std::vector<Sample> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int n = 0;
        Sample s;
        words >> n >> s.w >> s.p;
        double x = 0;
        while (words >> x) {
            s.values.push_back(x);
        }
        EXPECT_EQ(static_cast<int>(s.values.size()), n);
        out.push_back(s);
    }
    return out;
}

// W from the shipped coefficients, and the decision at every level, against an independent
// implementation of the test.
TEST(ShapiroWilk, MatchesAnIndependentImplementation) {
    const std::vector<Sample> samples = rSamples();
    // Without this, a missing reference file would let the test pass with no sample compared.
    ASSERT_GE(samples.size(), 10u);
    for (const Sample& sample : samples) {
        const int n = static_cast<int>(sample.values.size());
        SCOPED_TRACE(n);
        std::vector<long double> sorted = sample.values;
        // W is built from the ordered values, so the hand computation needs a sorted copy.
        std::sort(sorted.begin(), sorted.end());
        const std::vector<long double> a = tableLine("wstableA1", n, n / 2);
        long double b = 0;
        long double mean = 0;
        for (long double x : sorted) {
            mean += x;
        }
        mean /= n;
        long double ss = 0;
        for (long double x : sorted) {
            ss += (x - mean) * (x - mean);
        }
        for (int i = 0; i < n / 2; ++i) {
            // Pairs the largest value with the smallest, then works inwards. The middle value of
            // an odd sample is never used, as its coefficient is 0.
            b += a[i] * (sorted[n - 1 - i] - sorted[i]);
        }
        EXPECT_NEAR(static_cast<double>(b * b / ss), sample.w, 2e-6);

        for (int alpha : {1, 2, 5, 10}) {
            Statistics stats(libraryFolder.c_str());
            DataList list;
            // The list is filled afresh in the order of the file for each level, so every run
            // starts from the unsorted sample.
            fill(list, sample.values);
            // The result is 1 when normality is not rejected, that is when p exceeds the level: p
            // = 0.03 gives 1 at 1 and 2 percent and 0 at 5 and 10.
            EXPECT_EQ(stats.wsnormtest(list, alpha), sample.p > alpha / 100.0 ? 1 : 0)
                << "alpha " << alpha << ", p " << sample.p;
            // The test sorts the caller's list in place, a side effect that callers will see.
            EXPECT_EQ(valuesOf(list), sorted);
        }
    }
}

// A folder of its own for each test, with table files written as given.
class ShapiroWilkFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the folders apart when several test processes run
        // at once.
        folder = fs::path(testing::TempDir()) /
                 ("wstables-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void write(const char* name, const std::string& text) {
        // Binary mode keeps line ends exactly as given, including the carriage return in one
        // table. The temporary stream closes at the end of the statement, so the text is on disk
        // before a Statistics object reads it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string path() const { return folder.string() + "/"; }
    fs::path folder;
};

TEST_F(ShapiroWilkFiles, ReadsTheLineOfTheSampleSize) {
    // Only the line of the sample size must be sound: 3 reads the first, 100 the 98th.
    std::string a1 = "3)0.7071\n";
    // Blanks around a number, text after the last one and a carriage return must not disturb the
    // parser.
    std::string a2 = "3) 0.1, 0.2 ,\t0.99, 0.999 trailing text\r\n";
    // Sample size n is read from line n - 2, so these 96 lines fill the gap between size 3 and
    // size 100.
    for (int line = 2; line <= 97; ++line) {
        a1 += "garbage\n";
        a2 += "garbage\n";
    }
    std::string coefficients100 = "100)";
    for (int i = 0; i < 50; ++i) {
        // The first coefficient alone is non-zero, so W depends just on the range of the sample.
        // std::to_string writes six decimals, here 0.707107.
        coefficients100 += (i ? "," : "") + std::to_string(i == 0 ? 0.70710678 : 0.0);
    }
    a1 += coefficients100 + "\n";
    a2 += "100)0.01,0.02,0.03,0.04\n"; // W = (0.7071 * 99)^2 / 83325 = 0.0588
    write("wstableA1", a1);
    write("wstableA2", a2);
    Statistics stats(path().c_str());
    DataList three;
    fill(three, {1, 2, 4});
    // W = (0.7071 * 3)^2 / SS, SS = 14/3: 0.9642... passes the 1% value 0.1, not the 10% 0.999.
    EXPECT_EQ(stats.wsnormtest(three, 1), 1);
    EXPECT_EQ(stats.wsnormtest(three, 10), 0);
    DataList hundred;
    for (int i = 0; i < 100; ++i) {
        hundred.add(new long double(i));
    }
    // The 5 percent level uses the third value, 0.03, which W = 0.0588 exceeds.
    EXPECT_EQ(stats.wsnormtest(hundred, 5), 1);
    EXPECT_FALSE(stats.error);

    // All values equal: W is not a number and the test passes.
    DataList equal;
    fill(equal, {2, 2, 2});
    // Both b and the sum of squares are 0 here, so W is 0 / 0, and even the strict 10 percent
    // value of 0.999 does not reject it.
    EXPECT_EQ(stats.wsnormtest(equal, 10), 1);
}

TEST_F(ShapiroWilkFiles, ReportsItsErrors) {
    // An empty table text means that the file is absent, except for code 3, where a sound one-line
    // table takes its place. The code is the index of the expected message.
    struct Case {
        const char* name;
        std::string a1;
        std::string a2;
        int values;
        int alpha;
        int code;
    };
    const std::string goodA2 = "3)0.75,0.76,0.77,0.79\n";
    // Three values need one coefficient, so the second number in the missing separator case is
    // harmless and the fault is the blank in the critical values. The short table case asks for
    // size 4, whose line would be the second of a table that has one.
    const std::vector<Case> cases = {
        {"too few values", "3)0.7071\n", goodA2, 2, 5, 0},
        {"too many values", "3)0.7071\n", goodA2, 101, 5, 0},
        {"alpha", "3)0.7071\n", goodA2, 3, 3, 1},
        {"no coefficient table", "", goodA2, 3, 5, 2},
        {"no critical-value table", "3)0.7071\n", "", 3, 5, 2},
        {"blank before the parenthesis", "3 )0.7071\n", goodA2, 3, 5, 3},
        {"wrong label", "4)0.7071\n", goodA2, 3, 5, 3},
        {"missing separator", "3)0.75,0.76\n", "3)0.75 0.76,0.77,0.79\n", 3, 2, 3},
        {"value that is no number", "3)abc\n", goodA2, 3, 5, 3},
        {"short table", "", "", 4, 5, 3},
    };
    const char* messages[] = {
        "The number of data points required to perform the Wilks Shiparo normality test must be "
        "between 3 and 100 inclusive!",
        "Alpha for the Wilks Shiparo test is invalid, alpha must be 1,2,5, or 10!",
        "Wilks Shiparo table has been moved or deleted, can not perform this test!",
        "A Wilks Shiparo table has been currupted, can not perform this test!",
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one folder, so tables left by the previous case must go first, or a
        // missing-table case would find them.
        fs::remove(folder / "wstableA1");
        fs::remove(folder / "wstableA2");
        if (!test.a1.empty() || test.code == 3) {
            write("wstableA1", test.a1.empty() ? "3)0.7071\n" : test.a1);
        }
        if (!test.a2.empty() || test.code == 3) {
            write("wstableA2", test.a2.empty() ? goodA2 : test.a2);
        }
        RecordingSink sink;
        Statistics stats(path().c_str());
        DataList list;
        for (int i = 0; i < test.values; ++i) {
            // Squares give distinct values, so the sample is never the special case of equal
            // values.
            list.add(new long double(i * i));
        }
        EXPECT_THROW(stats.wsnormtest(list, test.alpha), qv::RecoveryJump);
        EXPECT_EQ(stats.lastError, messages[test.code]);
        stats.nojump = true;
        stats.silent = true;
        // An error returns 0, the same as a rejected sample, so the return value alone does not
        // tell the two apart.
        EXPECT_EQ(stats.wsnormtest(list, test.alpha), 0);
    }
    // Without a library folder there is no table to open.
    RecordingSink sink;
    Statistics none;
    DataList list;
    fill(list, {1, 2, 4});
    EXPECT_THROW(none.wsnormtest(list, 5), qv::RecoveryJump);
    // No folder is reported with the same message as a table that is absent from its folder.
    EXPECT_EQ(none.lastError, messages[2]);
}

} // namespace
