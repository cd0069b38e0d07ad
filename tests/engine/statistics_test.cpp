// The statistical, distribution, deviate, capability, logical and electrical built-ins:
// their values, their argument checks in order, and what they record.
#include "tests/engine/enginetest.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>

namespace {

// Feeds typed calls of the statistical, logical and electrical functions to the parser and checks
// what comes back. Most tests hand expectLines pairs of a statement and the exact text it should
// show, where " = " begins an answer and "! " an error; run gives that text for a single line,
// when a test has to compare it in another way. The recorded helper takes a second path: it
// evaluates a line into a fresh equation and returns the codes stored there, so that a test can
// tell apart calls whose answers are equal. The lines of one test share the fixture's parser, so
// state set by one line can still be there for the next.
class Statistical : public EngineTest {
protected:
    std::vector<int> recorded(const std::string& line) {
        // The new equation becomes the parser's current one before the evaluation, so the codes
        // read at the end belong to this line alone. It stays in the parser's list afterwards.
        parser->equation = parser->equations.add();
        // An error left by an earlier line would otherwise be reported as this line's failure.
        parser->ClearLastError();
        // Mapping is switched on here and not switched back, so a test that calls recorded before
        // run leaves it set at that point.
        parser->mapping = true;
        parser->eval_exp(line, true, true, false);
        // A failed expectation does not stop the helper: the codes gathered so far are still
        // returned, and the caller's comparison then shows how far the recording got.
        EXPECT_FALSE(parser->IsAnError()) << line << ": " << parser->GetLastError();
        return parser->equation->ops;
    }
};

TEST_F(Statistical, DescriptiveStatisticsOfLists) {
    // The eight-number list has mean 5 and squared deviations that sum to 32, so SVAR divides by 7
    // (4.5714...) and PVAR by 8 (4). HMEAN of 1 and 4 is 2 / (1 + 0.25) = 1.6, and an even count
    // takes the middle pair for MEDIAN, (2 + 3) / 2. RANK counts from 1 and gives 0 for a number
    // that is not in the list. Differences of two calls that must give 0 check one function
    // against another without a typed decimal.
    expectLines({
        {"MEAN[{1,2,3}]", " = 2"},
        {"GMEAN[{1,4}]", " = 2"},
        {"HMEAN[{1,4}]", " = 1.6"},
        {"MEDIAN[{3,1,2,10}]", " = 2.5"},
        {"MIN[{3,-1,2}]", " = -1"},
        {"MAX[{3,-1,2}]", " = 3"},
        {"SUMX[{1,2,3}]", " = 6"},
        {"SUMXSQ[{1,2,3}]", " = 14"},
        {"RANGE[{3,-1,2}]", " = 4"},
        {"COUNT[{4,4,4}]", " = 3"},
        {"SVAR[{2,4,4,4,5,5,7,9}]", " = 4.5714285714286"},
        {"PVAR[{2,4,4,4,5,5,7,9}]", " = 4"},
        {"PSTDEV[{2,4,4,4,5,5,7,9}]", " = 2"},
        {"SSTDEV[{2,4,4,4,5,5,7,9}] - SQRT[SVAR[{2,4,4,4,5,5,7,9}]]", " = 0"},
        {"QMEAN[{3,4}] - RMS[{3,4}]", " = 0"},
        {"RANK[{30,10,20},20]", " = 2"},
        {"RANK[{10,20,30},25]", " = 0"},
        {"PRCTLE[{1,2,3,4,5},50]", " = 3"},
        {"MEAN[{1,2},3]", "! MEAN function call is incomplete, may require a closing bracket!"},
        {"SKEW[{1,2,3},4]", "! SKEW function call is incomplete, may require a closing bracket!"},
        {"KURT[{1,2,3},4]", "! KURT function call is incomplete, may require a closing bracket!"},
        {"LQRTLE[{1,2,3},4]", "! Brackets of type [ or ] expected for function call!"},
        {"RANK[{10,20},]", "! Parameter required in RANK function call !"},
        {"RANK[{10,20}]", "! Parameter required in RANK function call !"},
        {"RANK[{10,20} 3]", "! Bracket of type [ or ] out of place or missing in RANK function "
                            "call!"},
        {"RANK[{10,20},2i]", "! The parameters for RANK function call must be real numbers!"},
    });
}

TEST_F(Statistical, ShapiroWilkCutsAlphaToAnInteger) {
    // The replacement drops whatever the fixture's parser held, so it has to come before the first
    // run of this test.
    parser = std::make_unique<Parser>(shippedLibraryFolder(), folder.path() + "/");
    const std::string data = "{2.1,2.5,2.2,2.9,3.1,2.7,2.4,2.8,2.6,3.0}";
    std::string atFive = run("WSNORM[" + data + ",5]");
    // Either verdict is accepted; the test fixes only that 5 is a valid alpha and gives a verdict
    // instead of an error.
    EXPECT_TRUE(atFive == " = 1" || atFive == " = 0") << atFive;
    // 5.9 must act as 5. Rounded to 6 it would fall outside the four permitted levels and give the
    // error expected for 3.
    EXPECT_EQ(run("WSNORM[" + data + ",5.9]"), atFive);
    EXPECT_EQ(run("WSNORM[" + data + ",3]"),
              "! Alpha for the Wilks Shiparo test is invalid, alpha must be 1,2,5, or 10!");
}

TEST_F(Statistical, NormalDistributionAndCounting) {
    // These functions take the mean and deviation first, or a list in their place:
    // ZSCORE[{1,2,3},3] uses mean 2 and sample deviation 1, giving (3 - 2) / 1 = 1, where the
    // population deviation would give about 1.22. ERFC[3] is near 2.2e-05, so computing it in
    // doubles as 1 - ERF[3] would lose about five digits and miss the fourteen shown.
    expectLines({
        {"NORDIST[0,1,0]", " = 0.39894228040143"},
        {"ZSCORE[10,2,14]", " = 2"},
        {"ZSCORE[{1,2,3},3]", " = 1"},
        {"COMB[5,2]", " = 10"},
        {"PERM[5,2]", " = 20"},
        {"ERF[0]", " = 0"},
        {"ERFC[0]", " = 1"},
        // Reference values from mpmath at 50 digits, and Python's math.comb and math.perm.
        {"ERF[0.5]", " = 0.52049987781305"},
        {"ERFC[3]", " = 2.2090496998585e-05"},
        {"NORPROB[0,1,-1,1]", " = 0.68268949213709"},
        {"PERM[20,10]", " = 670442572800"},
        {"COMB[60,30]", " = 1.1826458156486e+17"},
        {"COMB[45,20]", " = 3169870830126"},
        {"NORMX[0,1,1.5]",
         "! The value of alpha must be less than or equal to one in the NORMX function."},
        {"NORMX[{1,2,3},2]",
         "! The value of alpha must be less than or equal to one in the NORMX function."},
        {"NORPROB[{1,2,3},0,2,9]", "! Brackets of type [ or ] expected for function call!"},
        {"NORPROB[0,1,-1,1,2]", "! Too many parameters detected in NORPROB function!"},
        {"COMB[2,5]", "! N can not be less than R in COMB function call!"},
        {"COMB[5,-1]", "! The parameters for COMB function call must be non negative integers!"},
        {"COMB[5,2,1]", "! Brackets of type [ or ] expected for function call!"},
        {"ERF[i]", "! The parameters for ERF function call must be real numbers!"},
        {"ERF[]", "! No parameters given in ERF function call!"},
        // A deviation of 0 has no normal distribution, given or from equal values.
        {"NORDIST[0,0,1]", "! The value of standard deviation must be greater than 0 in the "
                           "NORDIST function."},
        {"NORPROB[0,0,-1,1]", "! The value of standard deviation must be greater than 0 in the "
                              "NORPROB function."},
        {"NORMX[0,0,0.5]", "! The value of standard deviation must be greater than 0 in the "
                           "NORMX function."},
        {"NORPROB[{2,2,2},0,1]", "! The value of standard deviation must be greater than 0 in "
                                 "the NORPROB function."},
        {"NORMX[{2,2},0.5]", "! The value of standard deviation must be greater than 0 in the "
                             "NORMX function."},
    });
}

TEST_F(Statistical, DistributionsTestTheirParametersInOrder) {
    // Here the point or probability comes first and the distribution's parameters follow, the
    // reverse of NORDIST and NORMX: UNIFORMCDF[0.5,0,2] is (0.5 - 0) / (2 - 0) = 0.25. The limits
    // differ between a density and its cumulative form, so a check cannot simply be shared:
    // GAMMAPDF refuses x = 0 and STUDTPDF refuses 3501 degrees of freedom, while the CDF calls
    // with those values are in the list of accepted lines below.
    expectLines({
        {"NORMALCDF[0,0,1]", " = 0.5"},
        {"NORMALCDF[1.96,0,1]", " = 0.97500210485178"},
        {"NORMALCDF[-6,0,1]", " = 9.865876450377e-10"},
        {"NORMALX[0.5,0,1]", " = 0"},
        {"EXPCDF[1,1]", " = 0.63212055882856"},
        {"UNIFORMCDF[0.5,0,2]", " = 0.25"},
        {"NORMALPDF[0,0,0]", "! The value of standard deviation must be greater than 0 in the "
                             "NORMALPDF function."},
        {"BETAX[1.5,2,3]",
         "! The probability parameter in the BETAX must be between the values of 0 and 1!"},
        {"BETAX[0.5,0,3]", "! The value of alpha must be greater than 0 in the BETAX function."},
        {"BETAX[0.5,2,0]", "! The value of beta must be greater than 0 in the BETAX function."},
        {"BETAPDF[1.5,2,3]", "! The value of x can not be creater than 1 in the BETAPDF function."},
        {"GAMMAPDF[0,2,3]", "! The value of x must be greater than 0 in the GAMMAPDF function."},
        {"STUDTPDF[1,3501]", "! The degrees of freedom (dof) is too large and the STUDTPDF "
                             "function can not be evaluated."},
        {"UNIFORMCDF[0.5,2,1]", "! A can not be greater than B in the UNIFORMCDF function."},
        {"FRATIOCDF[1,0,5]", "! The degrees of freedom (dof) must be greater than 0 in the "
                             "FRATIOCDF function."},
        {"FRATIOCDF[1,5,0]", "! The degrees of freedom (dof) must be greater than 0 in the "
                             "FRATIOCDF function."},
        {"EXPX[0.5,-1]", "! The value of lambda must be greater than 0 in the EXPX function."},
        {"WEIBULLCDF[1,0,2]", "! The value of gamma must be greater than 0 in the WEIBULLCDF "
                              "function."},
        {"CHISQCDF[1,2,3]", "! Too many parameters detected in CHISQCDF function!"},
        {"NORMALCDF[1,2]", "! Three parameters required in NORMALCDF function call!"},
        {"NORMALCDF[1,2i,3]", "! The parameters for NORMALCDF function call must be real numbers!"},
    });
    // Values the tests let through reach the member.
    for (const char* line : {"BETACDF[1.5,2,3]", "GAMMACDF[0,2,3]", "STUDTPDF[1,3500]",
                             "STUDTCDF[1,3501]", "UNIFORMCDF[0.5,1,1]", "NORMX[0,1,0.2]"}) {
        run(line);
        // The answer itself is not compared, just the absence of the phrase "must be" in the last
        // error.
        EXPECT_EQ(parser->GetLastError().find("must be"), std::string::npos) << line;
    }
}

// A density and a cumulative probability are never negative, and a quantile that is
// unbounded has no value to give.
TEST_F(Statistical, DistributionsAtTheEndsOfTheirRange) {
    // Both ends give the same refusal: the normal quantile runs to minus infinity at 0 and to plus
    // infinity at 1.
    const std::string range = "! The probability parameter in the NORMALX must be between the "
                              "values of 0 and 1!";
    // With scale 1 the density is x e^(-x²/2) and the cumulative value 1 - e^(-x²/2), so x = 1
    // gives 0.6065 and 0.3935. Put into the same formulas, x = -1 would give -0.6065 and 0.3935,
    // which is why negative x needs a case of its own. The square of -1e+300 is beyond the range
    // of a double.
    expectLines({
        {"RAYLEIGHPDF[-1,1]", " = 0"},
        {"RAYLEIGHCDF[-1,1]", " = 0"},
        {"RAYLEIGHPDF[-1e+300,1]", " = 0"},
        {"RAYLEIGHPDF[1,1]", " = 0.60653065971263"},
        {"RAYLEIGHCDF[1,1]", " = 0.39346934028737"},
        {"RAYLEIGHCDF[0,1]", " = 0"},
        {"NORMALX[0,0,1]", range},
        {"NORMALX[1,0,1]", range},
    });
}

// Each inverse distribution typed with a probability above one half, up to 1 - 1e-14, and
// close to one half, against mpmath at 50 digits for the decimal typed
// (tests/data/make-distribution-reference.py): the answer shown is the reference rounded to 14
// digits. The double nearest the typed probability is a few parts in 1e17 off, which is a
// large share of the tail above near 1 and of the distance from one half near one half.
TEST_F(Statistical, InverseDistributionsShowTheTypedProbabilitysValue) {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/typed-quantile-reference.txt");
    std::string statement;
    long double reference = 0;
    int cases = 0;
    // Pairs are split at white space, so a statement in the data file must not contain a blank.
    // Reading ends at the first pair that does not parse.
    while (in >> statement >> reference) {
        ++cases;
        const std::string answer = run(statement);
        // Stops the test at an error text, since the number is read from the fourth character on
        // and an error would be converted to a meaningless value.
        ASSERT_EQ(answer.rfind(" = ", 0), 0u) << statement << ": " << answer;
        const long double shown = std::strtold(answer.c_str() + 3, nullptr);
        // Half a unit of the 14th digit, and a hair for the reference's own 20 digits.
        const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(reference))) - 13);
        // For a reference of 1.6448..., the logarithm's floor is 0, the unit is 1e-13 and the
        // permitted distance about 5e-14. For 0.0123 the floor is -2 and the unit 1e-15, so the
        // tolerance follows the size of the answer.
        EXPECT_LE(std::fabs(shown - reference), 0.5001L * unit)
            << statement << " shows" << answer << ", reference " << std::setprecision(17)
            << static_cast<double>(reference);
    }
    // Without this count a data file that is absent or breaks off early would let the loop end
    // with nothing compared and the test pass.
    EXPECT_GT(cases, 50);
}

