// The table of built-in functions, the argument readers, and the built-ins of the powers,
// rounding and converters, trigonometric and complex families.
#include "tests/engine/enginetest.h"

#include <array>

namespace {

// Adds nothing to EngineTest but a suite name; the parser, run and expectLines come from there.
class Builtins : public EngineTest {};

// A row's position in the table is the number that internal_function returns for its name, and
// constants such as builtin::SQRT index the same table. Moving or inserting a row therefore shifts
// those numbers. A new built-in needs its name and its code at the same position in both lists
// here, and the count raised in the two arrays and in the loop.
TEST_F(Builtins, TheTableHoldsEveryNameInItsFixedOrder) {
    const std::array<const char*, 147> names = {
        "SQRT",       "LN",         "LOG10",    "LOG",         "EXP",         "POW",
        "ABS",        "ROUND",      "TRUNC",    "REM",         "FLOOR",       "CEIL",
        "GCD",        "LCM",        "RTOP",     "PTOR",        "BASECON",     "CUBERT",
        "REAL",       "IMAG",       "NORM",     "CMAG",        "CANGLE",      "PTOC",
        "CONJ",       "DEG",        "RAD",      "SIN",         "COS",         "TAN",
        "SINH",       "COSH",       "TANH",     "ASIN",        "ACOS",        "ATAN",
        "ASINH",      "ACOSH",      "ATANH",    "HYPOT",       "MEAN",        "GMEAN",
        "HMEAN",      "QMEAN",      "MEDIAN",   "MODE",        "MIN",         "MAX",
        "SUMX",       "SUMXSQ",     "SUMDEV",   "AVGDEV",      "SUMDEVSQ",    "RANGE",
        "COUNT",      "RANK",       "SVAR",     "PVAR",        "SSTDEV",      "PSTDEV",
        "STSTDEV",    "NORDIST",    "NORPROB",  "NORMX",       "ZSCORE",      "SKEW",
        "KURT",       "PRCTLE",     "LQRTLE",   "UQRTLE",      "COMB",        "PERM",
        "WSNORM",     "ERF",        "ERFC",     "RMS",         "RAND",        "NORDEV",
        "EXPDEV",     "RAYDEV",     "BERDEV",   "BETADEV",     "BNLDEV",      "CAUDEV",
        "CHIDEV",     "DEXPDEV",    "FDEV",     "GAMDEV",      "LOGDEV",      "NCHIDEV",
        "BETACDF",    "BETAPDF",    "BETAX",    "CAUCHYCDF",   "CAUCHYPDF",   "CAUCHYX",
        "DBLEXPCDF",  "DBLEXPPDF",  "DBLEXPX",  "EXPCDF",      "EXPPDF",      "EXPX",
        "GAMMACDF",   "GAMMAPDF",   "GAMMAX",   "LOGISTICCDF", "LOGISTICPDF", "LOGISTICX",
        "LOGNORMCDF", "LOGNORMPDF", "LOGNORMX", "RAYLEIGHCDF", "RAYLEIGHPDF", "RAYLEIGHX",
        "UNIFORMCDF", "UNIFORMPDF", "UNIFORMX", "WEIBULLCDF",  "WEIBULLPDF",  "WEIBULLX",
        "CHISQCDF",   "CHISQPDF",   "CHISQX",   "FRATIOCDF",   "FRATIOPDF",   "FRATIOX",
        "NORMALCDF",  "NORMALPDF",  "NORMALX",  "STUDTCDF",    "STUDTPDF",    "STUDTX",
        "CP",         "CPL",        "CPU",      "CPK",         "CPM",         "PP",
        "PPL",        "PPU",        "PPK",      "AND",         "OR",          "NOT",
        "IF",         "SRESIST",    "PRESIST"};
    // The instruction each records; a second form records the next code.
    const std::array<int, 147> codes = {
        28,  29,  30,  31,  32,  33,  34,  35,  36,  39,  40,  41,  42,  43,  44,  45,  46,
        193, 47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,
        63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,
        80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  93,  96,  98,  99,  100,
        101, 102, 103, 104, 95,  105, 106, 107, 108, 110, 112, 114, 117, 118, 119, 120, 121,
        122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138,
        139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155,
        156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 171, 173, 175,
        177, 179, 181, 183, 185, 187, 188, 189, 190, 191, 192};
    // The codes do not run in step with the index. NORPROB has code 91 and its second form takes
    // 92, so NORMX starts at 93, while CUBERT at index 17 has code 193, far from its neighbours.
    for (int k = 0; k < 147; ++k) {
        const BuiltinFunction& row = internal_functions[static_cast<std::size_t>(k)];
        EXPECT_STREQ(row.name, names[static_cast<std::size_t>(k)]);
        EXPECT_EQ(row.code, codes[static_cast<std::size_t>(k)]) << row.name;
        // Looking the name up must lead back to the same row, so a name entered twice would fail
        // for one of its rows.
        EXPECT_EQ(Parser::internal_function(row.name), k);
        // A search for the last match at or before position 0 gives 0 only when the prototype
        // begins with the name.
        EXPECT_EQ(std::string(row.prototype).rfind(row.name, 0), 0u) << row.name;
        EXPECT_NE(std::string(row.description), "") << row.name;
    }
    EXPECT_STREQ(internal_functions[builtin::NORPROB].prototype,
                 "NORPROB[mean,stdev,x1,x2] or [{number1,number2,...numberN},x1,x2]");
    EXPECT_STREQ(internal_functions[builtin::SQRT].description,
                 "Returns the square root of the number. The number may be real or complex.");
}

TEST_F(Builtins, ArgumentReadersNameTheBuiltIn) {
    // The texts are compared to the letter, down to the space before some exclamation marks. SQRT
    // and DEG report a missing argument as "Parameter required", while POW says "No parameters
    // given" and then "Two parameters required". GCD[4,6,8] gets the general bracket message where
    // POW[2,3,4] is told of too many parameters. GCD tests first that its arguments are real and
    // then that they are whole and not negative, so 1+i and 4.5 give different messages.
    expectLines({
        {"SQRT[]", "! Parameter required in SQRT function call !"},
        {"SQRT[1,2]", "! Too many parameters detected in SQRT function!"},
        {"POW[]", "! No parameters given in POW function call!"},
        {"POW[2]", "! Two parameters required in POW function call!"},
        {"POW[2,]", "! Two parameters required in POW function call!"},
        {"POW[2,3,4]", "! Too many parameters detected in POW function!"},
        {"POW[2,,3]", "! Comma is out of place in POW function call!"},
        {"POW[2 3]", "! Comma expected between expressions in POW function call!"},
        {"HYPOT[3i,4]", "! The parameters for HYPOT function call must be real numbers!"},
        {"GCD[1+i,2]", "! The parameters for GCD function call must be real numbers!"},
        {"GCD[-4,6]", "! The parameters for GCD function call must be non negative integers!"},
        {"GCD[4.5,6]", "! The parameters for GCD function call must be non negative integers!"},
        {"GCD[4,6,8]", "! Brackets of type [ or ] expected for function call!"},
        {"DEG[]", "! Parameter required in DEG function call !"},
        {"SQRT(4", "! Unbalanced function brackets in expression!"},
        {"SQRT[4+]", "! Syntax error!"},
    });
}

TEST_F(Builtins, PowersRootsAndLogarithms) {
    // A result too large for a double is an error, but one too small becomes 0: compare
    // POW[10,400] with POW[10,-400]. SQRT[3+4i] is 2+i because the square of 2+i is 4-1+4i. The
    // imaginary part of LN[-1] is pi and not 180, so logarithms do not follow the degrees mode.
    // LOG[0,1] has two bad arguments and reports the zero, which shows that the number is checked
    // before the base. The ^ operator must agree with POW.
    expectLines({
        {"SQRT[16]", " = 4"},
        {"sqrt[16]", " = 4"},
        {"SQRT[-4]", " = 2i"},
        {"SQRT[3+4i]", " = 2+i"},
        {"POW[2,10]", " = 1024"},
        {"POW[-2,3]", " = -8"},
        {"POW[4,0.5]", " = 2"},
        {"POW[-4,0.5]", " = -2"},
        {"POW[-8,1/3]", " = -2"},
        {"POW[0,0]", " = 1"},
        {"POW[0,2.5]", " = 0"},
        {"POW[0,-1]", "! Can not compute the POW of zero, calculation aborted!"},
        {"POW[10,400]", "! Evaluation of the ' POW ' function generated a floating point "
                        "overflow!"},
        {"POW[10,-400]", " = 0"},
        {"POW[i,2]", " = -1"},
        {"CUBERT[-27]", " = -3"},
        {"CUBERT[8]", " = 2"},
        {"EXP[1]", " = 2.718281828459"},
        {"EXP[1000]", "! Evaluation of the ' EXP ' function generated a floating point overflow!"},
        {"EXP[-1e+15]", " = 0"},
        {"LN[-1]", " = 3.1415926535898i"},
        {"LN[0]", "! Can not compute the LN of zero, calculation aborted!"},
        {"LOG10[1000]", " = 3"},
        {"LOG10[0]", "! Can not compute the LOG10 of zero, calculation aborted!"},
        {"LOG[8,2]", " = 3"},
        {"LOG[8,2.5]", " = 2.2694123920981"},
        {"LOG[8,1.5]", "! Base value must be greater than or equal to 2 in LOG function call!"},
        {"LOG[8,2+i]", "! Base value must be greater than or equal to 2 in LOG function call!"},
        {"LOG[0,1]", "! Can not compute the LOG of zero, calculation aborted!"},
        {"ABS[-3+4i]", " = 5"},
        {"2^10", " = 1024"},
        {"(-8)^(1/3)", " = -2"},
    });
}

// Compares the values themselves and not their answers. 3 to the power 30 is 205891132094649,
// which has 15 digits, so an answer of 14 digits could hide an error in the last one. The number
// lies below 2 to the power 53, and a double holds it exactly.
TEST_F(Builtins, IntegerPowersAreExact) {
    Complex value;
    parser->eval_exp("POW[2,10]", value, true, true, false);
    EXPECT_EQ(value, (Complex{1024, 0}));
    parser->eval_exp("POW[3,30]", value, true, true, false);
    EXPECT_EQ(value, (Complex{205891132094649.0, 0}));
    parser->eval_exp("POW[-2,3]", value, true, true, false);
    EXPECT_EQ(value, (Complex{-8, 0}));
}

TEST_F(Builtins, RootsOfRealNumbersAreMarkedAndCanBeNegative) {
    // The flag tells whether a real number had a root with two signs to choose from. SQRT[3+4i]
    // does change sign with the setting but is not marked, since its argument is complex. The cube
    // roots of -27 and -8 have one real value, so they are neither marked nor changed.
    struct Case {
        const char* line;
        bool marked;
        const char* negative; // the answer with the negative root chosen
    };
    const Case cases[] = {
        {"SQRT[-4]", true, " = -2i"},     {"SQRT[4]", true, " = -2"},
        {"SQRT[3+4i]", false, " = -2-i"}, {"POW[4,0.5]", true, " = -2"},
        {"POW[-4,0.5]", true, " = 2"},    {"POW[16,0.25]", true, " = -2"},
        {"POW[-8,1/3]", false, " = -2"},  {"CUBERT[-27]", false, " = -3"},
        {"4^0.5", true, " = -2"},
    };
    for (const Case& c : cases) {
        // The setting outlives a statement, so each row first turns it off again, and the flag is
        // read after the run with the ordinary root.
        parser->set_neg_sqrt(false);
        run(c.line);
        EXPECT_EQ(parser->real_root_taken, c.marked) << c.line;
        parser->set_neg_sqrt(true);
        EXPECT_EQ(run(c.line), c.negative) << c.line;
    }
    // The last row marked a root. A plain sum must clear that mark, and the setting is put back
    // first so that it plays no part.
    parser->set_neg_sqrt(false);
    run("2+2");
    EXPECT_FALSE(parser->real_root_taken);
}

TEST_F(Builtins, RoundingRemaindersAndDivisors) {
    // ROUND takes halves away from zero, in both parts of a complex number. TRUNC goes towards
    // zero, FLOOR down and CEIL up, which the negative arguments tell apart. REM rounds its
    // arguments to whole numbers first: 7.5 becomes 8 and leaves 0 by 2, and 0.3 becomes 0, hence
    // the message about zero. Its result takes the sign of the first argument. Every power of ten
    // leaves 1 when divided by 3, so REM[1e+300,3] must be 1 for the number as typed. The largest
    // whole number with 14 digits still passes CEIL.
    expectLines({
        {"ROUND[2.5]", " = 3"},
        {"ROUND[-2.5]", " = -3"},
        {"ROUND[1.5+2.5i]", " = 2+3i"},
        {"TRUNC[-2.7]", " = -2"},
        {"FLOOR[-2.5]", " = -3"},
        {"CEIL[-2.5]", " = -2"},
        {"FLOOR[1e+14]", "! Solution of the FLOOR function can not be displayed within the "
                         "number of significant digits allowed!"},
        {"FLOOR[-1e+14]", " = -1e+14"},
        {"CEIL[99999999999999]", " = 99999999999999"},
        {"REM[7,3]", " = 1"},
        {"REM[-7,3]", " = -1"},
        {"REM[7.5,2]", " = 0"},
        {"REM[1e+300,3]", " = 1"},
        {"REM[7,0]", "! Can not compute the REM of zero, calculation aborted!"},
        {"REM[7,0.3]", "! Can not compute the REM of zero, calculation aborted!"},
        {"REM[1.23456789012345,2]",
         "! The specified operation on the number ' 1.23456789012345 ' can not be performed "
         "because this number has more significant digits than the operation can support."},
        {"GCD[12,18]", " = 6"},
        {"LCM[4,6]", " = 12"},
        {"GCD[0,5]", " = 5"},
    });
}

TEST_F(Builtins, ConvertersAnswerWithTextAndOnlyAsAWholeStatement) {
    // These built-ins answer with a text, such as a pair in brackets or the digits FF, which no
    // further operation could use. They are therefore refused inside an expression and on the
    // right of an assignment, while a leading space, small letters and round brackets are
    // accepted. RTOP[3,4] gives the length 5 and the angle in the current mode. PTOR[2,90] shows a
    // tiny first number because the cosine of the double nearest to half of pi is about 6.1e-17,
    // not 0.
    expectLines({
        {"RTOP[3,4]", " = (5, 53.130102354156)"},
        {" rtop(3,4)", " = (5, 53.130102354156)"},
        {"PTOR[2,90]", " = (1.2246467991474e-16, 2)"},
        {"BASECON[10,2]", " = 1010"},
        {"BASECON[255,16]", " = FF"},
        {"X = RTOP[3,4]", "! The RTOP function can not be used in a mathematical expression!"},
        {"RTOP[3,4]+1", "! The RTOP function can not be used in a mathematical expression!"},
        {"1+PTOR[1,1]", "! The PTOR function can not be used in a mathematical expression!"},
        {"BASECON[10,2]*2", "! The BASECON function can not be used in a mathematical expression!"},
        {"BASECON[0,2]", "! The number to be converted must be a positive integer in BASECON "
                         "function call!"},
        {"BASECON[10,17]",
         "! The base value must be an integer between 2 and 16 in BASECON function call!"},
        {"BASECON[10,1.5]",
         "! The base value must be an integer between 2 and 16 in BASECON function call!"},
    });
    Complex value;
    // Besides the text, the call fills in a value: the digits read as a decimal number. 1010 gives
    // 1010, while FF has no such reading and gives 0.
    EXPECT_EQ(parser->eval_exp("BASECON[10,2]", value, true, false, false), "1010");
    EXPECT_EQ(value, (Complex{1010, 0}));
    EXPECT_EQ(parser->eval_exp("BASECON[255,16]", value, true, false, false), "FF");
    EXPECT_EQ(value, (Complex{0, 0}));
    // 1e+30 lies between 2 to the power 99, about 6.3e+29, and 2 to the power 100, about 1.27e+30,
    // so it has 100 binary digits.
    EXPECT_EQ(parser->eval_exp("BASECON[1e+30,2]", value, true, false, false).size(), 100u);
    parser->angle_mode = 1;
    EXPECT_EQ(run("RTOP[3,4]"), " = (5, 0.92729521800161)");
}

// Degrees are the mode in force here without being set. The tangent has no value at 90 degrees
// plus any number of half turns: -270 is 90 less two of them and 450 is 90 plus two, so both are
// refused like 90 itself. 405 is a full turn and 45, which gives 1. An imaginary argument is
// converted as well: SIN[2i] is i times the hyperbolic sine of 2 degrees in radians, 0.0349.
TEST_F(Builtins, TrigonometryInDegrees) {
    // The circular functions accept 14 significant digits, so SIN refuses 1.23456789012345 with
    // its 15 and takes the same number one digit shorter; SQRT has no such limit. SIN[100000i]
    // needs the hyperbolic sine of about 1745, beyond the range of a double. TAN[1e+20i] must
    // still give i, so it cannot be formed by dividing two overflowing values.
    expectLines({
        {"SIN[30]", " = 0.5"},
        {"COS[60]", " = 0.5"},
        {"TAN[45]", " = 1"},
        {"SIN[90]", " = 1"},
        {"TAN[90]", "! 90 is not a valid parameter for the function TAN, the function can not be "
                    "evaluated at this value!"},
        {"TAN[-270]", "! -270 is not a valid parameter for the function TAN, the function can "
                      "not be evaluated at this value!"},
        {"TAN[450]", "! 450 is not a valid parameter for the function TAN, the function can not "
                     "be evaluated at this value!"},
        {"TAN[405]", " = 1"},
        {"SIN[2i]", " = 0.034913674241017i"},
        {"ASIN[0.5]", " = 30"},
        {"ASIN[1]", " = 90"},
        {"ACOS[0]", " = 90"},
        {"ATAN[1]", " = 45"},
        {"ASIN[2]", "! The parameters for the ' ASIN ' function must be between -1 and 1 !"},
        {"ATAN[1+i]", "! You can not calculate the ATAN of a complex number in 'DEGREES' mode.\n"
                      "You must change to 'RADIANS' mode in the mathematical options dialog!"},
        {"SIN[1e+81+1e+81i]", "! The SIN function can not be evaluated at the specified "
                              "parameter value!"},
        {"SIN[1e+81]", " = -0.98480775301221"}, // 10^81 degrees is 280 degrees
        {"SIN[1000i]", " = 19003720.60704i"},
        {"SIN[100000i]", "! Evaluation of the ' SIN ' function generated a floating point "
                         "overflow!"},
        {"TAN[1e+20i]", " = i"},
        {"SIN[1.23456789012345]",
         "! The specified operation on the number ' 1.23456789012345 ' can not be performed "
         "because this number has more significant digits than the operation can support."},
        {"SIN[1.2345678901234]", " = 0.021545607214559"},
        {"SIN[0.00001234567890123]",
         "! The specified operation on the number ' 0.00001234567890123 ' can not be performed "
         "because this number has more significant digits than the operation can support."},
        {"SQRT[1.23456789012345]", " = 1.1111111061111"},
        {"DEG[PI]", " = 180"},
        {"RAD[180]", " = 3.1415926535898"},
        {"DEG[1+i]", " = 57.295779513082+57.295779513082i"},
        {"SINH[1]", " = 1.1752011936438"},
        {"COSH[0]", " = 1"},
        {"TANH[1e+300]", " = 1"},
        {"COSH[1000]", "! Evaluation of the ' COSH ' function generated a floating point "
                       "overflow!"},
        {"ASINH[1]", " = 0.88137358701954"},
        {"ACOSH[1]", " = 0"},
        {"ATANH[0.5]", " = 0.54930614433405"}, // 0.5493061443340548... rounded once
        {"ATANH[1]", "! The parameters for the ' ATANH ' function must be between -1 and 1 !"},
        {"ATANH[-1]", "! The parameters for the ' ATANH ' function must be between -1 and 1 !"},
        {"HYPOT[3,4]", " = 5"},
    });
}

// 10^n degrees is 280 degrees and whole turns for every n >= 3; the turns come off exactly.
TEST_F(Builtins, LargeAnglesInDegreesKeepTheirPlaceOnTheCircle) {
    // The angle stays at 280 degrees because 1000 is two turns and 280, and ten times 280 is 2800,
    // seven turns and 280 again. Neighbouring doubles near 1e+300 lie far more than a turn apart,
    // so the reduction has to work on the decimal number typed.
    for (const char* angle : {"1e+20", "1e+100", "1e+300", "-1e+300"}) {
        // A negative angle turns the sign of the sine and the tangent but not of the cosine, which
        // is why COS has a single expected answer.
        const bool negative = angle[0] == '-';
        EXPECT_EQ(run(std::string("SIN[") + angle + "]"),
                  negative ? " = 0.98480775301221" : " = -0.98480775301221")
            << angle;
        EXPECT_EQ(run(std::string("COS[") + angle + "]"), " = 0.17364817766693") << angle;
        EXPECT_EQ(run(std::string("TAN[") + angle + "]"),
                  negative ? " = 5.6712818196177" : " = -5.6712818196177")
            << angle;
    }
    // 7.2e+200 is 720 times a power of ten, thus whole turns, and its cosine is 1. In the second
    // line only the real part is reduced, again to 280 degrees; the imaginary part scales the sine
    // and cosine by hyperbolic functions.
    expectLines({
        {"COS[7.2e+200]", " = 1"},
        {"SIN[1e+300+10i]", " = -0.99984534738762+0.030461427912343i"},
    });
}

TEST_F(Builtins, TrigonometryInRadians) {
    parser->angle_mode = 1;
    // PI/2 is refused, but 1.5707963267948 is a different number, about 9.66e-14 below it, and its
    // tangent is one divided by that distance, about 1.03e+13. Typing half of pi with 17 digits
    // runs into the limit on digits instead. ATAN[1+i], refused in degrees, has an answer in this
    // mode, whereas ASIN[2] stays out of range in both.
    expectLines({
        {"SIN[PI/6]", " = 0.5"},
        {"TAN[PI/2]", "! 1.5707963267949 is not a valid parameter for the function TAN, the "
                      "function can not be evaluated at this value!"},
        {"TAN[1.5707963267948]", " = 10349906393589"},
        {"TAN[1.5707963267948966]",
         "! The specified operation on the number ' 1.5707963267948966 ' can not be performed "
         "because this number has more significant digits than the operation can support."},
        {"TAN[7]", " = 0.87144798272432"}, // 7 less a turn of 100 digits
        {"ASIN[2]", "! The parameters for the ' ASIN ' function must be between -1 and 1 !"},
        {"ASIN[0.5+i]", " = 0.34943906285721+0.92613303135018i"},
        {"ATAN[1+i]", " = 1.0172219678979+0.40235947810853i"},
        {"CANGLE[-1]", " = 3.1415926535898"},
    });
}

TEST_F(Builtins, ComplexNumbers) {
    // NORM is the squared length, 9+16 = 25, and CMAG its root, 5. CANGLE runs from -180 up to and
    // including 180, so -1 gives 180 and -i gives -90, and zero gets the angle 0 instead of an
    // error.
    expectLines({
        {"REAL[3+4i]", " = 3"},
        {"IMAG[3+4i]", " = 4"},
        {"NORM[3+4i]", " = 25"},
        {"CMAG[3+4i]", " = 5"},
        {"CONJ[3+4i]", " = 3-4i"},
        {"CANGLE[-1]", " = 180"},
        {"CANGLE[i]", " = 90"},
        {"CANGLE[-i]", " = -90"},
        {"CANGLE[0]", " = 0"},
        {"PTOC[2,PI/2]", " = 2i"},
        {"PTOC[2i,1]", "! The parameters for PTOC function call must be real numbers!"},
    });
    // PTOC reads its angle in radians whatever the mode: PI/2 gave 2i in degrees above and must
    // give the same here.
    parser->angle_mode = 1;
    EXPECT_EQ(run("PTOC[2,PI/2]"), " = 2i");
}

TEST_F(Builtins, MeanOfADataList) {
    // The lines run in order and share their variables: x = 4 answers with nothing, and the next
    // list then holds 1, 4 and 7, whose mean is 12/3 = 4. A mean needs at least two values. Braces
    // are required, so MEAN[1,2] is refused, and after the closing brace only the closing bracket
    // may follow. A file name between the braces is taken as a data file and reported when it
    // cannot be found.
    expectLines({
        {"MEAN[{1,2,3}]", " = 2"},
        {"x = 4", ""},
        {"MEAN[{1,x,3+x}]", " = 4"},
        {"MEAN[{5}]", "! Two or more data points are expected in list for MEAN function call!"},
        {"MEAN[]", "! No parameters given in MEAN function call!"},
        {"MEAN[{1,2},3]", "! MEAN function call is incomplete, may require a closing bracket!"},
        {"MEAN[{1,,2}]", "! Comma is out of place in MEAN function call!"},
        {"MEAN[{1,i}]", "! A data point in the MEAN function call in not a real number!"},
        {"MEAN[{1,2]", "! Brace/s of type { or } missing for data list or data file in MEAN "
                       "function call!"},
        {"MEAN[1,2]", "! Brace/s of type { or } missing for data list or data file in MEAN "
                      "function call!"},
        {"MEAN[{1,2}x]", "! Bracket of type [ or ] out of place or missing in MEAN function "
                         "call!"},
        {"MEAN[{data.txt}]", "! Data File ' data.txt ' Could Not Be Located!"},
    });
}

} // namespace
