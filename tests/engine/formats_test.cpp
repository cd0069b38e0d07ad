// The constants, the lookup of built-in names, and answers in the display formats.
#include "engine/scopedanswerformat.h"
#include "tests/engine/enginetest.h"

#include <stdexcept>

namespace {

class Formats : public EngineTest {};

// Each answer is rounded to 14 significant digits and loses its trailing zeros:
// 1.23456789012345678e+17 becomes 1.2345678901235e+17. In 1e-13+5i the real part is small enough
// to count as zero, so only 5i is left, and a negative zero shows no sign.
TEST_F(Formats, AnswersInTheDefaultFormat) {
    expectLines({
        {"1/3", " = 0.33333333333333"},
        {"2/3", " = 0.66666666666667"},
        {"3+4i", " = 3+4i"},
        {"3-4i", " = 3-4i"},
        {"-i", " = -i"},
        {"2i", " = 2i"},
        {"1e-13+5i", " = 5i"},
        {"0", " = 0"},
        {"-0", " = 0"},
        {"123456789012345678", " = 1.2345678901235e+17"},
        {"0.0001", " = 0.0001"},
    });
}

TEST_F(Formats, FractionsOfRealAndImaginaryParts) {
    // The true after the table switches the display to fractions. Each part is converted on its
    // own, and the sum is worked out before that: 2/3+1/7 is 14/21+3/21, so 17/21.
    expectLines(
        {
            {"0.75", " = 3/4"},
            {"-0.5", " = -1/2"},
            {"2", " = 2"},
            {"0.5+0.25i", " = 1/2+1/4i"},
            {"1.5+i", " = 3/2+i"},
            {"1-0.5i", " = 1-1/2i"},
            {"0.0000000001",
             "! Fractional display of values less than 0.0000000005 (5e-10) are not supported!"},
            // Values of more digits than shown: a fraction of a small denominator that shows
            // the same 14 digits stands for them; others are refused.
            {"1/3", " = 1/3"},
            {"5/7", " = 5/7"},
            {"2/3+1/7", " = 17/21"},
            {"-10/3", " = -10/3"},
            {"1/3+2i/7", " = 1/3+2/7i"},
            {"PI", "! Fractional display of values with more than 14 significant figures are not "
                   "supported!"},
            {"1/100003", "! Fractional display of values with more than 14 significant figures are "
                         "not supported!"},
        },
        true);
}

TEST_F(Formats, TheAnswerFormatsSettings) {
    PrecformType format = parser->answer_format();
    // All steps below change the same local format, so a setting stays on until a later step
    // resets it. That is why LeadSign and DecPoint are switched off again before the next answers.
    auto show = [&](auto change) {
        change(format);
        parser->set_answer_format(format);
    };
    show([](PrecformType& f) { f.LeadSign = true; });
    EXPECT_EQ(run("3+4i"), " = +3+4i");
    EXPECT_EQ(run("-3-4i"), " = -3-4i");
    show([](PrecformType& f) {
        f.LeadSign = false;
        f.Precision = 4;
    });
    EXPECT_EQ(run("1/3"), " = 0.3333");
    // Precision is still 4 and counts significant digits here too: 1.500e+03 has three decimals.
    show([](PrecformType& f) { f.Format = 1; });
    EXPECT_EQ(run("1500"), " = 1.500e+03");
    show([](PrecformType& f) {
        f.Format = 0;
        f.DecPoint = true;
    });
    EXPECT_EQ(run("2"), " = 2.000");
    // 0.0001 lies below the new threshold of 0.001, so the real part is dropped and 2i stands
    // alone.
    show([](PrecformType& f) {
        f.DecPoint = false;
        f.ZeroPrecision = 1e-3f;
    });
    Complex value;
    EXPECT_EQ(parser->eval_exp("0.0001+2i", value, true, true, false), " = 2i");
    EXPECT_EQ(value, (Complex{0, 2})); // the threshold also clears the caller's value
}

TEST_F(Formats, ConstantsAreFoundByExactName) {
    // The order of the rows is the index that get_constant_name and constant_index use, so a row
    // can't be moved or inserted without changing the expected k.
    const std::pair<const char*, double> constants[] = {
        {"PI", 3.141592653589793},
        {"e", 2.718281828459045},
        {"PLANK", 6.6262e-34},
        {"BOLTZMANN", 1.38062e-23},
        {"AVAGADRO", 6.02217e+23},
        {"FARADAY", 96486.7},
        {"GAS", 8.31434},
        {"GRAVCON", 6.6732e-11},
        {"GRAVITY", 9.80665},
        {"LIGHT", 299792458},
        {"SOUND", 331.45},
        {"ABSTEMP", -273.15},
        {"PERMITIVITY", 8.85419e-12},
        {"EULER", 0.577215664901532},
        {"TRUE", 1},
        {"FALSE", 0},
    };
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Parser::get_constant_name(k), constants[k].first);
        EXPECT_EQ(Parser::constant_index(constants[k].first), k);
        EXPECT_EQ(parser->get_constant_value(constants[k].first), constants[k].second);
    }
    EXPECT_EQ(Parser::get_constant_name(16), "");
    // Constants need their exact case. An unknown name has the value 0, the same as FALSE, so only
    // the index -1 tells the two apart.
    EXPECT_EQ(Parser::constant_index("pi"), -1);
    EXPECT_EQ(parser->get_constant_value("pi"), 0);
    // Built-ins, unlike constants, are found in any case, but a name must match whole: SQR doesn't
    // find SQRT.
    EXPECT_EQ(Parser::internal_function("sqrt"), builtin::SQRT);
    EXPECT_EQ(Parser::internal_function("Presist"), builtin::PRESIST);
    EXPECT_EQ(Parser::internal_function("SQR"), -1);
    // Index 147 answers an empty name while 148 and -1 answer null, so a caller has to be ready
    // for both.
    EXPECT_STREQ(Parser::get_function_name(147), "");
    EXPECT_EQ(Parser::get_function_name(148), nullptr);
    EXPECT_EQ(Parser::get_function_name(-1), nullptr);
}