TEST_F(Statistical, DeviatesAndTheirDefaultForms) {
    struct Case {
        const char* line;
        std::vector<int> ops;
    };
    // Empty brackets record a code of their own and no 12, while the form with arguments records a
    // 12 for each number and then a different code: 109 against 108 for RAND, 113 against 112 for
    // EXPDEV. The +1 after CHIDEV[3] shows that the rest of the line is still recorded after the
    // call.
    const Case forms[] = {
        {"RAND[]", {109, 201}},        {"RAND[0,1]", {12, 12, 108, 201}},
        {"NORDEV[]", {111, 201}},      {"EXPDEV[]", {113, 201}},
        {"RAYDEV[]", {115, 201}},      {"CHIDEV[3]+1", {12, 121, 12, 21, 201}},
        {"EXPDEV[2]", {12, 112, 201}},
    };
    for (const Case& c : forms) {
        EXPECT_EQ(recorded(c.line), c.ops) << c.line;
    }
    // The draws are random, so just properties that hold for each of them are tested, over twenty
    // rounds.
    for (int i = 0; i < 20; ++i) {
        Complex value;
        parser->eval_exp("RAND[]", value, true, true, false);
        // Both ends are excluded: a draw of exactly 0 or 1 fails.
        EXPECT_GT(value.re, 0);
        EXPECT_LT(value.re, 1);
        parser->eval_exp("BNLDEV[10.9,0.5]", value, true, true, false);
        // 10.9 trials must count as 10, so the result is a whole number from 0 to 10.
        EXPECT_TRUE(value.re >= 0 && value.re <= 10 && value.re == std::trunc(value.re));
    }
    // NORDEV takes no parameters or two, so one is refused, whereas BERDEV has no default form and
    // refuses empty brackets.
    expectLines({
        {"NORDEV[5]", "! Two parameters required in NORDEV function call!"},
        {"NORDEV[1,2,3]", "! Too many parameters detected in NORDEV function!"},
        {"EXPDEV[2i]", "! The parameters for EXPDEV function call must be real numbers!"},
        {"BERDEV[]", "! No parameters given in BERDEV function call!"},
        {"BERDEV[1.5]",
         "! The probability parameter in the BERDEV must be between the values of 0 and 1!"},
        {"BNLDEV[0,0.5]", "! The number of trials must be greater than 0 in the BNLDEV function."},
        {"BNLDEV[5,2]",
         "! The probability parameter in the BNLDEV must be between the values of 0 and 1!"},
        {"NCHIDEV[1,0]",
         "! The degrees of freedom (dof) must be greater than 1 in the NCHIDEV function."},
        {"NCHIDEV[2,-1]", "! The non-centralized parameter must be greater than or equal to 0 "
                          "in the NCHIDEV function."},
    });
    // Values at or past an apparent limit that the checks accept: probability 1, two degrees of
    // freedom with a non-central parameter of 0, a negative second parameter of CAUDEV, and RAND
    // with its bounds reversed.
    for (const char* line : {"BERDEV[1]", "NCHIDEV[2,0]", "CAUDEV[0,-1]", "RAND[5,1]"}) {
        run(line);
        EXPECT_EQ(parser->GetLastError().find("must be"), std::string::npos) << line;
    }
}

