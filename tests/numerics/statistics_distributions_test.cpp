/*
 * Checks the distribution and special functions of Statistics against numbers obtained elsewhere.
 * A table maps each member's name to a callable and its accepted error; the reference file names a
 * member on each line, and the main test looks it up, calls it with the line's arguments and
 * measures the error. Further tables cover edge values, exact counts and the splitting of a typed
 * probability into value, tail and distance from one half. Parameter errors are run twice, once
 * throwing and once quiet, to check both the report and what is returned when computing may
 * continue.
 */
#include "numerics/recovery.h"
#include "numerics/statistics.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<long double>;
using Member = std::function<long double(Statistics&, const Args&)>;

// One callable member together with the error it may show. The common signature lets members of
// one, two or three parameters share a single table.
struct Checked {
    // Reads its arguments by position without checking how many there are, so a reference line
    // must list them in the member's own order and number.
    Member call;
    // Accepted error: |got - reference| <= relative * |reference| + absolute. Every member is
    // held to the 14 significant digits the program shows.
    double relative;
    // Added so that a reference of 0 could be given some slack. At 0, as in the table's entries, a
    // reference of 0 has to be met exactly.
    double absolute;
};

// One unit in the 14th significant digit, halved: the value shown is the reference's.
constexpr double shown = 5e-15;

