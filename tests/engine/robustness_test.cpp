// Inputs at the edges of the number range, which once aborted the decimal library, gave
// infinities or wrong values, or that the fuzz target exercises. Each ends with a value or
// a clear error.
#include "tests/engine/enginetest.h"

namespace {

class Robustness : public EngineTest {};

TEST_F(Robustness, ExtremeArgumentsEndWithAValueOrAnOverflow) {
    const std::string overflow = "generated a floating point overflow!";
    for (int mode : {0, 1}) {
        parser->angle_mode = mode;
        expectLines({
            {"TAN[1e+20i]", " = i"}, // once built a number of 10^17 digits
            {"TAN[-1e+20i]", " = -i"},
            {"TANH[1e+15]", " = 1"},
            {"TANH[-1e+15+2i]", " = -1"},
            {"EXP[-1e+15]", " = 0"},
            {"POW[10,-1e+15]", " = 0"},
            {"POW[1e-300,1e+300]", " = 0"},
            {"CUBERT[1e-300]", " = 0"},
            {"POW[2,1e-160*1e-160]", " = 1"}, // a denormal exponent is no root
            {"REM[1e+300,3]", " = 1"},        // every digit of the quotient counts
            {"ASINH[1e+300i]", " = 691.46867507877+1.5707963267949i"},
            {"ACOSH[-1e+300]", " = 691.46867507877+3.1415926535898i"},
            {"SQRT[1e+300]", " = 1e+150"},
            {"1/1e-300", " = 1e+300"},
            {"1e+300*1e+300", "! A Floating Point Overflow Has Occurred!"},
            {"-1e+300*1e+300i", "! A Floating Point Overflow Has Occurred!"},
            {"SINH[1e+15]", "! Evaluation of the ' SINH ' function " + overflow},
            {"COSH[-1e+15]", "! Evaluation of the ' COSH ' function " + overflow},
            {"SIN[1e+15i]", "! Evaluation of the ' SIN ' function " + overflow},
            {"COS[1e+15i]", "! Evaluation of the ' COS ' function " + overflow},
            {"EXP[1e+15]", "! Evaluation of the ' EXP ' function " + overflow},
            {"POW[10,1e+15]", "! Evaluation of the ' POW ' function " + overflow},
            {"POW[1e-300,-2]", "! Evaluation of the ' POW ' function " + overflow},
        });
    }
}

TEST_F(Robustness, LongStatementsAndLists) {
    std::string sum = "1";
    for (int i = 0; i < 20000; ++i) {
        sum += "+1";
    }
    EXPECT_EQ(run(sum), " = 20001");
    std::string list = "MEAN[{1";
    for (int i = 0; i < 5000; ++i) {
        list += ",3";
    }
    EXPECT_EQ(run(list + "}]"), " = 2.999600079984");
    EXPECT_EQ(run(std::string(100000, 'x')).substr(0, 6), "! ' xx");
    EXPECT_EQ(run("2+3\x85\xff\x01"),
              "! ' byte 0x85 ' is not a legitimate mathematical character!");
    EXPECT_EQ(run(std::string("1+\0+2", 5)), "! Number or expression expected with operator!");
}

// A character that no token can start or continue is an error that names it; it never
// ends the statement early with the answer of what stood in front of it.
TEST_F(Robustness, CharactersOutsideTheLanguageAreNamed) {
    const std::string error = " ' is not a legitimate mathematical character!";
    expectLines({
        {"1_000", "! ' _" + error},
        {"2\u00d73", "! ' \u00d7 (U+00D7)" + error},
        {"1+2\x7f"
         "99",
         "! ' byte 0x7F" + error},
        {"2\x85"
         "3",
         "! ' byte 0x85" + error},
        {"1+1\xc0\x80", "! ' byte 0xC0" + error}, // an overlong form is no character
        {"1\u200b2", "! ' \u200b (U+200B)" + error},
        {"2 \xe9 3", "! ' byte 0xE9" + error},
        {"\x01", "! ' byte 0x01" + error},
        {"SQRT[4]\U0001F600", "! ' \U0001F600 (U+1F600)" + error},
        {"2.5e+1_", "! ' _" + error},
    });
    // What the language holds still reads as before.
    expectLines({
        {"x_1.a = 3", ""},
        {"2x_1.a", " = 6"},
        {"2.5e+1", " = 25"},
        {"1+2\t", " = 3"},
    });
}

TEST_F(Robustness, AStatementAfterAnErrorStartsClean) {
    run("x = 1");
    EXPECT_EQ(run("SQRT[SIN[LN[0]]]"), "! Can not compute the LN of zero, calculation aborted!");
    EXPECT_EQ(run("SQRT[4]+x"), " = 3");
    EXPECT_EQ(run("1/0"), "! Division By Zero Encountered!");
    EXPECT_EQ(run("SQRT[4]+x"), " = 3");
    EXPECT_EQ(run(std::string(300, '(') + "1" + std::string(300, ')')),
              "! The expression is nested too deeply to be evaluated!");
    EXPECT_EQ(run("SQRT[4]+x"), " = 3");
}

} // namespace