TEST_F(Statistical, CapabilityIndicesInTwoForms) {
    // CP is the width between the limits over six deviations, (3 - -3) / (6 * 1) = 1, and CPK the
    // smaller distance from mean to limit over three, 3 / 3 = 1. A list stands for the mean and
    // deviation, so the count demanded depends on the form: CPK wants two parameters after a list
    // but four when typed as numbers.
    expectLines({
        {"CP[1,-3,3]", " = 1"},
        {"PP[1,-3,3]", " = 1"},
        {"CPK[0,1,-3,3]", " = 1"},
        {"CPK[{1,2,3},1]", "! Two parameters required in CPK function call!"},
        {"CPK[0,1,-3]", "! Four parameters required in CPK function call!"},
        {"CPL[{1,2,3},0,5]", "! Too many parameters detected in CPL function!"},
        {"CP[{1,2,3},0,5,7]", "! Brackets of type [ or ] expected for function call!"},
        {"CPM[{1,2,3},-3,3]", "! Three parameters required in CPM function call!"},
    });
    // CP and PP both answer 1 for these numbers, so the answer cannot show which was called; the
    // recordings differ in one code, 169 against 179.
    EXPECT_EQ(recorded("CP[1,-3,3]"), (std::vector<int>{12, 12, 23, 12, 169, 201}));
    EXPECT_EQ(recorded("PP[1,-3,3]"), (std::vector<int>{12, 12, 23, 12, 179, 201}));
    // The list form records 196 after each of the list's three numbers, and the two limits follow
    // as plain 12s before 92.
    EXPECT_EQ(recorded("NORPROB[{1,2,3},0,2]"),
              (std::vector<int>{194, 12, 196, 12, 196, 12, 196, 12, 12, 92, 195, 201}));
    // The form with numbers takes five parameters. Its value is not checked, just that the call is
    // accepted.
    run("CPM[0,1,-3,3,0]");
    EXPECT_FALSE(parser->IsAnError()) << parser->GetLastError();
}