// Built on the first call and kept for the whole run. The keys are the link to the reference file:
// its first word on each line must be one of them, and each key needs at least one line there, or
// the comparison test fails.
const std::map<std::string, Checked>& members() {
    static const std::map<std::string, Checked> table = {
        {"normalcdf",
         {[](Statistics& s, const Args& a) { return s.normalcdf(a[0], a[1], a[2]); }, shown, 0}},
        {"normalpdf",
         {[](Statistics& s, const Args& a) { return s.normalpdf(a[0], a[1], a[2]); }, shown, 0}},
        {"normalx",
         {[](Statistics& s, const Args& a) { return s.normalx(a[0], a[1], a[2]); }, shown, 0}},
        {"studtcdf",
         {[](Statistics& s, const Args& a) { return s.studtcdf(a[0], a[1]); }, shown, 0}},
        {"studtpdf",
         {[](Statistics& s, const Args& a) { return s.studtpdf(a[0], a[1]); }, shown, 0}},
        {"studtx", {[](Statistics& s, const Args& a) { return s.studtx(a[0], a[1]); }, shown, 0}},
        {"chisqcdf",
         {[](Statistics& s, const Args& a) { return s.chisqcdf(a[0], a[1]); }, shown, 0}},
        {"chisqpdf",
         {[](Statistics& s, const Args& a) { return s.chisqpdf(a[0], a[1]); }, shown, 0}},
        {"chisqx", {[](Statistics& s, const Args& a) { return s.chisqx(a[0], a[1]); }, shown, 0}},
        {"fratiocdf",
         {[](Statistics& s, const Args& a) { return s.fratiocdf(a[0], a[1], a[2]); }, shown, 0}},
        {"fratiopdf",
         {[](Statistics& s, const Args& a) { return s.fratiopdf(a[0], a[1], a[2]); }, shown, 0}},
        {"fratiox",
         {[](Statistics& s, const Args& a) { return s.fratiox(a[0], a[1], a[2]); }, shown, 0}},
        {"gammacdf",
         {[](Statistics& s, const Args& a) { return s.gammacdf(a[0], a[1], a[2]); }, shown, 0}},
        {"gammapdf",
         {[](Statistics& s, const Args& a) { return s.gammapdf(a[0], a[1], a[2]); }, shown, 0}},
        {"gammax",
         {[](Statistics& s, const Args& a) { return s.gammax(a[0], a[1], a[2]); }, shown, 0}},
        {"betap",
         {[](Statistics& s, const Args& a) { return s.betap(a[0], a[1], a[2]); }, shown, 0}},
        {"betapdf",
         {[](Statistics& s, const Args& a) { return s.betapdf(a[0], a[1], a[2]); }, shown, 0}},
        {"betav",
         {[](Statistics& s, const Args& a) { return s.betav(a[0], a[1], a[2]); }, shown, 0}},
        {"lognormcdf",
         {[](Statistics& s, const Args& a) { return s.lognormcdf(a[0], a[1], a[2]); }, shown, 0}},
        {"lognormpdf",
         {[](Statistics& s, const Args& a) { return s.lognormpdf(a[0], a[1], a[2]); }, shown, 0}},
        {"lognormx",
         {[](Statistics& s, const Args& a) { return s.lognormx(a[0], a[1], a[2]); }, shown, 0}},
        {"cauchycdf",
         {[](Statistics& s, const Args& a) { return s.cauchycdf(a[0], a[1], a[2]); }, shown, 0}},
        {"cauchypdf",
         {[](Statistics& s, const Args& a) { return s.cauchypdf(a[0], a[1], a[2]); }, shown, 0}},
        {"cauchyx",
         {[](Statistics& s, const Args& a) { return s.cauchyx(a[0], a[1], a[2]); }, shown, 0}},
        {"dblexpcdf",
         {[](Statistics& s, const Args& a) { return s.dblexpcdf(a[0], a[1], a[2]); }, shown, 0}},
        {"dblexppdf",
         {[](Statistics& s, const Args& a) { return s.dblexppdf(a[0], a[1], a[2]); }, shown, 0}},
        {"dblexpx",
         {[](Statistics& s, const Args& a) { return s.dblexpx(a[0], a[1], a[2]); }, shown, 0}},
        {"expcdf", {[](Statistics& s, const Args& a) { return s.expcdf(a[0], a[1]); }, shown, 0}},
        {"exppdf", {[](Statistics& s, const Args& a) { return s.exppdf(a[0], a[1]); }, shown, 0}},
        {"expx", {[](Statistics& s, const Args& a) { return s.expx(a[0], a[1]); }, shown, 0}},
        {"logisticcdf",
         {[](Statistics& s, const Args& a) { return s.logisticcdf(a[0], a[1], a[2]); }, shown, 0}},
        {"logisticpdf",
         {[](Statistics& s, const Args& a) { return s.logisticpdf(a[0], a[1], a[2]); }, shown, 0}},
        {"logisticx",
         {[](Statistics& s, const Args& a) { return s.logisticx(a[0], a[1], a[2]); }, shown, 0}},
        {"rayleighcdf",
         {[](Statistics& s, const Args& a) { return s.rayleighcdf(a[0], a[1]); }, shown, 0}},
        {"rayleighpdf",
         {[](Statistics& s, const Args& a) { return s.rayleighpdf(a[0], a[1]); }, shown, 0}},
        {"rayleighx",
         {[](Statistics& s, const Args& a) { return s.rayleighx(a[0], a[1]); }, shown, 0}},
        {"uniformcdf",
         {[](Statistics& s, const Args& a) { return s.uniformcdf(a[0], a[1], a[2]); }, shown, 0}},
        {"uniformpdf",
         {[](Statistics& s, const Args& a) { return s.uniformpdf(a[0], a[1], a[2]); }, shown, 0}},
        {"uniformx",
         {[](Statistics& s, const Args& a) { return s.uniformx(a[0], a[1], a[2]); }, shown, 0}},
        {"weibullcdf",
         {[](Statistics& s, const Args& a) { return s.weibullcdf(a[0], a[1], a[2]); }, shown, 0}},
        {"weibullpdf",
         {[](Statistics& s, const Args& a) { return s.weibullpdf(a[0], a[1], a[2]); }, shown, 0}},
        {"weibullx",
         {[](Statistics& s, const Args& a) { return s.weibullx(a[0], a[1], a[2]); }, shown, 0}},
        {"gammln", {[](Statistics& s, const Args& a) { return s.gammln(a[0]); }, shown, 0}},
        {"lngamma", {[](Statistics& s, const Args& a) { return s.lngamma(a[0]); }, shown, 0}},
        {"gammp", {[](Statistics& s, const Args& a) { return s.gammp(a[0], a[1]); }, shown, 0}},
        {"gammq", {[](Statistics& s, const Args& a) { return s.gammq(a[0], a[1]); }, shown, 0}},
        {"erff", {[](Statistics& s, const Args& a) { return s.erff(a[0]); }, shown, 0}},
        {"erffc", {[](Statistics& s, const Args& a) { return s.erffc(a[0]); }, shown, 0}},
        {"betai",
         {[](Statistics& s, const Args& a) { return s.betai(a[0], a[1], a[2]); }, shown, 0}},
        {"beta", {[](Statistics& s, const Args& a) { return s.beta(a[0], a[1]); }, shown, 0}},
        {"lnfactorial",
         {[](Statistics& s, const Args& a) { return s.lnfactorial(a[0]); }, shown, 0}},
    };
    return table;
}

