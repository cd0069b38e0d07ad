// No built-in answers with an infinity or an undefined number: a value that is not finite
// is reported as the built-in's overflow or as outside its domain, from text and from a
// replay alike.
#include "tests/engine/enginetest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

namespace {

class FiniteResults : public EngineTest {
protected:
    std::string lowerCase(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
};

TEST_F(FiniteResults, ValuesBeyondTheNumbersAreReported) {
    const auto overflow = [](const char* name) {
        return "! Evaluation of the ' " + std::string(name) +
               " ' function generated a floating point overflow!";
    };
    const auto undefined = [](const char* name) {
        return "! The " + std::string(name) +
               " function can not be evaluated at the specified parameter value!";
    };
    std::string hugeList = "{1e+307";
    for (int i = 1; i < 20; ++i)
        hugeList += ",1e+307";
    hugeList += "}";
    expectLines({
        {"SUMX[" + hugeList + "]", overflow("SUMX")},
        {"GMEAN[{-1,-2}]", undefined("GMEAN")},
        {"HMEAN[{1,-1}]", overflow("HMEAN")},
        {"ZSCORE[{1,1},2]", overflow("ZSCORE")},
        {"SUMXSQ[{1e+200,1e+200}]", overflow("SUMXSQ")},
        {"EXPX[1,1]", overflow("EXPX")},
        {"UNIFORMPDF[1,1,1]", overflow("UNIFORMPDF")},
        {"BETAPDF[1,2,0.5]", overflow("BETAPDF")},
        {"SUMX[{1,2}]", " = 3"},
    });
}

TEST_F(FiniteResults, AReplayReportsThemAsTheTextDoes) {
    parser->eval_exp("p = 0.5", true, true, false);
    parser->equation = parser->equations.add();
    parser->mapping = true;
    parser->eval_exp("EXPX[p,1]+1", true, true, false);
    ASSERT_FALSE(parser->IsAnError()) << parser->GetLastError();
    parser->set_var_value({1, 0}, "p"); // the quantile's unbounded end
    const Complex value = parser->solve_equation(1, false, true, false);
    EXPECT_TRUE(parser->IsAnError());
    EXPECT_EQ(parser->GetLastError(),
              "Evaluation of the ' EXPX ' function generated a floating point overflow!");
    EXPECT_TRUE(std::isfinite(value.re) && std::isfinite(value.im));
}

// Calls every built-in in each of its forms with arguments at the edges of the numbers and
// of the usual domains; whatever each answers, the answer holds no inf or nan.
TEST_F(FiniteResults, NoBuiltinAnswersInfinityOrNan) {
    const std::vector<std::string> numbers = {"1e+307", "-1e+307", "1e-307", "0",
                                              "1",      "-1",      "0.5",    "1e+15"};
    std::string hugeList = "{1e+307";
    for (int i = 1; i < 20; ++i)
        hugeList += ",1e+307";
    hugeList += "}";
    const std::vector<std::string> lists = {
        hugeList, "{-1,-2}",         "{1,-1}",           "{1,1}",
        "{0,0}",  "{1e+200,1e+200}", "{-1e+307,1e+307}", "{1e-307,2e-307}"};
    // Random deviates draw by rejection: parameters far out or near 0 make them draw millions
    // of proposals before they give up, so they get moderate ones.
    const std::vector<std::string> moderate = {"0", "1", "-1", "0.5", "3"};
    const auto deviate = [](const BuiltinFunction& row) {
        return &row >= &internal_functions[builtin::RAND] &&
               &row <= &internal_functions[builtin::NCHIDEV];
    };
    std::mt19937 random(20261214);
    std::size_t answered = 0;
    for (const BuiltinFunction& row : internal_functions) {
        // The forms of the prototype: "NAME[a,b]" and, for two-form built-ins, "or [{...},c]".
        std::string prototype = row.prototype;
        std::vector<std::vector<bool>> forms; // per argument: true for a list
        for (std::size_t open = prototype.find('['); open != std::string::npos;
             open = prototype.find('[', open + 1)) {
            std::size_t close = prototype.find(']', open);
            std::string inside = prototype.substr(open + 1, close - open - 1);
            std::vector<bool> arguments;
            int depth = 0;
            bool list = false, any = false;
            for (char c : inside + ",") {
                if (c == '{')
                    ++depth, list = true;
                else if (c == '}')
                    --depth;
                else if (c == ',' && depth == 0) {
                    if (any)
                        arguments.push_back(list);
                    list = any = false;
                    continue;
                }
                any = true;
            }
            forms.push_back(arguments);
            open = close;
        }
        for (const std::vector<bool>& form : forms) {
            const std::size_t n = form.size();
            std::size_t combinations = 1;
            for (bool list : form)
                combinations *= list ? lists.size() : (deviate(row) ? moderate : numbers).size();
            // Every combination of up to three arguments, a fixed sample of the rest.
            const std::size_t calls = std::min<std::size_t>(combinations, 800);
            for (std::size_t k = 0; k < calls; ++k) {
                std::size_t pick = calls == combinations ? k : random() % combinations;
                std::string call = std::string(row.name) + "[";
                for (std::size_t i = 0; i < n; ++i) {
                    const std::vector<std::string>& values =
                        form[i] ? lists : (deviate(row) ? moderate : numbers);
                    call += (i ? "," : "") + values[pick % values.size()];
                    pick /= values.size();
                }
                call += "]";
                // The angle unit matters to the trigonometric and converter built-ins.
                const int modes = &row < &internal_functions[builtin::MEAN] ? 2 : 1;
                for (int mode = 0; mode < modes; ++mode) {
                    parser->angle_mode = mode;
                    const std::string outcome = lowerCase(run(call));
                    answered += outcome.rfind("! ", 0) != 0;
                    if (outcome.rfind("! ", 0) == 0)
                        continue;
                    EXPECT_EQ(outcome.find("inf"), std::string::npos) << call << outcome;
                    EXPECT_EQ(outcome.find("nan"), std::string::npos) << call << outcome;
                }
            }
        }
    }
    EXPECT_GT(answered, 0u);
}

} // namespace