TEST_F(Statistical, LogicalAndElectrical) {
    // A logical argument must be exactly 0 or 1, so 2 and 1+i are refused instead of counting as
    // true. IF evaluates the branch it does not choose as well: IF[1, 2, LN[0]] fails although the
    // answer would be 2. PRESIST adds reciprocals, 1 / (1/2 + 1/2) = 1, so a zero in its list is a
    // division by zero.
    expectLines({
        {"AND[1<2, 3<4]", " = 1"},
        {"AND[1<2, 3>4, 1]", " = 0"},
        {"AND[1<2]", " = 1"},
        {"AND[0.5<1, 1]", " = 1"},
        {"OR[0, 0, 1]", " = 1"},
        {"OR[0]", " = 0"},
        {"NOT[1]", " = 0"},
        {"NOT[0]", " = 1"},
        {"IF[1, 2, 3]", " = 2"},
        {"IF[0, 2, 3]", " = 3"},
        {"IF[1, 2i, 3]", " = 2i"},
        {"SRESIST[{1,2,3}]", " = 6"},
        {"PRESIST[{2,2}]", " = 1"},
        {"AND[]", "! No parameters given in AND function call!"},
        {"AND[1,]", "! Comma is out of place in AND function call!"},
        {"AND[2]", "! Non-logical expression in AND function call!"},
        {"AND[1+i]", "! Non-logical expression in AND function call!"},
        {"NOT[]", "! Parameter required in NOT function call !"},
        {"NOT[1,0]", "! Too many parameters detected in NOT function!"},
        {"IF[1, 2]", "! A logical expression plus two parameters required in IF function call!"},
        {"IF[]", "! A logical expression plus two parameters required in IF function call!"},
        {"IF[2, 1, 0]", "! Non-logical expression in IF function call!"},
        {"IF[1, 2, LN[0]]", "! Can not compute the LN of zero, calculation aborted!"},
        {"PRESIST[{0,1}]", "! Division By Zero Encountered!"},
    });
    // 187 is recorded once the second argument is complete and again after the third, so the
    // arguments are combined pairwise from the left: n arguments give n - 1 of them.
    EXPECT_EQ(recorded("AND[1<2, 3>4, 1]"),
              (std::vector<int>{12, 14, 12, 15, 13, 12, 14, 12, 17, 13, 187, 12, 187, 201}));
    // With a single argument there is nothing to combine, so 187 is absent and the recording is
    // that of the comparison alone.
    EXPECT_EQ(recorded("AND[1<2]"), (std::vector<int>{12, 14, 12, 15, 13, 201}));
}

} // namespace