// One line of the reference file, taken apart.
struct Reference {
    std::string name;
    Args args;
    long double value;
};

// Turns each line into a name, its arguments and the expected value. The last number is the value
// and those before it are the arguments, so a line such as "normalcdf 3 3 2 0.5" becomes the
// arguments 3, 3, 2 and the value 0.5.
std::vector<Reference> readReferences() {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/distribution-reference.txt");
    std::vector<Reference> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Reference r;
        words >> r.name;
        // The reference was computed on doubles: read the arguments as the same doubles.
        std::vector<long double> numbers;
        // Reading into a double rounds 0.1 to the nearest double before it is widened; reading
        // straight into a long double would give a slightly different argument and so a different
        // true result.
        double x = 0;
        while (words >> x) {
            numbers.push_back(x);
        }
        // The value has to be taken off before the rest become the arguments. Each line needs at
        // least one number here, since back() on an empty vector is undefined.
        r.value = numbers.back();
        numbers.pop_back();
        r.args = numbers;
        out.push_back(r);
    }
    return out;
}

// Every density, cumulative probability and inverse (and the special functions) against
// values computed independently; the worst relative error of each is printed.
TEST(Distributions, AgreeWithIndependentReferenceValues) {
    const std::vector<Reference> references = readReferences();
    // A file that cannot be opened gives no lines and no error of its own, so without this check
    // the comparison would run over nothing and pass.
    ASSERT_GT(references.size(), 1000u);
    std::map<std::string, double> worstRelative;
    std::map<std::string, double> worstAbsolute;
    // One object serves all references, so a value it keeps from one call must not disturb a later
    // one, and an error raised anywhere is still visible after the loop.
    Statistics stats;
    for (const Reference& r : references) {
        const auto member = members().find(r.name);
        // An unknown name ends the test here, before the end iterator would be dereferenced.
        ASSERT_NE(member, members().end()) << r.name;
        const long double got = member->second.call(stats, r.args);
        // The difference is taken in extended precision and only then narrowed; narrowing both
        // numbers first would add rounding of the size being measured.
        const double error = std::fabs(static_cast<double>(got - r.value));
        const double scale = std::fabs(static_cast<double>(r.value));
        // With a relative bound of 5e-15, a reference of 0.5 allows an error of 2.5e-15. The bound
        // shrinks with the value, so tiny tail probabilities are held to as many digits as large
        // ones.
        EXPECT_LE(error, member->second.relative * scale + member->second.absolute)
            << r.name << " at " << static_cast<double>(r.args[0]) << ": got "
            << static_cast<double>(got) << ", reference " << static_cast<double>(r.value);
        // A relative error has no meaning for a reference of 0; such lines count in the absolute
        // table only.
        if (scale > 0) {
            worstRelative[r.name] = std::max(worstRelative[r.name], error / scale);
        }
        worstAbsolute[r.name] = std::max(worstAbsolute[r.name], error);
    }
    EXPECT_FALSE(stats.error) << stats.lastError;
    // Every name met in the file gets an entry in worstAbsolute, and unknown names have already
    // ended the test, so equal sizes mean that each member in the table was tried at least once.
    EXPECT_EQ(worstAbsolute.size(), members().size());
    for (const auto& [name, error] : worstAbsolute) {
        std::printf("worst error %-12s relative %.1e  absolute %.1e\n", name.c_str(),
                    worstRelative[name], error);
    }
}