TEST_F(Formats, VariableTexts) {
    struct Case {
        Complex value;
        int precision;
        const char* text;
    };
    // With precision -1 the values 0.5 and 123.25 come out in full; a given precision rounds, as
    // 1/3 with 5 digits shows. A unit imaginary part is written without its 1.
    const Case cases[] = {
        {{0.5, 0}, -1, "0.5"}, {{123.25, 0}, -1, "123.25"}, {{1.0 / 3, 0}, 5, "0.33333"},
        {{0, -1}, 14, "-i"},   {{2, 0.5}, 14, "2+0.5i"},
    };
    for (const Case& c : cases) {
        AnswerStream out;
        parser->init_variable_stream(out);
        Complex value = c.value;
        parser->stream_variable(value, out, c.precision);
        EXPECT_EQ(out.str(), c.text);
    }
}

TEST_F(Formats, NumbersIgnoreTheProcessLocale) {
    const struct {
        double value;
        int digits;
        bool scientific;
        bool point;
        const char* text;
    } cases[] = {
        {0.5, 14, false, false, "0.5"},       {1500, 4, true, false, "1.5000e+03"},
        {2, 4, false, true, "2.000"},         {123456, 3, false, true, "1.23e+05"},
        {0.00012, 2, false, true, "0.00012"}, {100, 3, false, true, "100."},
        {1e-5, 6, false, false, "1e-05"},     {-0.25, 0, false, false, "-0.2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerStream::formatNumber(c.value, c.digits, c.scientific, c.point), c.text)
            << c.value;
    }
}

TEST_F(Formats, AnOverriddenAnswerFormatIsRestoredWhenItsScopeEndsAlsoByAnException) {
    PrecformType document = parser->answer_format();
    document.Precision = 9;
    document.ZeroPrecision = 1e-6f;
    document.LeadSign = true;
    parser->set_answer_format(document);
    auto expectDocumentFormat = [&] {
        EXPECT_EQ(parser->answer_precision(), 9);
        EXPECT_FLOAT_EQ(parser->zero_threshold(), 1e-6f);
        EXPECT_TRUE(parser->answer_format().LeadSign);
    };
    {
        // The override starts from the parser's current format, so the document's leading plus is
        // still there with the 4 digits.
        const ScopedAnswerFormat digits(*parser, ScopedAnswerFormat::WithPrecision(*parser, 4));
        EXPECT_EQ(run("1/3"), " = +0.3333");
    }
    expectDocumentFormat();
    try {
        // The exception is thrown while this object is alive, so only its destructor, run as the
        // stack unwinds, can bring the document's format back. 1e-9 is below the document's
        // threshold of 1e-6 and shows only because of the override.
        const ScopedAnswerFormat small(*parser, ScopedAnswerFormat::KeepingSmallValues(*parser));
        EXPECT_EQ(run("1e-9"), " = +1e-09");
        throw std::runtime_error("the computation failed");
    } catch (const std::runtime_error&) {
    }
    expectDocumentFormat();
    EXPECT_EQ(run("1e-9"), " = +0"); // below the document's threshold again
}

} // namespace
