/*
 * Checks the strings COM passes around: their allocation with a stored length, their conversion
 * from and to UTF-8, and the text form of a GUID. Malformed input in either encoding must come out
 * as replacement characters instead of failing.
 */
#include "platform/com/guidtext.h"
#include "platform/com/systemstring.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemString, KeepsItsLengthInFrontAndAZeroBehind) {
    // The zero in the middle shows that the length comes from the stored count and not from a
    // search for a terminator.
    const OLECHAR text[] = {u'a', 0, u'b'};
    BSTR string = SysAllocStringLen(text, 3);
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(SysStringLen(string), 3u);
    EXPECT_EQ(string[1], 0);
    EXPECT_EQ(string[2], u'b');
    EXPECT_EQ(string[3], 0);
    SysFreeString(string);

    BSTR blank = SysAllocStringLen(nullptr, 2);
    ASSERT_NE(blank, nullptr);
    // Reads three units from a string of two, so the terminator is compared as well.
    EXPECT_EQ(std::u16string(blank, 3), std::u16string(3, u'\0'));
    SysFreeString(blank);

    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(SystemString, ConvertsUtf8BothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
        std::string back;
    };
    // For malformed input the way back differs from the start, since each U+FFFD returns as the
    // three bytes EF BF BD. The four-byte character becomes a surrogate pair, two units long.
    const Case cases[] = {
        {"", u"", ""},
        {"singular matrix", u"singular matrix", "singular matrix"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC",
         u"Größe €",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC"},
        {"\xF0\x9D\x84\x9E", u"\U0001D11E", "\xF0\x9D\x84\x9E"},
        // A stray continuation byte, a cut-off sequence, an overlong form and an encoded
        // surrogate each become one replacement character per byte they could not use.
        {"a\x80"
         "b",
         u"a\uFFFDb",
         "a\xEF\xBF\xBD"
         "b"},
        {"x\xE2\x82", u"x\uFFFD\uFFFD", "x\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        BSTR string = SysAllocStringFromUtf8(c.utf8);
        ASSERT_NE(string, nullptr);
        EXPECT_EQ(std::u16string(string, SysStringLen(string)), c.utf16);
        EXPECT_EQ(Utf8FromSysString(string), c.back);
        SysFreeString(string);
    }

    // A high surrogate with no partner has no UTF-8 form and becomes one replacement character.
    const OLECHAR lone[] = {u'a', 0xD800, u'b'};
    BSTR string = SysAllocStringLen(lone, 3);
    EXPECT_EQ(Utf8FromSysString(string), "a\xEF\xBF\xBD"
                                         "b");
    SysFreeString(string);
}

TEST(GuidText, WritesBracedUpperCaseGroups) {
    // The small leading digits check the zero padding: 0x0607 must print as 0607. The eight bytes
    // split into groups of two and six.
    const GUID guid = {
        0x0A1B2C3D, 0x4E5F, 0x0607, {0x80, 0x91, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7}};
    EXPECT_EQ(GuidToString(guid), "{0A1B2C3D-4E5F-0607-8091-A2B3C4D5E6F7}");
    EXPECT_EQ(GuidToString(IID_IClassFactory), "{00000001-0000-0000-C000-000000000046}");
}

} // namespace