// Gathers points where a formula changes branch or reaches an end: the mean, an interval's edge,
// an interval of no width, and probabilities of 0 and 1.
TEST(Distributions, StatedValuesAndEdges) {
    Statistics stats;
    struct Case {
        const char* name;
        long double got;
        long double expected;
        // 0 asks for exact equality in extended precision; other numbers are absolute bounds.
        double tolerance;
    };
    // The calls run while the table is built, all on the same object, so the error check after the
    // loop covers them all. Some ends differ by function: normalx gives 0 for a probability of 0
    // or 1 whatever the mean, while studtx gives infinities. At x = a = 1 with b = 3, uniformcdf
    // is 0 but the density is already 1 / (3 - 1) = 0.5.
    const std::vector<Case> cases = {
        {"normalcdf at the mean", stats.normalcdf(3, 3, 2), 0.5L, 0},
        {"normalcdf one deviation up", stats.normalcdf(5, 3, 2), 0.84134474606854294859L, 1e-15},
        {"normalx 0.975", stats.normalx(0.975L, 0, 1), 1.9599639845400542356L, 1e-14},
        {"normalx of 1 is 0, not the mean", stats.normalx(1, 5, 2), 0, 0},
        {"normalx of 0", stats.normalx(0, 5, 2), 0, 0},
        {"studtcdf at 0", stats.studtcdf(0, 3.5L), 0.5L, 0},
        {"studtx 0.975, 10", stats.studtx(0.975L, 10), 2.2281388519862742245L, 1e-14},
        {"chisqx 0.95, 1", stats.chisqx(0.95L, 1), 3.8414588206941244691L, 1e-14},
        {"chisqx small-v start", stats.chisqx(0.95L, 0.2L), 1.1608702106462688746L, 1e-14},
        {"chisqx first start", stats.chisqx(0.5L, 0.2L), 0.0011867822089204523472L, 1e-17},
        {"uniformcdf at a", stats.uniformcdf(1, 1, 3), 0, 0},
        {"uniformpdf at a", stats.uniformpdf(1, 1, 3), 0.5L, 0},
        {"uniformcdf a = b, below", stats.uniformcdf(0.5L, 1, 1), 0, 0},
        {"uniformcdf a = b, above", stats.uniformcdf(1.5L, 1, 1), 1, 0},
        {"dblexpcdf at a", stats.dblexpcdf(2, 2, 3), 0.5L, 0},
        {"expcdf is a double", stats.expcdf(0.3L, 1.7L), static_cast<double>(1 - std::exp(-0.51L)),
         0},
        {"gammacdf of x <= 0", stats.gammacdf(0, 2, 3), 0, 0},
        {"studtx of 1", stats.studtx(1, 3), HUGE_VALL, 0},
        {"studtx of 0", stats.studtx(0, 3), -HUGE_VALL, 0},
        // p itself is 1 - 1e-9 only to 1e-19, a relative 1e-10 of the tail that sets the value.
        {"studtx far out, one degree", stats.studtx(1 - 1e-9L, 1), 318309886.18379067049L, 0.1},
        {"gammax small scale", stats.gammax(0.5L, 2, 0.01L), 0.016783469900166606884L, 1e-16},
    };
    for (const Case& test : cases) {
        // Kept apart from the bounded comparison, which narrows to double: an exact case must
        // match in all extended digits, and the infinities are compared by plain equality.
        if (test.tolerance == 0) {
            EXPECT_EQ(test.got, test.expected) << test.name;
        } else {
            // The bounds are absolute and so are sized to each value: 1e-17 where the result is
            // near 0.0012, but 0.1 where it is near 318309886, since a relative 1e-10 of that is
            // already about 0.03.
            EXPECT_NEAR(static_cast<double>(test.got), static_cast<double>(test.expected),
                        test.tolerance)
                << test.name;
        }
    }
    EXPECT_FALSE(stats.error) << stats.lastError;
}

// A call with a bad parameter and what has to come of it, both when the error throws and when it
// does not.
struct ErrorCase {
    const char* name;
    // Takes the object as its argument, so that the same bad call can run first on a throwing
    // object and then on a quiet one.
    std::function<long double(Statistics&)> call;
    int code;
    const char* message;
    // With nojump: the fallback, or NaN when the member goes on computing.
    long double fallback;
};

