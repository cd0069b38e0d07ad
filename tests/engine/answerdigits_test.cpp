// The 14 digits an answer shows are the true value's, rounded once: statements typed as in a
// worksheet, checked against tests/data/answer-reference.txt (mpmath at 50 digits and exact
// fractions, written by tests/data/make-answer-reference.py). One table per fault the
// answers once had, and random samples of powers, circular functions, the other functions
// of one real argument and LOG, statistics of lists with a large common part and quantiles
// next to one half.
#include "tests/engine/enginetest.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct ReferenceLine {
    std::string mode;
    std::string statement;
    std::string answer;
};

std::map<std::string, std::vector<ReferenceLine>> referenceGroups() {
    std::map<std::string, std::vector<ReferenceLine>> groups;
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/answer-reference.txt");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        std::istringstream head(line.substr(0, tab));
        std::string group;
        ReferenceLine r;
        head >> group >> r.mode >> r.statement;
        r.answer = line.substr(tab + 1);
        groups[group].push_back(r);
    }
    return groups;
}

// How many units of the 14th significant digit of `expected` lie between the two answers
// (" = number"); a large number when either is no number.
long double unitsApart(const std::string& actual, const std::string& expected) {
    if (actual.rfind(" = ", 0) != 0 || expected.rfind(" = ", 0) != 0) {
        return 1e30L;
    }
    const long double a = std::strtold(actual.c_str() + 3, nullptr);
    const long double e = std::strtold(expected.c_str() + 3, nullptr);
    if (e == 0) {
        return a == 0 ? 0 : 1e30L;
    }
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(e))) - 13);
    return std::fabs(a - e) / unit;
}

class AnswerDigits : public EngineTest {
protected:
    // Runs every statement of the group; each answer may lie `tolerance` units of the 14th
    // digit from the reference's.
    void expectGroup(const std::string& group, int tolerance) {
        const auto groups = referenceGroups();
        auto found = groups.find(group);
        ASSERT_NE(found, groups.end()) << group;
        // Tiny answers show their digits instead of 0.
        PrecformType format = parser->answer_format();
        format.ZeroPrecision = 0;
        parser->set_answer_format(format);
        int exact = 0;
        for (const ReferenceLine& r : found->second) {
            parser->angle_mode = r.mode == "deg" ? 0 : 1;
            const std::string answer = run(r.statement);
            const long double apart = unitsApart(answer, r.answer);
            EXPECT_LE(apart, tolerance + 0.01L)
                << r.statement << " (" << r.mode << ") gives" << answer << ", not" << r.answer;
            exact += answer == r.answer ? 1 : 0;
        }
        RecordProperty(group + "_exact", exact);
        RecordProperty(group + "_cases", static_cast<int>(found->second.size()));
    }
};

TEST_F(AnswerDigits, PowersWithFractionalExponents) {
    expectGroup("power", 0);
}

TEST_F(AnswerDigits, CircularFunctionsOfLargeArguments) {
    expectGroup("tangent", 0);
}

TEST_F(AnswerDigits, DeviationsOfListsWithALargeCommonPart) {
    expectGroup("deviation", 0);
}

// Means, ranges, variances, deviations, skewness, kurtosis, z scores and normal
// probabilities of values that share a large common part: the mean and the deviations from
// it are exact in the decimals typed.
TEST_F(AnswerDigits, StatisticsOfListsWithALargeCommonPart) {
    expectGroup("list", 0);
}

// Quantiles of the distributions symmetric about one half take p - 1/2 from the decimal
// typed; and three quantiles close to 1 that once lost their last digit.
TEST_F(AnswerDigits, QuantilesNextToOneHalf) {
    expectGroup("half", 0);
}

// Random statistics of lists of 5 to 35 values with common parts from 1e6 to 1e12 (and the
// plain ZSCORE and NORPROB forms about such values), and random quantiles at |p - 1/2| from
// 1e-12 to 1e-5: within one unit of the 14th digit.
TEST_F(AnswerDigits, RandomListStatistics) {
    expectGroup("sample-list", 1);
}

TEST_F(AnswerDigits, RandomQuantilesNextToOneHalf) {
    expectGroup("sample-half", 1);
}

TEST_F(AnswerDigits, AnswersRoundedOnce) {
    expectGroup("once", 0);
}

TEST_F(AnswerDigits, RandomPowers) {
    expectGroup("sample-power", 0);
}

TEST_F(AnswerDigits, RandomCircularFunctions) {
    expectGroup("sample-trig", 0);
}

TEST_F(AnswerDigits, RandomFunctionsOfOneRealArgumentAndLogarithms) {
    expectGroup("sample-functions", 0);
}

} // namespace
