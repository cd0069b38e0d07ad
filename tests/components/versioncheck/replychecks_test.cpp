/*
 * Checks which texts count as a version number or a download address, and how text is cut to a
 * fixed buffer, all without a server. The first two tests run a table of texts with the expected
 * verdict and print the text when the verdict differs. The last test compares cut strings and then
 * looks into a raw buffer after a copy.
 */
#include "components/versioncheck/replychecks.h"
#include "components/versioncheck/textcut.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ReplyChecks, TakesOnlyVersionNumbersThatFitTheBuffer) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"2.0", true},
        {"1.5.0.3", true},
        {"12", true},
        {"123456789.1.1.1", true},
        {"", false},
        {"1.2.3.4.5", false},
        {"1..2", false},
        {".1", false},
        {"1.", false},
        {"1.2a", false},
        {"v2.0", false},
        {"1234567890.1", false}, // a field beyond nine digits
        {"-1.0", false},
        {"2.0 ", false},
        {"123456789.123456789.123456789.1", true},   // 31 characters fit
        {"123456789.123456789.123456789.12", false}, // 32 would be cut
    };
    for (const auto& [text, good] : cases)
        EXPECT_EQ(LooksLikeVersion(text), good) << text;
}

TEST(ReplyChecks, TakesOnlyHttpAddressesThatFitTheBuffer) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://example.org/download", true},
        {"https://example.org/setup.exe?x=1", true},
        {"HTTPS://example.org/", true},
        {"https://" + std::string(119, 'a'), true}, // 127 characters
        {"https://" + std::string(120, 'a'), false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\r\nx", false},
        {"example.org", false},
    };
    for (const auto& [text, good] : cases)
        EXPECT_EQ(LooksLikeDownloadUrl(text), good) << text;
}

TEST(TextCut, CutsToTheBufferWithoutSplittingACharacter) {
    EXPECT_EQ(CutToFit("abcdef", 4), "abcd");
    EXPECT_EQ(CutToFit("abc", 4), "abc");
    EXPECT_EQ(CutToFit("ab\xC3\xA9", 3), "ab"); // é takes two bytes
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the last escape.
    EXPECT_EQ(CutToFit("a\xE2\x82\xAC"
                       "b",
                       3),
              "a"); // € takes three
    EXPECT_EQ(CutToFit("a\xE2\x82\xAC"
                       "b",
                       4),
              "a\xE2\x82\xAC");

    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // Size 5 leaves room for four characters and the closing zero at index 4, so the mark at index
    // 5 must survive.
    CopyToBuffer(buffer, 5, "abcdefgh");
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(buffer[5], '#');
    // A null buffer has to be accepted without a write.
    CopyToBuffer(nullptr, 5, "abc");
}

} // namespace