// Where several parameters are bad at once, the message shows which is checked first. Each case
// runs on a default object, which must throw, and then on a quiet one, which must return.
TEST(Distributions, CheckTheirParametersInOrder) {
    // Marks the cases whose member reports the error and then carries on with its formula; no
    // particular return value is demanded of them.
    const long double computes = NAN;
    // Cases with two bad parameters fix the order of the checks: cauchyx(2, 0, -1) has both p and
    // s out of range and must name S, while expx(2, 0) must name P. The texts are compared word
    // for word, function names included, and the fallback is -1 for some members and 0 for others.
    const std::vector<ErrorCase> cases = {
        {"betapdf a", [](Statistics& s) { return s.betapdf(0.5L, 0, 2); }, 59,
         "Invalid A parameter in BETAPDF function!", -1},
        {"betapdf b", [](Statistics& s) { return s.betapdf(0.5L, 2, 0); }, 60,
         "Invalid B parameter in BETAPDF function!", -1},
        {"betapdf x", [](Statistics& s) { return s.betapdf(1.5L, 2, 2); }, 61,
         "Invalid X parameter in BETAPDF function!", -1},
        {"cauchycdf", [](Statistics& s) { return s.cauchycdf(1, 0, 0); }, 7,
         "Invalid S parameter in the CAUCHYCDF function!", -1},
        {"cauchyx s before p", [](Statistics& s) { return s.cauchyx(2, 0, -1); }, 8,
         "Invalid S parameter in the CAUCHYX function!", 0},
        {"cauchyx p", [](Statistics& s) { return s.cauchyx(2, 0, 1); }, 9,
         "Invalid P parameter in the CAUCHYX function!", 0},
        {"dblexpx", [](Statistics& s) { return s.dblexpx(-0.1L, 0, 1); }, 12,
         "Invalid P parameter in the DBLEXPX function!", 0},
        {"expx p before b", [](Statistics& s) { return s.expx(2, 0); }, 14,
         "Invalid P parameter in the EXPX function!", -1},
        {"exppdf", [](Statistics& s) { return s.exppdf(1, 0); }, 13,
         "Invalid B parameter in the EXPCDF function!", -1},
        {"gammax p", [](Statistics& s) { return s.gammax(2, 1, 1); }, 20,
         "Invalid P parameter in the GAMMAX function!", -1},
        {"gammapdf x", [](Statistics& s) { return s.gammapdf(0, 1, 1); }, 66,
         "Invalid X parameter in GAMMAPDF function!", -1},
        {"lognormcdf", [](Statistics& s) { return s.lognormcdf(1, 0, 0); }, 25,
         "Invalid V parameter in the LOGNORMP function!", -1},
        {"lognormx p", [](Statistics& s) { return s.lognormx(-1, 0, 1); }, 27,
         "Invalid P parameter in the LOGNORMCDF function!", -1},
        {"rayleighx p before s", [](Statistics& s) { return s.rayleighx(2, 0); }, 29,
         "Invalid P parameter in the RAYLEIGHX function!", -1},
        {"uniformpdf", [](Statistics& s) { return s.uniformpdf(1, 3, 2); }, 70,
         "Invalid A and B parameters in UNIFORMPDF function!", -1},
        {"weibullx p", [](Statistics& s) { return s.weibullx(2, 1, 1); }, 37,
         "Invalid P parameter in WEIBULLX function!", -1},
        {"chisqcdf goes on", [](Statistics& s) { return s.chisqcdf(1, 0); }, 38,
         "Invalid V parameter in CHISQCDF function!", computes},
        {"chisqx", [](Statistics& s) { return s.chisqx(0.5L, 0); }, 39,
         "Invalid V parameter in CHISQX function!", 0},
        {"fratiocdf v1 goes on", [](Statistics& s) { return s.fratiocdf(1, -2, 5); }, 41,
         "Invalid V1 parameter in FRATIOCDF function!", computes},
        {"fratiox v2", [](Statistics& s) { return s.fratiox(0.5L, 2, 0); }, 44,
         "Invalid V2 parameter in FRATIOCDF function!", -1},
        {"fratiox p", [](Statistics& s) { return s.fratiox(2, 2, 2); }, 45,
         "Invalid P parameter in FRATIOCDF function!", -1},
        {"normalpdf", [](Statistics& s) { return s.normalpdf(0, 0, 0); }, 46,
         "Invalid V parameter in NORMALCDF function!", -1},
        {"normalx goes on", [](Statistics& s) { return s.normalx(0.975L, 0, -1); }, 47,
         "Invalid V parameter in NORMALX function!", computes},
        {"studtcdf", [](Statistics& s) { return s.studtcdf(1, 0); }, 49,
         "Invalid V parameter in STUDTCDF function!", -1},
        {"studtpdf", [](Statistics& s) { return s.studtpdf(1, -1); }, 74,
         "Invalid V parameter in STUDTPDF!", -1},
        {"gammp x before a", [](Statistics& s) { return s.gammp(-1, -1); }, 55,
         "Invalid X parameter in GAMMP function!", computes},
        {"gammq a", [](Statistics& s) { return s.gammq(0, 1); }, 58,
         "Invalid A parameter in GAMMQ function!", computes},
    };
    for (const ErrorCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new sink for each case, so the first message in it belongs to this call.
        RecordingSink sink;
        Statistics stats;
        EXPECT_THROW(test.call(stats), qv::RecoveryJump);
        EXPECT_EQ(stats.lastError, test.message);
        // Ends the test before the first element of an empty list would be read.
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages[0].text, test.message);

        Statistics quiet;
        quiet.silent = true;
        quiet.nojump = true;
        // The Deviates part has its own switches under the same names, hidden by those of
        // Statistics. Both sets are turned on so that a member that goes on computing may reach
        // either part without a throw or a message.
        quiet.Deviates::silent = true;
        quiet.Deviates::nojump = true;
        const long double value = test.call(quiet);
        // Going quiet must not hide the failure: the flag is the caller's only sign that the
        // returned number is a fallback or comes from a bad parameter.
        EXPECT_TRUE(quiet.error);
        if (!std::isnan(test.fallback)) {
            EXPECT_EQ(value, test.fallback);
        }
    }
    // Going on computing: the F ratio with v1 <= 0 still returns its formula's value.
    Statistics quiet;
    quiet.silent = true;
    quiet.nojump = true;
    // The negative deviation is used as it stands in mean + z * deviation: 1 + 1.95996 * -1 =
    // -0.95996.
    EXPECT_NEAR(static_cast<double>(quiet.normalx(0.975L, 1, -1)), 1 - 1.959963984540054, 1e-6);
}

