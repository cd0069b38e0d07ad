/*
 * Checks the numbers, error texts and state of the polynomial fit through the library's exported
 * functions. Most cases go through the fixture's `fit`, which runs a whole session from init to
 * exit; the last three tests make the calls one by one, because they depend on a step left out,
 * repeated or refused. Each test has a freshly loaded library, so what one leaves behind cannot
 * reach the next.
 */
#include "tests/components/DeridUzi/fitmodlibrary.h"

#include <algorithm>
#include <cmath>

namespace {

using Points = std::vector<std::pair<double, double>>;

// The texts are compared whole with what the library returns, so their wording must match it
// exactly, "encounter" included.
const std::string kNoTerms = "The curve fitting routines were called with less than one term";
const std::string kTooFewPoints =
    "The curve fitting routines were called with less than two points";
const std::string kSingular =
    "An error was encounter in the curve fitting routines, a matrix is singular";

// Coefficients are listed from the constant term upwards, and `terms` counts them, so it is the
// degree plus one. The scattered line {0.5, 0.8} means y = 0.5 + 0.8x: its x and y means are both
// 2.5, the sum of cross products is 4 and both sums of squares are 5, which gives slope 4/5 and r
// = 0.8.
struct FitCase {
    const char* what;
    Points points;
    int terms;
    std::vector<double> coefficients;
    double r;
};

TEST_F(FitmodTest, FitsPolynomialsWithTheirCorrelationCoefficient) {
    const std::vector<FitCase> cases = {
        {"points on y = x^2", {{1, 1}, {2, 4}, {3, 9}, {4, 16}}, 3, {0, 0, 1}, 1.0},
        {"a scattered line", {{1, 1}, {2, 3}, {3, 2}, {4, 4}}, 2, {0.5, 0.8}, 0.8},
        {"equal y values fit exactly", {{1, 0.1}, {2, 0.1}, {3, 0.1}}, 2, {0.1, 0}, 1.0},
        {"a constant is the mean", {{1, 1}, {2, 3}, {3, 2}, {4, 4}}, 1, {2.5}, 0.0},
        // Summing y^2 in one pass would lose every digit of the spread here.
        {"a scattered line far from zero",
         {{1, 1e8 + 1}, {2, 1e8 + 3}, {3, 1e8 + 2}, {4, 1e8 + 4}},
         2,
         {1e8 + 0.5, 0.8},
         0.8},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Fit answer = fit(c.points, c.terms);
        ASSERT_EQ(answer.result, 0) << answer.error;
        // The sizes must agree before the loop indexes both lists, hence ASSERT and not EXPECT.
        ASSERT_EQ(answer.coefficients.size(), c.coefficients.size());
        // The tolerance is relative above 1 and absolute below it: 1e-7 for the slope 0.8, but
        // about 10 for a constant term near 1e8.
        for (std::size_t i = 0; i < c.coefficients.size(); ++i)
            EXPECT_NEAR(answer.coefficients[i], c.coefficients[i],
                        1e-7 * std::max(1.0, std::fabs(c.coefficients[i])))
                << "coefficient " << i;
        EXPECT_NEAR(answer.r, c.r, 1e-6);
        // The limits have no tolerance, so an r that rounding pushes just above 1 fails here even
        // though it passes the check above.
        EXPECT_LE(answer.r, 1.0);
        EXPECT_GE(answer.r, 0.0);
    }
}

struct FailureCase {
    const char* what;
    Points points;
    int terms;
    std::string error;
};

TEST_F(FitmodTest, RefusesFitsItCannotMakeAndKeepsTheCoefficients) {
    const std::vector<FailureCase> cases = {
        {"no terms, checked before the points", {{1, 1}}, 0, kNoTerms},
        {"a single point", {{1, 1}}, 2, kTooFewPoints},
        {"no points", {}, 2, kTooFewPoints},
        {"the same x twice", {{2, 1}, {2, 3}}, 2, kSingular},
        {"three terms through two points", {{0, 1}, {1, 2}}, 3, kSingular},
        // Many polynomials pass through the points exactly; none is the fit.
        {"five terms through three points", {{0, 1}, {1, 2}, {2, 5}}, 5, kSingular},
        {"three terms through two distinct x", {{1, 1}, {1, 2}, {3, 5}, {3, 4}}, 3, kSingular},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // `fit` has already called QNExit when it returns, so the coefficients below are read
        // after the session has ended.
        const Fit answer = fit(c.points, c.terms);
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(answer.error, c.error);
        // The list still holds the zeros QNSetNumCoeff put there.
        for (int i = 0; i < c.terms; ++i) {
            // Starting from -1 shows that the zero was written by the library and was not simply
            // left in the variable.
            double value = -1.0;
            EXPECT_EQ(lib().QNGetCoefValue(i, &value), 0);
            EXPECT_EQ(value, 0.0);
        }
    }
}

// Reference values: least squares at 50 digits by mpmath (tests/data/make-polyfit-reference.py).
TEST_F(FitmodTest, KeepsTheDigitsOfFitsFarFromZeroAndOfHighDegree) {
    // A line through x = 1000000 ... 1000009, y = 3 + 2x -+ 0.5 alternately.
    Points line;
    // Even k lie 0.5 below the line and odd k 0.5 above it, so the first point is (1000000,
    // 2000002.5). The alternation tilts the fit by 2.5 / 82.5 = 0.0303, hence the slope 2.0303 and
    // not 2. Carried back a million units to x = 0, that small tilt moves the constant term from 3
    // to about -30300.
    for (int k = 0; k < 10; ++k)
        line.push_back({1000000.0 + k, 3 + 2 * (1000000.0 + k) + (k % 2 ? 0.5 : -0.5)});
    Fit answer = fit(line, 2);
    ASSERT_EQ(answer.result, 0) << answer.error;
    // The allowed error is relative to the size of the constant term, about 3e-7 in all.
    EXPECT_NEAR(answer.coefficients[0], -30300.16666666666666666667, 1e-11 * 30300);
    EXPECT_NEAR(answer.coefficients[1], 2.030303030303030303030303, 1e-11);

    // Twelve terms through LN[x] at x = 1 ... 20 (the y values as doubles): the fitted values.
    const double y[] = {0.0,
                        0.6931471805599453,
                        1.0986122886681098,
                        1.3862943611198906,
                        1.6094379124341003,
                        1.791759469228055,
                        1.9459101490553132,
                        2.0794415416798357,
                        2.1972245773362196,
                        2.302585092994046,
                        2.3978952727983707,
                        2.4849066497880004,
                        2.5649493574615367,
                        2.6390573296152584,
                        2.70805020110221,
                        2.772588722239781,
                        2.833213344056216,
                        2.8903717578961645,
                        2.9444389791664403,
                        2.995732273553991};
    // These are the values of the fitted curve and not the logarithms themselves: at x = 1 the
    // curve gives about 0.0000164 where LN[x] is 0. With a tolerance of 1e-10, a result that
    // merely reproduced the data would fail.
    const long double fitted[] = {
        0.00001641845285193060933475L, 0.693023938179750623139L, 1.098972716519427949411L,
        1.385831225803622608055L,      1.609544928296446319766L, 1.792052324444656417469L,
        1.945830278074151804366L,      2.079192477286785220689L, 2.197213313043312656344L,
        2.302796639566874069307L,      2.397998366573201351998L, 2.484758379958228084585L,
        2.564786864203444701917L,      2.639139887869781277803L, 2.70823750684065251647L,
        2.772524244365775378083L,      2.833017440594244016335L, 2.890575657535959656491L,
        2.944360320845770298563L,      2.995743532298547620955L};
    Points logarithm;
    for (int k = 0; k < 20; ++k)
        logarithm.push_back({k + 1.0, y[k]});
    answer = fit(logarithm, 12);
    ASSERT_EQ(answer.result, 0) << answer.error;
    for (int k = 0; k < 20; ++k) {
        long double value = 0;
        // Evaluates the polynomial by Horner's rule from the highest coefficient, number 11, down
        // to the constant term; `long double` keeps the rounding of this check small beside the
        // tolerance.
        for (int j = 11; j >= 0; --j)
            value = value * (k + 1) + answer.coefficients[j];
        EXPECT_NEAR(static_cast<double>(value), static_cast<double>(fitted[k]), 1e-10)
            << "x = " << k + 1;
    }
}

TEST_F(FitmodTest, WithoutAnyTermsAFreshLoadFailsForLackOfTerms) {
    ASSERT_EQ(lib().QNInit(host()), 0);
    ASSERT_EQ(lib().QNSetDataSize(2), 0);
    ASSERT_EQ(lib().QNSetDataPoint(1, 1), 0);
    ASSERT_EQ(lib().QNSetDataPoint(2, 2), 0);
    // QNSetNumCoeff was never called, and the two points are enough, so the number of terms is the
    // only thing left to refuse.
    EXPECT_EQ(lib().QNCompute(), 1);
    EXPECT_EQ(errorText(), kNoTerms);
    double r = 0.0;
    EXPECT_EQ(lib().QNGetCorrCoeff(&r), 0);
    // The call itself succeeds after a failed fit and hands out -1, a value outside the 0 to 1
    // range that successful fits are held to above.
    EXPECT_EQ(r, -1.0);
}

TEST_F(FitmodTest, RefusesPointsBeyondTheAnnouncedNumberAndFitsTheOthers) {
    ASSERT_EQ(lib().QNInit(host()), 0);
    ASSERT_EQ(lib().QNSetDataSize(2), 0);
    ASSERT_EQ(lib().QNSetNumCoeff(2), 0);
    EXPECT_EQ(lib().QNSetDataPoint(1, 1), 0);
    EXPECT_EQ(lib().QNSetDataPoint(2, 2), 0);
    // The point (3, 100) lies far off the line y = x, so the slope of 1 checked below shows that
    // it was left out of the fit.
    EXPECT_EQ(lib().QNSetDataPoint(3, 100), 1);
    ASSERT_EQ(lib().QNCompute(), 0);
    double slope = 0.0;
    ASSERT_EQ(lib().QNGetCoefValue(1, &slope), 0);
    EXPECT_NEAR(slope, 1.0, 1e-12);

    // A size of zero refuses every point.
    ASSERT_EQ(lib().QNSetDataSize(0), 0);
    EXPECT_EQ(lib().QNSetDataPoint(1, 1), 1);
    // The two terms set earlier still hold, so the refusal names the points and not the terms.
    EXPECT_EQ(lib().QNCompute(), 1);
    EXPECT_EQ(errorText(), kTooFewPoints);
}

TEST_F(FitmodTest, KeepsTheLastErrorThroughALaterSuccessfulFit) {
    int result = -1;
    ASSERT_EQ(lib().QNInit(host()), 0);
    // Before any failure the library leaves the caller's variable alone, yet the call still
    // returns 0, so the return value does not tell whether there is a text.
    EXPECT_EQ(errorText(&result), "(none)");
    EXPECT_EQ(result, 0);

    ASSERT_EQ(lib().QNSetDataSize(1), 0);
    ASSERT_EQ(lib().QNSetNumCoeff(2), 0);
    ASSERT_EQ(lib().QNSetDataPoint(1, 1), 0);
    ASSERT_EQ(lib().QNCompute(), 1);

    // Neither QNInit nor QNSetNumCoeff is repeated: the second fit relies on the session and the
    // two terms that outlast the failed one.
    ASSERT_EQ(lib().QNSetDataSize(2), 0);
    ASSERT_EQ(lib().QNSetDataPoint(1, 1), 0);
    ASSERT_EQ(lib().QNSetDataPoint(2, 3), 0);
    ASSERT_EQ(lib().QNCompute(), 0);
    // Success does not clear the text, so callers have to judge a fit by the result of QNCompute
    // and read the text only after a failure.
    EXPECT_EQ(errorText(&result), kTooFewPoints);
    EXPECT_EQ(result, 0);
}

} // namespace
