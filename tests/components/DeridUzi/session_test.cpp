/*
 * Drives the curve fitting exports through their session rules: which calls need QNInit first,
 * what survives QNExit, and which arguments are refused. Calls return 0 for success and 1 for
 * refusal, and errorText fetches the reason afterwards. The tests share the loaded library of the
 * fixture, so session state carries from one call to the next within a test.
 */
#include "tests/components/DeridUzi/fitmodlibrary.h"

namespace {

const std::string kNoSession =
    "The curve fitting routines were called before QNInit or after QNExit";

// Every export that needs a session refuses without one and says why.
class FitmodSessionTest : public FitmodTest {
protected:
    void expectRefusedWithoutSession() {
        double value = 0.0;
        EXPECT_EQ(lib().QNSetDataSize(4), 1);
        EXPECT_EQ(lib().QNSetNumCoeff(2), 1);
        EXPECT_EQ(lib().QNSetDataPoint(1, 1), 1);
        EXPECT_EQ(lib().QNCompute(), 1);
        EXPECT_EQ(lib().QNGetCorrCoeff(&value), 1);
        // Starts at a value no call here returns, so the check below proves that it was set.
        int result = -1;
        EXPECT_EQ(errorText(&result), kNoSession);
        EXPECT_EQ(result, 1);
        // Leaving without a session is no error, unlike the calls above.
        EXPECT_EQ(lib().QNExit(), 0);
    }
};

TEST_F(FitmodSessionTest, RefusesCallsBeforeInitAndAfterExit) {
    {
        SCOPED_TRACE("before QNInit");
        expectRefusedWithoutSession();
    }
    {
        SCOPED_TRACE("after a refused QNInit with no host");
        EXPECT_EQ(lib().QNInit(nullptr), 1);
        expectRefusedWithoutSession();
    }
    {
        SCOPED_TRACE("after QNExit");
        // The fit leaves no session open behind it, so the same calls must be refused again.
        fit({{1, 1}, {2, 2}}, 2);
        expectRefusedWithoutSession();
    }
}

TEST_F(FitmodSessionTest, CoefficientsOutliveTheSessionButNotTheLoad) {
    const Fit answer = fit({{1, 1}, {2, 4}, {3, 9}}, 3);
    ASSERT_EQ(answer.result, 0);
    double value = 0.0;
    // The points lie on y = x * x, so with three terms the coefficient at index 2 is 1. Valid
    // indexes are 0 to 2; 3 and -1 are refused.
    EXPECT_EQ(lib().QNGetCoefValue(2, &value), 0);
    EXPECT_NEAR(value, 1.0, 1e-12);
    EXPECT_EQ(lib().QNGetCoefValue(3, &value), 1);
    EXPECT_EQ(lib().QNGetCoefValue(-1, &value), 1);

    reload();
    EXPECT_EQ(lib().QNGetCoefValue(0, &value), 1);
}

TEST_F(FitmodSessionTest, RefusesNullOutPointersAndImpossibleSizes) {
    ASSERT_EQ(lib().QNInit(host()), 0);
    // With one term set, index 0 exists, which leaves the null pointer as the reason for the
    // refusal.
    ASSERT_EQ(lib().QNSetNumCoeff(1), 0);
    EXPECT_EQ(lib().QNGetCoefValue(0, nullptr), 1);
    EXPECT_EQ(lib().QNGetCorrCoeff(nullptr), 1);
    EXPECT_EQ(lib().QNGetErrorMsg(nullptr), 1);

    ASSERT_EQ(lib().QNSetDataSize(3), 0);
    ASSERT_EQ(lib().QNSetDataPoint(1, 1), 0);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    for (int points : {-1, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(points);
        EXPECT_EQ(lib().QNSetDataSize(points), 1);
        EXPECT_EQ(errorText(),
                  "The curve fitting routines were given a negative or too large number of points");
        // The earlier point is gone and no later one is taken.
        EXPECT_EQ(lib().QNSetDataPoint(2, 2), 1);
    }
    for (int terms : {-1, 2147483647}) {
        SCOPED_TRACE(terms);
        EXPECT_EQ(lib().QNSetNumCoeff(terms), 1);
        EXPECT_EQ(errorText(),
                  "The curve fitting routines were given a negative or too large number of terms");
        double value = 0.0;
        // A refused term count also takes away the coefficient that the single term had provided.
        EXPECT_EQ(lib().QNGetCoefValue(0, &value), 1);
    }
    EXPECT_EQ(lib().QNExit(), 0);
}

TEST_F(FitmodSessionTest, ASecondInitStartsAFreshSession) {
    ASSERT_EQ(lib().QNInit(host()), 0);
    ASSERT_EQ(lib().QNSetDataSize(0), 0);
    ASSERT_EQ(lib().QNSetNumCoeff(2), 0);
    // Computing with no points fails and leaves an error for the next QNInit to clear.
    ASSERT_EQ(lib().QNCompute(), 1);
    // The replaced session is freed (the leak checker watches) and its error is gone.
    ASSERT_EQ(lib().QNInit(host()), 0);
    EXPECT_EQ(errorText(), "(none)");
    // The earlier size of 0 is forgotten: a fresh session takes one point without QNSetDataSize
    // and refuses the second.
    EXPECT_EQ(lib().QNSetDataPoint(1, 1), 0);
    EXPECT_EQ(lib().QNSetDataPoint(2, 2), 1);
    EXPECT_EQ(lib().QNExit(), 0);
}

} // namespace
