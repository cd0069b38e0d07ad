/*
 * Checks the decimal text that MapmValue reads and writes. Tables of input, places and expected
 * text run through the exponent and fixed-point writers, and the reader is tried on whole, partial
 * and unusable numbers. The last test feeds what both writers give back to the reader and compares
 * values, so the two directions have to agree.
 */
#include "platform/mapm/mapm_value.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using qv::mapmToFixedString;
using qv::mapmToString;
using qv::MapmValue;

struct TextCase {
    const char* input;
    // Digits after the decimal point; -1 keeps every significant digit, so 123.456 gives
    // 1.23456E+2.
    int places;
    const char* expected;
};

TEST(MapmText, ExponentFormRoundsHalvesAwayFromZero) {
    // Rounding can carry into a new leading digit: 9.9996 at 3 places becomes 10.000, written
    // 1.000E+1 with the exponent raised.
    const TextCase cases[] = {
        {"-2", 14, "-2.00000000000000E+0"},
        {"0", 5, "0.00000E+0"},
        {"0", 0, "0E+0"},
        {"15000", 3, "1.500E+4"},
        {"0.000123456", 2, "1.23E-4"},
        {"2.5", 0, "3E+0"},
        {"-2.5", 0, "-3E+0"},
        {"2.45", 1, "2.5E+0"},
        {"-2.45", 1, "-2.5E+0"},
        {"9.9996", 3, "1.000E+1"},
        {"0.1", 14, "1.00000000000000E-1"},
        {"123.456", -1, "1.23456E+2"},
        {"7", -1, "7E+0"},
        {"1e400", 2, "1.00E+400"},
        {"-1.5e-400", 1, "-1.5E-400"},
    };
    for (const TextCase& c : cases) {
        MapmValue value(c.input);
        EXPECT_EQ(mapmToString(value, c.places), c.expected) << c.input << " at " << c.places;
    }
}

TEST(MapmText, FixedFormRoundsToPlaces) {
    // A negative value that rounds to zero loses its sign: -0.004 at 2 places is 0.00, while
    // -0.005 rounds away to -0.01.
    const TextCase cases[] = {
        {"3.14159", 2, "3.14"},          {"-0.005", 2, "-0.01"},   {"0.004", 2, "0.00"},
        {"-0.004", 2, "0.00"},           {"1234.5", 0, "1235"},    {"12.5", -1, "12.5"},
        {"1.5e3", -1, "1500"},           {"1.5e-3", -1, "0.0015"}, {"7", 3, "7.000"},
        {"-123456.789", 1, "-123456.8"},
    };
    for (const TextCase& c : cases) {
        MapmValue value(c.input);
        EXPECT_EQ(mapmToFixedString(value, c.places), c.expected) << c.input << " at " << c.places;
    }
}

TEST(MapmText, FixedFormWithRadixAndSeparators) {
    MapmValue value("-1234567.891");
    char* text = m_apm_to_fixpt_stringexp(2, value, ',', '.', 3);
    EXPECT_STREQ(text, "-1.234.567,89");
    // The caller owns the returned string, so it is freed before the pointer takes the next one.
    std::free(text);
    // A separator of 0 turns grouping off even though the group size is still 3.
    text = m_apm_to_fixpt_stringexp(-1, value, '.', 0, 3);
    EXPECT_STREQ(text, "-1234567.891");
    std::free(text);
}

TEST(MapmText, ReadsEveryFormItWritesAndZeroForOtherText) {
    // Reading stops where the number ends: 2.5e+3x is 2500, and 3e, with no exponent digits, is 3.
    const TextCase cases[] = {
        {"  -2.00000000000000E+0", 14, "-2.00000000000000E+0"},
        {"1.23E-4", 2, "1.23E-4"},
        {"+.5", 0, "5E-1"},
        {"5.", 0, "5E+0"},
        {"1e5", 0, "1E+5"},
        {"2.5e+3x", 1, "2.5E+3"},
        {"3e", 0, "3E+0"},
        {"0012.500", -1, "1.25E+1"},
        {"1.25e-0003", -1, "1.25E-3"},
        {"abc", 3, "0.000E+0"},
        {"", 3, "0.000E+0"},
        {"-", 3, "0.000E+0"},
        {".", 3, "0.000E+0"},
        {"inf", 3, "0.000E+0"},
        {"nan", 3, "0.000E+0"},
        {"e5", 3, "0.000E+0"},
    };
    for (const TextCase& c : cases) {
        MapmValue value(c.input);
        // The quotes make leading blanks and the empty input visible in a failure.
        EXPECT_EQ(mapmToString(value, c.places), c.expected) << '"' << c.input << '"';
    }
    // Starts from 5 so that a zero sign proves the null text replaced the old value.
    MapmValue value("5");
    m_apm_set_string(value, nullptr);
    EXPECT_EQ(m_apm_sign(value), 0);
}

TEST(MapmText, RoundTripsThroughBothForms) {
    const char* texts[] = {"-98765.4321", "1e-30", "123456789012345678901234567890", "0.5"};
    for (const char* t : texts) {
        MapmValue value(t);
        // With -1 no digit is rounded off, so even the 30-digit integer must compare equal.
        MapmValue scientific(mapmToString(value, -1).c_str());
        MapmValue fixed(mapmToFixedString(value, -1).c_str());
        EXPECT_EQ(m_apm_compare(value, scientific), 0) << t;
        EXPECT_EQ(m_apm_compare(value, fixed), 0) << t;
    }
}

} // namespace
