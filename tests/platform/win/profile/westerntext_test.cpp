// Files of older programs in the single-byte Western set are read with every letter kept;
// the program's own UTF-8 files stay as they are.
#include "platform/win/profile/westerntext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WesternText, OnlyWellFormedUtf8IsTakenAsIt) {
    struct Case {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"", true},
        {"x = 1\r\n", true},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true}, // two, three and four bytes
        {"caf\xe9", false},                                  // a Western letter
        {"\xc3", false},                                     // cut short
        {"\xc3\x28", false},                                 // no continuation byte
        {"\xc0\x80", false},                                 // overlong null character
        {"\xe0\x80\xaf", false},                             // overlong slash
        {"\xed\xa0\x80", false},                             // a surrogate half
        {"\xf4\x90\x80\x80", false},                         // beyond U+10FFFF
        {"\xb0\xb5", false},                                 // continuation bytes alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::win::isUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(WesternText, WesternBytesBecomeTheirLettersInUtf8) {
    struct Case {
        std::string western;
        std::string utf8;
    };
    const Case cases[] = {
        {"caf\xe9 at 25 \xb0"
         "C, \xb5=3",
         "caf\xc3\xa9 at 25 \xc2\xb0"
         "C, \xc2\xb5=3"},
        {"\x80 \x93x\x94 \x85", "\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d \xe2\x80\xa6"}, // € “x” …
        {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"}, // undefined: kept
        {"\xff\xa0", "\xc3\xbf\xc2\xa0"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::win::westernToUtf8(c.western), c.utf8);
        // What is UTF-8 stays as it is.
        std::size_t western = 1;
        EXPECT_EQ(qv::win::textAsUtf8(c.utf8, &western), c.utf8);
        EXPECT_EQ(western, 0u);
    }
}

// A stray byte of another set is read in the Western set by itself: the correct UTF-8
// letters around it stay as they are.
TEST(WesternText, EachByteOutsideAUtf8SequenceIsReadAlone) {
    struct Case {
        std::string bytes;
        std::string utf8;
        std::size_t western;
    };
    const Case cases[] = {
        {"// Fl\xc3\xa4"
         "che = \xcf\x80\xc2\xb7r\xc2\xb2\r\n25\xb0"
         "C\r\n",
         "// Fl\xc3\xa4"
         "che = \xcf\x80\xc2\xb7r\xc2\xb2\r\n25\xc2\xb0"
         "C\r\n",
         1},
        {"caf\xe9", "caf\xc3\xa9", 1},
        {"\xe2\x82", "\xc3\xa2\xe2\x80\x9a", 2},             // a euro sign cut short
        {"\xe2\x82\xac\xe2", "\xe2\x82\xac\xc3\xa2", 1},     // cut inside the last letter
        {"\xc3\x28", "\xc3\x83(", 1},                        // no continuation byte
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac", 3}, // a surrogate half
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", 0},         // four bytes stay
    };
    for (const Case& c : cases) {
        std::size_t western = 0;
        EXPECT_EQ(qv::win::textAsUtf8(c.bytes, &western), c.utf8) << c.bytes;
        EXPECT_EQ(western, c.western) << c.bytes;
    }
}

} // namespace