TEST(SpecialFunctions, CountingAndStatedValues) {
    Statistics stats;
    struct Case {
        long double got;
        long double expected;
    };
    // Covers the ends of the counting functions, choosing none, one or all, where the result is 1
    // or n or n!. The line for erff(-0.8) asks for exact oddness, so both signs have to give the
    // same digits.
    const std::vector<Case> cases = {
        {stats.binoco(5, 0), 1},
        {stats.binoco(5, 1), 5},
        {stats.binoco(5, 5), 1},
        {stats.binoco(52, 5), 2598960},
        {stats.binoco(30, 15), 155117520},
        {stats.permutate(5, 5), 120},
        {stats.permutate(5, 0), 1},
        {stats.permutate(10, 3), 720},
        {stats.erff(0), 0},
        {stats.erffc(0), 1},
        {stats.erff(-0.8L), -stats.erff(0.8L)},
        {stats.gammp(2, 0), 0},
        {stats.beta(0, 2), 0},
        {stats.lnfactorial(0), 0},
        {stats.lnfactorial(1), 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Exact equality, since the counts are whole numbers and the others are zeros or a
        // mirrored value. The index stands in for a name, which these cases lack.
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    }
    EXPECT_FALSE(stats.error);
    // Cached and fresh log-factorials agree with ln Gamma.
    EXPECT_EQ(stats.lnfactorial(19), stats.lngamma(20));
    // The argument was asked for just above, so this compares repeated calls: a remembered result
    // must be identical to the one first returned. The shift by one in the neighbouring lines
    // comes from n! = Gamma(n + 1).
    EXPECT_EQ(stats.lnfactorial(19), stats.lnfactorial(19));
    EXPECT_EQ(stats.lnfactorial(20), stats.lngamma(21));
}

// Counts against exact integers from Python's math.comb and math.perm: whole counts that an
// extended value holds come out exact, larger ones as the nearest extended value.
TEST(SpecialFunctions, CombinationsAndPermutationsAreExactCounts) {
    // The counts are kept as text and read by strtold, because several pass the largest double,
    // about 1.8e308: 1700 over 850 is near 1.09e510.
    struct Count {
        long double n;
        long double k;
        const char* combinations;
        const char* permutations;
    };
    // The rows go from trivial counts to ones near the limit of exact integers and far past it.
    // For n = 4000000000 and k = 2, the permutations are 4000000000 * 3999999999 =
    // 15999999996000000000, still below 2^64, and the combinations are half of that.
    const std::vector<Count> counts = {
        {5, 0, "1", "1"},
        {5, 5, "1", "120"},
        {20, 10, "184756", "670442572800"},
        {25, 12, "5200300", "2490952020480000"},
        {30, 15, "155117520", "2.0284320493172736000000000e+20"},
        {47, 6, "10737573", "7731052560"},
        {52, 5, "2598960", "311875200"},
        {60, 30, "118264581564861424", "3.1370018474571622355156068e+49"},
        {66, 33, "7219428434016265740", "6.2688590118844947249649679e+55"},
        {100, 50, "1.0089134454556419333481250e+29", "3.0685187562549660372027305e+93"},
        {170, 85, "9.1448418451315549893681153e+49", "2.5761971587279526528590146e+178"},
        {1000, 3, "166167000", "997002000"},
        {1000, 500, "2.7028824094543656951561469e+299", "3.2978863640988537122024252e+1433"},
        {1700, 850, "1.0905469380954973560793643e+510", "5.7182557722180915374925904e+2632"},
        {4000000000, 2, "7999999998000000000", "15999999996000000000"},
    };
    Statistics stats;
    for (const Count& c : counts) {
        const long double combinations = std::strtold(c.combinations, nullptr);
        const long double permutations = std::strtold(c.permutations, nullptr);
        // Dividing in extended precision first brings even the huge counts near 1, where a double
        // can hold the ratio. Neighbouring doubles there lie more than 1e-16 apart, so a bound of
        // 1e-18 passes only when the ratio rounds to exactly 1.
        EXPECT_NEAR(static_cast<double>(stats.binoco(c.n, c.k) / combinations), 1, 1e-18)
            << "COMB " << static_cast<double>(c.n) << ", " << static_cast<double>(c.k);
        EXPECT_NEAR(static_cast<double>(stats.permutate(c.n, c.k) / permutations), 1, 1e-18)
            << "PERM " << static_cast<double>(c.n) << ", " << static_cast<double>(c.k);
        // A 64-bit significand holds every whole number below 2^64, so there the count itself must
        // match to the last unit. The two limits are tested separately: for 30 and 15 the
        // combinations are below it, but the permutations, about 2.03e20, are above.
        if (combinations < 0x1p64L) {
            EXPECT_EQ(stats.binoco(c.n, c.k), combinations);
        }
        if (permutations < 0x1p64L) {
            EXPECT_EQ(stats.permutate(c.n, c.k), permutations);
        }
    }
    EXPECT_FALSE(stats.error);
}

// A probability is read as the shortest decimal of its double, the number typed, in extended
// precision; above one half its tail is 1 less that decimal, and its distance from one half
// is that decimal less 1/2, each exact before it is rounded; the ends stay as they are.
TEST(Distributions, TheTailOfATypedProbabilityIsExact) {
    const struct {
        // The probability as typed. It is read twice, as a double for the input and as a long
        // double for the expected value, so the test sees whether the digits lost in the double
        // are recovered.
        const char* p;
        // Written out only for probabilities above one half, where the tail has to come from the
        // decimal. At or below one half the plain extended difference is expected.
        const char* tail; // null: 1 less p in extended precision
        // Needed on both sides of one half, as the distance is taken from the decimal either way:
        // 0.123456789 gives -0.376543211.
        const char* half; // null: p less 1/2 in extended precision
    } cases[] = {
        {"0.75", "0.25", "0.25"},
        {"0.9999999999", "1e-10", "0.4999999999"},
        {"0.999999999999999", "1e-15", "0.499999999999999"},
        {"0.5000001", "0.4999999", "1e-7"},
        {"0.123456789", nullptr, "-0.376543211"},
        {"0.49999999999703", nullptr, "-2.97e-12"},
        {"0.500000000000001", "0.499999999999999", "1e-15"},
        {"0.01234567890123456", nullptr, "-0.48765432109876544"},
        {"1e-300", nullptr, nullptr},
        {"0.5", nullptr, "0"},
    };
    for (const auto& c : cases) {
        // Only the double goes in, as from a caller who has no text left. For 0.9999999999 that
        // double less 1 would give a tail of about 1.00000008e-10; the expected 1e-10 can only
        // come from the decimal.
        const qv::Probability typed = qv::decimalProbability(std::strtod(c.p, nullptr));
        EXPECT_EQ(typed.p, std::strtold(c.p, nullptr)) << c.p;
        // The fallback uses the p just returned, so a wrong p is reported by the check above and
        // the tail is then judged relative to it.
        EXPECT_EQ(typed.q, c.tail ? std::strtold(c.tail, nullptr) : 1 - typed.p) << c.p;
        EXPECT_EQ(typed.half, c.half ? std::strtold(c.half, nullptr) : typed.p - 0.5L) << c.p;
    }
    // 0 and 1 are exact doubles, so their tails are exactly 1 and 0, with no rounding to allow
    // for.
    for (double end : {0.0, 1.0}) {
        EXPECT_EQ(qv::decimalProbability(end).p, end);
        EXPECT_EQ(qv::decimalProbability(end).q, 1 - end);
    }
}
} // namespace
