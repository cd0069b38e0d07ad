#include "fitmodlibrary.h"

#include <algorithm>
#include <cmath>

namespace {

using Points = std::vector<std::pair<double, double>>;

const std::string kNoTerms = "The curve fitting routines were called with less than one term";
const std::string kTooFewPoints =
    "The curve fitting routines were called with less than two points";
const std::string kSingular =
    "An error was encounter in the curve fitting routines, a matrix is singular";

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
        ASSERT_EQ(answer.coefficients.size(), c.coefficients.size());
        for (std::size_t i = 0; i < c.coefficients.size(); ++i)
            EXPECT_NEAR(answer.coefficients[i], c.coefficients[i],
                        1e-7 * std::max(1.0, std::fabs(c.coefficients[i])))
                << "coefficient " << i;
        EXPECT_NEAR(answer.r, c.r, 1e-6);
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
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Fit answer = fit(c.points, c.terms);
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(answer.error, c.error);
        // The list still holds the zeros QNSetNumCoeff put there.
        for (int i = 0; i < c.terms; ++i) {
            double value = -1.0;
            EXPECT_EQ(lib().QNGetCoefValue(i, &value), 0);
            EXPECT_EQ(value, 0.0);
        }
    }
}

TEST_F(FitmodTest, WithoutAnyTermsAFreshLoadFailsForLackOfTerms) {
    ASSERT_EQ(lib().QNInit(host()), 0);
    ASSERT_EQ(lib().QNSetDataSize(2), 0);
    ASSERT_EQ(lib().QNSetDataPoint(1, 1), 0);
    ASSERT_EQ(lib().QNSetDataPoint(2, 2), 0);
    EXPECT_EQ(lib().QNCompute(), 1);
    EXPECT_EQ(errorText(), kNoTerms);
    double r = 0.0;
    EXPECT_EQ(lib().QNGetCorrCoeff(&r), 0);
    EXPECT_EQ(r, -1.0);
}

TEST_F(FitmodTest, RefusesPointsBeyondTheAnnouncedNumberAndFitsTheOthers) {
    ASSERT_EQ(lib().QNInit(host()), 0);
    ASSERT_EQ(lib().QNSetDataSize(2), 0);
    ASSERT_EQ(lib().QNSetNumCoeff(2), 0);
    EXPECT_EQ(lib().QNSetDataPoint(1, 1), 0);
    EXPECT_EQ(lib().QNSetDataPoint(2, 2), 0);
    EXPECT_EQ(lib().QNSetDataPoint(3, 100), 1);
    ASSERT_EQ(lib().QNCompute(), 0);
    double slope = 0.0;
    ASSERT_EQ(lib().QNGetCoefValue(1, &slope), 0);
    EXPECT_NEAR(slope, 1.0, 1e-12);

    // A size of zero refuses every point.
    ASSERT_EQ(lib().QNSetDataSize(0), 0);
    EXPECT_EQ(lib().QNSetDataPoint(1, 1), 1);
    EXPECT_EQ(lib().QNCompute(), 1);
    EXPECT_EQ(errorText(), kTooFewPoints);
}

TEST_F(FitmodTest, KeepsTheLastErrorThroughALaterSuccessfulFit) {
    int result = -1;
    ASSERT_EQ(lib().QNInit(host()), 0);
    EXPECT_EQ(errorText(&result), "(none)");
    EXPECT_EQ(result, 0);

    ASSERT_EQ(lib().QNSetDataSize(1), 0);
    ASSERT_EQ(lib().QNSetNumCoeff(2), 0);
    ASSERT_EQ(lib().QNSetDataPoint(1, 1), 0);
    ASSERT_EQ(lib().QNCompute(), 1);

    ASSERT_EQ(lib().QNSetDataSize(2), 0);
    ASSERT_EQ(lib().QNSetDataPoint(1, 1), 0);
    ASSERT_EQ(lib().QNSetDataPoint(2, 3), 0);
    ASSERT_EQ(lib().QNCompute(), 0);
    EXPECT_EQ(errorText(&result), kTooFewPoints);
    EXPECT_EQ(result, 0);
}

} // namespace
